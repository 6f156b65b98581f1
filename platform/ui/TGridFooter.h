#pragma once
// The footer row under a grid: the row count of the grid's query shown under one column, after a
// prefix ("Total:" and the count with thousand separators). It follows the grid's column positions.
#include <QPointer>
#include <QWidget>

class TDBGrid;
class TDBGridColumn;

class TGridFooter : public QWidget {
    Q_OBJECT
public:
    TGridFooter(QWidget *parent, const QString &name, TDBGrid *grid);

    static constexpr int Height = 20;

    void SetCount(TDBGridColumn *column, const QString &prefix);
    // What the footer shows under a column of the grid (empty under the others).
    QString Text(int column) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void recount();

    TDBGrid *m_grid;
    QPointer<TDBGridColumn> m_column;
    QString m_prefix;
    int m_count = 0;
};
