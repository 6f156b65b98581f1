#pragma once
// The data-aware grid: shows the rows of a data source's query as the query fetches them, keeps the
// query's current row and the grid's current row together, reports clicks on column titles, and can
// show a footer with the row count under a column.
#include "forms/TQueryModel.h"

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
    QString Caption;    // empty: the field's display name
    int Width = 0;      // 0: fitted to the content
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
    // The columns shown now (persistent, or made from the open query's fields).
    const QList<TDBGridColumn *> &Columns() const { return m_columns; }
    int FieldCount() const { return int(m_columns.size()); }
    TDBGridColumn *ColumnByField(const QString &fieldName) const;

    // The column of the current cell.
    int SelectedIndex() const { return m_selected; }
    void SetSelectedIndex(int column);

    // A footer under the grid showing the query's row count under one column, after a prefix
    // (the count is written with thousand separators).
    void SetFooterCount(TDBGridColumn *column, const QString &prefix);
    QString FooterText(int column) const;

    TQueryModel *QueryModel() const { return m_model; }

    // Events, run through the application's guard.
    std::function<void(TDBGridColumn *column)> OnTitleClick;
    std::function<void()> OnDblClick;

protected:
    void updateGeometries() override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void modelWasReset();
    void queryScrolled();
    void applyColumns();
    void updateFooter();

    TDataSource *m_source = nullptr;
    TQueryModel *m_model;
    QList<TDBGridColumn *> m_persistent;
    QList<TDBGridColumn *> m_columns;
    int m_selected = 0;
    bool m_syncing = false;
    QWidget *m_footer = nullptr;
    TDBGridColumn *m_footerColumn = nullptr;
    QString m_footerPrefix;
    int m_footerCount = 0;
};
