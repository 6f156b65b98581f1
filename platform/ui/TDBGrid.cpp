/*
 * Joins a table view to a query through a TQueryModel and keeps the current row of both the same.
 * A move in the grid arrives in currentChanged and goes on to the query; a move in the query
 * arrives as its scrolled signal in queryScrolled and sets the grid's current cell. m_syncing
 * marks a move in progress, so that neither side answers the other's echo. Each model reset
 * rebuilds the shown columns and their widths in modelWasReset, then restores the current cell.
 * Callbacks set by the form run inside Application->Guard.
 */
#include "platform/ui/TDBGrid.h"

#include "platform/app/Application.h"
#include "platform/db/TQuery.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollBar>

TDBGridColumn::TDBGridColumn(TDBGrid *grid, const QString &name, const QString &fieldName)
    : QObject(grid), FieldName(fieldName)
{
    setObjectName(name);
}

TDBGrid *TDBGridColumn::Grid() const { return static_cast<TDBGrid *>(parent()); }

// Gives -1 for a column that is not among those shown now.
int TDBGridColumn::Index() const { return int(Grid()->Columns().indexOf(const_cast<TDBGridColumn *>(this))); }

TDBGrid::TDBGrid(QWidget *parent, const QString &name) : TDBGrid(parent, name, new TQueryModel) {}

TDBGrid::TDBGrid(QWidget *parent, const QString &name, TQueryModel *model) : QTableView(parent), m_model(model)
{
    setObjectName(name);
    // The grid becomes the model's owner, also of one handed in by a descendant's constructor.
    m_model->setParent(this);
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setWordWrap(false);
    QHeaderView *titles = horizontalHeader();
    titles->setSectionsClickable(true);
    titles->setHighlightSections(false);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setMouseTracking(true); // hot-tracked titles
    QFont bold = titles->font();
    bold.setBold(true);
    titles->setFont(bold);
    QHeaderView *indicator = verticalHeader();
    indicator->setSectionResizeMode(QHeaderView::Fixed);
    indicator->setDefaultSectionSize(18);
    indicator->setFixedWidth(14);
    indicator->setDefaultAlignment(Qt::AlignCenter);
    connect(titles, &QHeaderView::sectionClicked, this, [this](int section) {
        if (section < 0 || section >= m_columns.size() || !OnTitleClick)
            return;
        TDBGridColumn *column = m_columns[section];
        Application->Guard(this, [&] { OnTitleClick(column); });
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, &TDBGrid::modelWasReset);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TDBGrid::widenToRowsInView);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] {
        // the first rows of an empty result: the grid takes its current cell
        if (!currentIndex().isValid() && DataSet() && DataSet()->RecNo() >= 0)
            queryScrolled();
    });
}

TQuery *TDBGrid::DataSet() const { return m_model->Query(); }

void TDBGrid::SetDataSource(TDataSource *source)
{
    // DataSet() reads the query from the model, so the old query must be disconnected before
    // SetQuery replaces it; afterwards it could no longer be reached from here.
    if (DataSet())
        disconnect(DataSet(), &TQuery::scrolled, this, nullptr);
    m_source = source;
    m_model->SetQuery(source ? source->DataSet : nullptr);
    if (DataSet())
        connect(DataSet(), &TQuery::scrolled, this, &TDBGrid::queryScrolled);
}

TDBGridColumn *TDBGrid::AddColumn(const QString &name, const QString &fieldName, const QString &caption, int width,
                                  Qt::Alignment titleAlignment)
{
    auto *column = new TDBGridColumn(this, name, fieldName);
    column->Caption = caption;
    column->Width = width;
    column->TitleAlignment = titleAlignment;
    AddPersistentColumn(column);
    return column;
}

void TDBGrid::AddPersistentColumn(TDBGridColumn *column)
{
    // The list order is the display order. Each added column resets the model, so the shown
    // columns and their widths are worked out again every time.
    m_persistent.append(column);
    ApplyColumns();
}

void TDBGrid::ApplyColumns()
{
    QList<TColumnDef> defs;
    for (const TDBGridColumn *c : m_persistent)
        defs.append({c->FieldName, c->Caption, c->TitleAlignment});
    m_model->SetColumns(defs); // resets the model, which rebuilds the columns
}

TDBGridColumn *TDBGrid::ColumnByField(const QString &fieldName) const
{
    for (TDBGridColumn *c : m_columns)
        if (c->FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void TDBGrid::modelWasReset()
{
    if (m_persistent.isEmpty()) {
        // columns made from the fields of the result, replaced at every opening
        for (TDBGridColumn *c : std::as_const(m_columns))
            c->deleteLater();
        // deleteLater keeps the old column objects alive until control is back in the event loop,
        // so a title click handler that reopens the query can go on using the column it was given.
        m_columns.clear();
        for (int i = 0; i < m_model->columnCount(); ++i)
            m_columns.append(new TDBGridColumn(this, QString(), m_model->FieldName(i)));
    } else {
        m_columns = m_persistent;
    }
    // a column's own width is a minimum: its title and values show whole in the font in use
    for (int i = 0; i < m_columns.size(); ++i)
        setColumnWidth(i, qMax(m_columns[i]->Width, ContentWidth(i)));
    // Keeps the remembered column inside the new result: column 5 becomes 2 when only three
    // columns are left, and 0 when there are none.
    if (m_selected >= FieldCount())
        m_selected = qMax(0, FieldCount() - 1);
    emit columnsChanged();
    // A reset leaves the view without a current cell. This sets it again from the query's row and
    // m_selected, so it has to follow the correction of m_selected.
    queryScrolled();
}

void TDBGrid::queryScrolled()
{
    TQuery *q = DataSet();
    if (m_syncing || !q)
        return;
    const int row = q->Active() ? q->RecNo() : -1;
    if (row < 0 || row >= m_model->rowCount() || FieldCount() == 0)
        return;
    if (currentIndex().row() == row && currentIndex().column() == m_selected)
        return;
    // setCurrentIndex calls currentChanged straight away; with the flag set, that call notes the
    // column but does not send the row back to the query.
    m_syncing = true;
    setCurrentIndex(m_model->index(row, m_selected));
    m_syncing = false;
}

void TDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    // Noted before the m_syncing test, so the column is remembered whichever side caused the move.
    // queryScrolled relies on it to stay in the same column when the row changes.
    m_selected = current.column();
    TQuery *q = DataSet();
    if (m_syncing || !q || !q->Active() || q->RecNo() == current.row())
        return;
    // The query may report this move through scrolled; the flag makes queryScrolled ignore it, as
    // the grid is already on that row.
    m_syncing = true;
    Application->Guard(this, [&] { q->GotoBookmark(current.row()); });
    m_syncing = false;
}

void TDBGrid::SetSelectedIndex(int column)
{
    // While no columns are shown, any index from 0 up is accepted and kept for later;
    // modelWasReset brings it into range once the columns are known.
    if (column < 0 || (FieldCount() > 0 && column >= FieldCount()))
        return;
    m_selected = column;
    const int row = currentIndex().isValid() ? currentIndex().row() : -1;
    if (row >= 0)
        setCurrentIndex(m_model->index(row, column));
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (OnDblClick && indexAt(event->position().toPoint()).isValid())
        Application->Guard(this, [&] { OnDblClick(); });
}

int TDBGrid::ContentWidth(int column) const
{
    // a screenful: the rows the grid shows, or, before it is laid out, as many as its window could
    const int height = qMax(viewport()->height(), window()->height());
    // The extra row covers one cut off at the bottom: a height of 360 with rows of 18 gives 21
    // rows. For an empty result the last row passed on is -1, rowsWidth returns 0 and the title
    // alone decides.
    const int rows = qMin(m_model->rowCount(), height / qMax(1, verticalHeader()->defaultSectionSize()) + 1);
    return qMax(horizontalHeader()->sectionSizeHint(column), rowsWidth(column, 0, rows - 1));
}

int TDBGrid::rowsWidth(int column, int first, int last) const
{
    int width = 0;
    for (int row = first; row <= last; ++row)
        width = qMax(width, sizeHintForIndex(m_model->index(row, column)).width() + (showGrid() ? 1 : 0));
    return width;
}

void TDBGrid::widenToRowsInView()
{
    // Room is what the columns leave free, and it is given out from left to right. With 40 free, a
    // column short of 30 gets all 30, the next one, short of 25, gets 10, and later ones get
    // nothing. Columns only grow here, so scrolling back does not make them narrower.
    int room = viewport()->width() - horizontalHeader()->length();
    const int first = rowAt(0);
    if (room <= 0 || first < 0)
        return;
    const int bottom = rowAt(viewport()->height() - 1);
    // rowAt gives -1 below the last row, which means the rows end inside the viewport and the last
    // one is in view.
    const int last = bottom < 0 ? m_model->rowCount() - 1 : bottom;
    for (int column = 0; column < m_columns.size() && room > 0; ++column) {
        if (isColumnHidden(column))
            continue;
        const int growth = qMin(rowsWidth(column, first, last) - columnWidth(column), room);
        if (growth > 0) {
            setColumnWidth(column, columnWidth(column) + growth);
            room -= growth;
        }
    }
}

void TDBGrid::Last()
{
    TQuery *q = DataSet();
    if (!q || !q->Active())
        return;
    {
        // one insertion for every row read, when the controls come back
        q->DisableControls();
        // The scope guard enables the controls again even when Last throws, so the query is not
        // left with them disabled.
        const auto controls = qScopeGuard([q] { q->EnableControls(); });
        q->Last();
    }
    // The inner block has ended by now, so the controls are enabled again before the current cell
    // is read.
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

void TDBGrid::keyPressEvent(QKeyEvent *event)
{
    // The modifiers must be exactly Ctrl; with Shift added, the key goes to the table view's own
    // handling.
    if (event->key() == Qt::Key_End && event->modifiers() == Qt::ControlModifier) {
        Application->Guard(this, [this] { Last(); });
        return;
    }
    QTableView::keyPressEvent(event);
}
