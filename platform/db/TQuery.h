#pragma once
// The query component: SQL as lines, ":name" parameters, a lazily fetched row cache with a current
// row, fields by name or position, and edits that stay in the row cache (never written back).
#include "platform/TStrings.h"
#include "platform/db/TField.h"
#include "platform/db/TParam.h"

#include <QObject>
#include <QSqlQuery>
#include <QVector>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class TDatabase;

class TQuery : public QObject {
    Q_OBJECT
public:
    explicit TQuery(QObject *owner = nullptr);
    ~TQuery() override;

    QString DatabaseName = QStringLiteral("Data_Base");

    TStrings &SQL() { return m_sql; }
    const TStrings &SQL() const { return m_sql; }
    TParams &Params() { return m_params; }
    TParam &ParamByName(const QString &name) { return m_params.ParamByName(name); }

    void Open();
    void ExecSQL();
    void Close();
    bool Active() const { return m_active; }

    bool Eof() const { return m_eof; } // past the last row (or no row at all)
    bool IsEmpty();
    int RecordCount(); // reads every row
    void First();
    void Next();
    void Prior();
    void Last();
    int RecNo() const { return m_row; } // 0-based; -1 when empty

    // A bookmark is a row of the cache.
    using TBookmark = int;
    TBookmark GetBookmark() const { return m_row; }
    void GotoBookmark(TBookmark row);
    bool BookmarkValid(TBookmark row);

    int FieldCount() const { return int(m_fields.size()); }
    TField &Fields(int index);
    TField *FindField(const QString &name);
    TField &FieldByName(const QString &name);

    // The row cache, as grids read it.
    int FetchedRows() const { return int(m_rows.size()); }
    bool AllFetched() const { return m_allFetched; }
    int FetchMore(int count); // rows added
    QVariant ValueAt(int row, int column);

    // Edits of the current row live in the row cache; Post without cached updates is refused.
    bool CachedUpdates = false;
    enum class State { Inactive, Browse, Edit };
    State DataSetState() const { return m_state; }
    void Edit();
    void Post();
    void Cancel();

    std::function<void(TQuery *)> AfterOpen;

    // Views stop following the query (rows read, the current row, edits) until the matching
    // EnableControls, which brings them up to date at once: for walks over many rows.
    void DisableControls() { ++m_controlsDisabled; }
    void EnableControls();
    bool ControlsDisabled() const { return m_controlsDisabled > 0; }

    // Used by fields.
    QVariant currentValue(int column) const;
    void setCurrentValue(int column, const QVariant &value);
    void forgetDatabase() { m_database = nullptr; }

signals:
    void opened();
    void closed();
    void scrolled();
    void rowsFetched(int first, int last);
    void rowChanged(int row);
    // Controls enabled again: rows may have been read and values changed meanwhile.
    void refreshed();

private:
    friend class ForwardWalk; // walks the cursor without filling the row cache

    TDatabase *database();
    QSqlQuery runStatements(bool wantResult);
    bool fetchOne();
    void setRow(int row);
    void requireActive(const char *operation) const;
    void requireRow() const;

    TStrings m_sql;
    TParams m_params;
    TDatabase *m_database = nullptr;
    std::unique_ptr<QSqlQuery> m_cursor;
    std::vector<std::unique_ptr<TField>> m_fields;
    std::deque<QVector<QVariant>> m_rows;
    QVector<QVariant> m_editBuffer;
    bool m_active = false;
    bool m_allFetched = false;
    bool m_eof = true;
    bool m_typesKnown = false;
    int m_row = -1;
    int m_controlsDisabled = 0;
    State m_state = State::Inactive;
};

// Links a query to grids and report pipelines.
class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject *owner = nullptr, TQuery *dataSet = nullptr) : QObject(owner), DataSet(dataSet) {}
    TQuery *DataSet;
};
