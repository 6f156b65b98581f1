/*
 * Paints a strip under a grid with the query's record count below one chosen column. The count is
 * taken in recount, when SetCount is called and whenever the grid rebuilds its columns, and is
 * kept in m_count. Painting only reads it. Inserted rows, resized columns and horizontal scrolling
 * cause a repaint without a new count.
 */
#include "platform/ui/TGridFooter.h"

#include "platform/FormatSettings.h"
#include "platform/app/Application.h"
#include "platform/ui/TDBGrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

namespace {

// Whole numbers with the thousand separator of the format settings.
QString thousands(int n)
{
    // Separators go in from the right, so an insertion does not shift the positions still to come:
    // 1234567 becomes 1234,567 and then 1,234,567. With three digits or fewer the loop does not
    // run.
    QString digits = QString::number(qAbs(n));
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, FormatSettings().ThousandSeparator);
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace

TGridFooter::TGridFooter(QWidget *parent, const QString &name, TDBGrid *grid) : QWidget(parent), m_grid(grid)
{
    setObjectName(name);
    auto repaint = qOverload<>(&QWidget::update);
    connect(grid, &TDBGrid::columnsChanged, this, &TGridFooter::recount);
    connect(grid->QueryModel(), &QAbstractItemModel::rowsInserted, this, repaint);
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, repaint);
    connect(grid->horizontalHeader(), &QHeaderView::geometriesChanged, this, repaint);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

void TGridFooter::SetCount(TDBGridColumn *column, const QString &prefix)
{
    m_column = column;
    m_prefix = prefix;
    recount();
}

void TGridFooter::recount()
{
    // a count is of the whole result, so it reads every row
    m_count = 0;
    TQuery *q = m_grid->DataSet();
    // If RecordCount fails inside the guard, the count stays at the 0 set above.
    if (q && q->Active())
        Application->Guard(this, [&] { m_count = q->RecordCount(); });
    update();
}

QString TGridFooter::Text(int column) const
{
    // m_column is a QPointer and turns null when the grid destroys the column, after which no cell
    // has text.
    if (!m_column || column != m_column->Index())
        return QString();
    return m_prefix + thousands(m_count);
}

void TGridFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, 0, width(), 0);
    p.setPen(palette().color(QPalette::ButtonText));
    // mapTo needs an ancestor, so the footer's parent must also be an ancestor of the grid.
    const QHeaderView *header = m_grid->horizontalHeader();
    // cells line up with the grid's columns, which start where its viewport starts
    const int left = m_grid->mapTo(parentWidget(), m_grid->viewport()->geometry().topLeft()).x() - x();
    // With left at 14 and a column at 50 in a grid scrolled by 20, the section position is 30 and
    // the text starts at 14 + 30 + 2 = 46.
    for (int c = 0; c < m_grid->FieldCount(); ++c) {
        const QString text = Text(c);
        if (!text.isEmpty())
            p.drawText(
                QRect(left + header->sectionViewportPosition(c) + 2, 1, header->sectionSize(c) - 4, height() - 1),
                Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}
