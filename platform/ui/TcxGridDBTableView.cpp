/*
 * Shows a query in a grid whose columns can be hidden, drawn as check boxes, coloured by a handler
 * and sized to share the width. The model and the cell painter both look up the column object
 * behind an index, so a changed setting takes effect the next time the cell is read or drawn. A
 * tick travels from the painter's editorEvent to the model's setData, which edits and posts the
 * query's row. Visibility is stored in the column objects and put back on the view by applyView
 * when the columns change, after which the widths are shared out again.
 */
#include "platform/ui/TcxGridDBTableView.h"

#include "platform/app/Application.h"
#include "platform/db/TQuery.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// The query model with check-box cells: a tick is written into the row cache through the query's
// Edit and Post, the same road as any other edit of a cached-updates query.
class TcxDataModel : public TQueryModel {
public:
    // The view is still being constructed when it creates this model, so the pointer is only
    // stored here.
    explicit TcxDataModel(TcxGridDBTableView *view) : m_view(view) {}

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = TQueryModel::flags(index);
        const TcxGridDBColumn *c = checkColumn(index.column());
        if (c && c->Editing)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const TcxGridDBColumn *c = index.isValid() ? checkColumn(index.column()) : nullptr;
        if (!c)
            return TQueryModel::data(index, role);
        switch (role) {
        case Qt::CheckStateRole:
            // Text that differs from ValueChecked, in case too, counts as unchecked;
            // ValueUnchecked is not consulted.
            return TQueryModel::data(index, Qt::DisplayRole).toString() == c->ValueChecked ? Qt::Checked
                                                                                           : Qt::Unchecked;
        case Qt::DisplayRole:
            return {}; // the box alone
        default:
            return TQueryModel::data(index, role);
        }
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        const TcxGridDBColumn *c = index.isValid() ? checkColumn(index.column()) : nullptr;
        TQuery *q = Query();
        const int field = FieldIndex(index.column());
        // FieldIndex gives -1 for a closed query or an unknown field name, so past this test there
        // is a field to write.
        if (role != Qt::CheckStateRole || !c || !c->Editing || !q || field < 0)
            return false;
        const bool checked = value.toInt() == Qt::Checked;
        bool written = false;
        Application->Guard(m_view, [&] {
            // Edit acts on the query's current row, so the clicked row has to become current
            // first.
            if (q->RecNo() != index.row())
                q->GotoBookmark(index.row());
            q->Edit();
            try {
                q->Fields(field).SetAsString(checked ? c->ValueChecked : c->ValueUnchecked);
                q->Post();
            } catch (...) {
                // A failed write must not leave the row in edit mode; rethrowing lets Guard deal
                // with the error, and written stays false.
                q->Cancel();
                throw;
            }
            written = true;
        });
        // No dataChanged is emitted here: the base model does that when the query signals
        // rowChanged.
        return written;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        const TcxGridDBColumn *c = orientation == Qt::Horizontal ? m_view->Column(section) : nullptr;
        // An assigned caption wins even when empty, which the base model would replace with the
        // field's name.
        if (role == Qt::DisplayRole && c && c->CaptionAssigned())
            return c->Caption;
        return TQueryModel::headerData(section, orientation, role);
    }

private:
    const TcxGridDBColumn *checkColumn(int column) const
    {
        const TcxGridDBColumn *c = m_view->Column(column);
        return c && c->Kind == TcxGridDBColumn::TKind::CheckBox ? c : nullptr;
    }

    TcxGridDBTableView *m_view;
};

// Draws each cell with the colours the view's custom-draw handler chose, and check boxes centred in
// their cells; a click anywhere in a check-box cell (or the space key) turns its tick over.
class TcxCellPainter : public QStyledItemDelegate {
public:
    explicit TcxCellPainter(TcxGridDBTableView *view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        TcxGridDBColumn *column = m_view->Column(index.column());
        QStyleOptionViewItem content = option;
        if (m_view->OnCustomDrawCell && column) {
            const bool selected = option.state & QStyle::State_Selected;
            const QPalette::ColorGroup group =
                option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
            // The handler gets the cell's palette colours as a starting point and changes them by
            // reference; of the two only TextColor is read back.
            TcxCustomDrawCell cell{painter,
                                   option.rect,
                                   index.row(),
                                   column,
                                   selected,
                                   option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text),
                                   option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base)};
            Application->Guard(m_view, [&] { m_view->OnCustomDrawCell(cell); });
            // Left selected, the cell would be filled with the highlight colour over the handler's
            // background.
            content.state &= ~QStyle::State_Selected; // the handler has painted the background
            content.palette.setColor(QPalette::Text, cell.TextColor);
        }
        // The standard content goes on top of the handler's painting, and the box on top of both.
        QStyledItemDelegate::paint(painter, content, index);
        if (isCheck(index)) {
            QStyleOptionViewItem box = content;
            // the box in the view's own colours: on a selected row the cell's white text colour
            // would draw the tick white in a white box
            box.palette = m_view->palette();
            QStyle *style = m_view->style();
            const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &box, m_view),
                             style->pixelMetric(QStyle::PM_IndicatorHeight, &box, m_view));
            box.rect = QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect);
            box.state &= ~QStyle::State_HasFocus;
            box.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
            style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, m_view);
        }
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (!isCheck(index))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        // Without Editing the model gives no checkable flag, so the box is shown but does not
        // react.
        if (!(index.flags() & Qt::ItemIsUserCheckable))
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            return true; // the presses of a double click have done their work
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // A press that is dragged out of the cell before release changes nothing.
            if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
                return false;
            break;
        }
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Space)
                return false;
            break;
        default:
            return false;
        }
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // The tick flips from what the model holds now, and the result tells Qt whether the write
        // succeeded.
        return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (isCheck(index))
            option->features &= ~QStyleOptionViewItem::HasCheckIndicator; // drawn centred by paint
    }

private:
    bool isCheck(const QModelIndex &index) const
    {
        const TcxGridDBColumn *c = m_view->Column(index.column());
        return c && c->Kind == TcxGridDBColumn::TKind::CheckBox;
    }

    TcxGridDBTableView *m_view;
};

} // namespace

TcxGridDBColumn::TcxGridDBColumn(TcxGridDBTableView *view, const QString &name) : TDBGridColumn(view, name, QString())
{
    TitleAlignment = Qt::AlignCenter;
}

void TcxGridDBColumn::SetVisible(bool visible)
{
    m_visible = visible;
    // With no index yet only the flag is kept, and applyView hides the column once columnsChanged
    // arrives.
    const int index = Index();
    if (index >= 0)
        Grid()->setColumnHidden(index, !visible);
}

void TcxGridDBColumn::SetCaption(const QString &caption)
{
    Caption = caption;
    m_captionAssigned = true;
    const int index = Index();
    // The caption lives outside the model, so the model's change signal is raised here to make the
    // header repaint.
    if (index >= 0)
        emit Grid()->model()->headerDataChanged(Qt::Horizontal, index, index);
}

void TcxGridDBColumn::SetFieldName(const QString &fieldName)
{
    FieldName = fieldName;
    Grid()->ApplyColumns();
}

TcxGridDBTableView::TcxGridDBTableView(QWidget *parent, const QString &name)
    : TDBGrid(parent, name, new TcxDataModel(this))
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setItemDelegate(new TcxCellPainter(this));
    verticalHeader()->hide(); // no row indicator
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(this, &TDBGrid::columnsChanged, this, &TcxGridDBTableView::applyView);
}

TcxGridDBColumn *TcxGridDBTableView::CreateColumn(const QString &name)
{
    auto *column = new TcxGridDBColumn(this, name);
    AddPersistentColumn(column);
    return column;
}

TcxGridDBColumn *TcxGridDBTableView::Column(int index) const
{
    // The cast is valid only while every column comes from CreateColumn; anything else added to
    // this grid must also be a TcxGridDBColumn.
    return index >= 0 && index < ColumnCount() ? static_cast<TcxGridDBColumn *>(Columns()[index]) : nullptr;
}

void TcxGridDBTableView::SetColumnAutoWidth(bool on)
{
    m_autoWidth = on;
    applyView();
}

void TcxGridDBTableView::applyView()
{
    for (int i = 0; i < ColumnCount(); ++i)
        setColumnHidden(i, !Column(i)->Visible());
    shareWidth();
}

// The visible columns fill the view: each takes its content's width and the spare room (or the
// lack of it) is shared in proportion, so a long name keeps its room beside a short code instead
// of being cut to an equal share. A check-box column with a width of its own keeps it.
void TcxGridDBTableView::shareWidth()
{
    // With sharing off the widths stay as they last were.
    if (!m_autoWidth)
        return;
    QList<int> shared;
    QList<int> content;
    int total = 0;
    int room = viewport()->width();
    for (int i = 0; i < ColumnCount(); ++i) {
        const TcxGridDBColumn *c = Column(i);
        if (!c->Visible())
            continue;
        if (c->Width > 0 && c->Kind == TcxGridDBColumn::TKind::CheckBox) {
            setColumnWidth(i, c->Width);
            room -= c->Width;
            continue;
        }
        shared.append(i);
        // MinWidth only raises a column's share; in a narrow view the column can still end up
        // below it.
        content.append(qMax(ContentWidth(i), c->MinWidth));
        total += content.last();
    }
    // Without this test a zero total would be a division by zero below.
    if (shared.isEmpty() || total <= 0)
        return;
    int given = 0;
    // A 400 pixel view with a 40 pixel check-box column leaves 360; contents of 100 and 200 get
    // 360 * 100 / 300 = 120 and the remaining 240. The product is taken in 64 bits so that it
    // cannot overflow, and a negative room still yields 1 pixel per column.
    for (qsizetype k = 0; k < shared.size(); ++k) {
        // the last column takes what rounding left over
        const int width = k + 1 == shared.size() ? room - given : int(qint64(room) * content[k] / total);
        setColumnWidth(shared[k], qMax(1, width));
        given += width;
    }
}

void TcxGridDBTableView::resizeEvent(QResizeEvent *event)
{
    TDBGrid::resizeEvent(event);
    shareWidth();
}

void TcxGridDBTableView::ApplyBestFit()
{
    // Unlike shareWidth this neither reads Width nor fills the view, and with sharing on the next
    // resize replaces these widths.
    for (int i = 0; i < ColumnCount(); ++i) {
        TcxGridDBColumn *c = Column(i);
        if (!c->Visible())
            continue;
        setColumnWidth(i, qMax(ContentWidth(i), c->MinWidth));
    }
}

QString TcxGridDBTableView::DisplayText(int row, int column) const
{
    // Reads through the model, so a hidden column answers too and a check-box column gives an
    // empty text.
    return model()->data(model()->index(row, column), Qt::DisplayRole).toString();
}

int TcxGridDBTableView::FocusedRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

// Counts the rows fetched so far, not the full result.
int TcxGridDBTableView::RowCount() const { return model()->rowCount(); }
