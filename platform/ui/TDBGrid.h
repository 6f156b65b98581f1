#pragma once
// The data-aware grid: shows the rows of a data source's query as the query fetches them, keeps the
// query's current row and the grid's current row together, and reports clicks on column titles.
#include "platform/ui/TQueryModel.h"

#include <QTableView>
#include <functional>

class TDataSource;
class TDBGrid;

// A column of the grid; persistent columns carry their component name as objectName.
class TDBGridColumn : public QObject {
    Q_OBJECT
public:
    TDBGridColumn(TDBGrid *grid, const QString &name, const QString &fieldName);
    TDBGrid *Grid() const;
    int Index() const;

    QString FieldName;
    QString Caption; // empty: the field's display name
    int Width = 0;   // the least width; the column grows to its title and values
    Qt::Alignment TitleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
};

class TDBGrid : public QTableView {
    Q_OBJECT
public:
    TDBGrid(QWidget *parent, const QString &name);

    void SetDataSource(TDataSource *source);
    TDataSource *DataSource() const { return m_source; }
    TQuery *DataSet() const;

    // Persistent columns, in display order; without them the grid shows every visible field.
    TDBGridColumn *AddColumn(const QString &name, const QString &fieldName, const QString &caption = QString(),
                             int width = 0, Qt::Alignment titleAlignment = Qt::AlignLeft | Qt::AlignVCenter);
    // Shows the persistent columns again after their field bindings changed.
    void ApplyColumns();
    // The columns shown now (persistent, or made from the open query's fields).
    const QList<TDBGridColumn *> &Columns() const { return m_columns; }
    int FieldCount() const { return int(m_columns.size()); }
    TDBGridColumn *ColumnByField(const QString &fieldName) const;

    // The column of the current cell.
    int SelectedIndex() const { return m_selected; }
    void SetSelectedIndex(int column);

    TQueryModel *QueryModel() const { return m_model; }

    // Reads the query to its end and goes to its last row (Ctrl+End): the rows reach the grid at
    // once, not one batch per scroll.
    void Last();
    // The width that shows a column's title and its values in the first screenful of rows.
    int ContentWidth(int column) const;

    // Events, run through the application's guard.
    std::function<void(TDBGridColumn *column)> OnTitleClick;
    std::function<void()> OnDblClick;

signals:
    void columnsChanged();

protected:
    // A grid over a descendant's model, one that adds to what the query model shows.
    TDBGrid(QWidget *parent, const QString &name, TQueryModel *model);
    // Adds a persistent column a descendant made.
    void AddPersistentColumn(TDBGridColumn *column);

    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void modelWasReset();
    void queryScrolled();
    // Rows scrolled into view may hold a longer value than the first screenful did: its column widens
    // into the room the grid has right of its columns, so a name is not cut while there is room.
    void widenToRowsInView();
    // The widest value of rows first to last of a column, with the grid line.
    int rowsWidth(int column, int first, int last) const;

    TDataSource *m_source = nullptr;
    TQueryModel *m_model;
    QList<TDBGridColumn *> m_persistent;
    QList<TDBGridColumn *> m_columns;
    int m_selected = 0;
    bool m_syncing = false;
};
