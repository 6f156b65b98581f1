#pragma once
// The report's row source: the rows of the query behind a data source, from the first row, read by
// index so that any page can be laid out again without moving the query's own current row.
#include <QObject>
#include <QVariant>

class TDataSource;
class TQuery;

class TppBDEPipeline : public QObject {
    Q_OBJECT
public:
    explicit TppBDEPipeline(QObject *owner = nullptr) : QObject(owner) {}

    TDataSource *DataSource = nullptr;
    QString UserName;

    // Opens the query when it is closed. Throws when there is no query to read.
    void Open();
    // Whether row (0-based) exists; fetches lazily up to it.
    bool HasRow(int row);
    QVariant Value(int row, const QString &field);

    // The row the report is printing, for before-print handlers.
    int CurrentRow() const { return m_current; }
    QVariant FieldValue(const QString &field) { return Value(m_current, field); }
    void SetCurrentRow(int row) { m_current = row; }

private:
    TQuery *query() const;
    int m_current = 0;
};
