#pragma once
// A table model over a query's lazily fetched rows: it shows what the query has fetched so far and
// asks it for more, a batch at a time, when a view scrolls to the end. Opening, closing, edits and
// the query's own reading all reach the views through it.
#include "platform/db/TQuery.h"

#include <QAbstractTableModel>
#include <QPointer>

struct TColumnDef {
    QString fieldName; // empty: all visible fields are shown (one column each)
    QString caption;   // empty: the field's display name
    Qt::Alignment titleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
};

class TQueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TQueryModel(QObject *parent = nullptr);

    static constexpr int BatchSize = 256;

    void SetQuery(TQuery *query);
    TQuery *Query() const { return m_query; }
    // Fixed columns; none means one column per visible field of the open query.
    void SetColumns(const QList<TColumnDef> &columns);
    // The field shown in a column, or -1 (closed query, or a name the result does not have).
    int FieldIndex(int column) const;
    QString FieldName(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    void reset();
    void rowsFetched(int last);
    void refreshed();

    QPointer<TQuery> m_query;
    QList<TColumnDef> m_columns;
    QList<int> m_fieldOf; // column -> field index
    int m_rows = 0;
    int m_indicator = -1;
    bool m_batch = false;
};
