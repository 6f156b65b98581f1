/*
 * Turns a query's fetched rows into a Qt table that grows as views ask for more. The query's
 * signals drive it: opening, closing or destruction rebuild it through reset, while reading and
 * edits arrive as row insertions and dataChanged. m_rows counts the rows already announced to the
 * views and may lag behind the query, so the paths that add rows compare the two before inserting.
 * m_batch silences the query's own row signal while this model is fetching, so a batch is
 * announced once, by the method that asked for it.
 */
#include "platform/ui/TQueryModel.h"

#include "platform/app/Application.h"
#include "platform/db/TQuery.h"

TQueryModel::TQueryModel(QObject *parent) : QAbstractTableModel(parent) {}

void TQueryModel::SetQuery(TQuery *query)
{
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
    m_query = query;
    if (query) {
        connect(query, &TQuery::opened, this, &TQueryModel::reset);
        connect(query, &TQuery::closed, this, &TQueryModel::reset);
        // Only the last row index matters, since m_rows already tells where the unannounced rows
        // begin.
        connect(query, &TQuery::rowsFetched, this, [this](int, int last) { rowsFetched(last); });
        connect(query, &TQuery::rowChanged, this, [this](int row) {
            if (row < m_rows)
                emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
        connect(query, &TQuery::scrolled, this, [this] {
            // the row indicator moves with the current row
            const int row = m_query->RecNo();
            // The old marker row is repainted as well as the new one, or its arrow would stay on
            // screen; the range checks skip rows the views do not know yet.
            if (m_indicator >= 0 && m_indicator < m_rows)
                emit headerDataChanged(Qt::Vertical, m_indicator, m_indicator);
            m_indicator = row;
            if (row >= 0 && row < m_rows)
                emit headerDataChanged(Qt::Vertical, row, row);
        });
        connect(query, &TQuery::refreshed, this, &TQueryModel::refreshed);
        // Qt clears QPointers before it emits destroyed, so reset finds m_query null and empties
        // the table.
        connect(query, &QObject::destroyed, this, &TQueryModel::reset);
    }
    reset();
}

void TQueryModel::SetColumns(const QList<TColumnDef> &columns)
{
    m_columns = columns;
    reset();
}

void TQueryModel::reset()
{
    beginResetModel();
    m_fieldOf.clear();
    m_rows = 0;
    m_indicator = -1;
    if (m_query && m_query->Active()) {
        if (m_columns.isEmpty()) {
            // Hidden fields leave gaps in the mapping: with fields 0 to 2 and field 1 invisible,
            // m_fieldOf becomes 0, 2.
            for (int i = 0; i < m_query->FieldCount(); ++i)
                if (m_query->Fields(i).Visible)
                    m_fieldOf.append(i);
        } else {
            for (const TColumnDef &c : m_columns) {
                TField *f = m_query->FindField(c.fieldName);
                // A name not found still takes a slot, so m_fieldOf stays in step with m_columns
                // and that column shows blank cells.
                m_fieldOf.append(f ? f->Index() : -1);
            }
        }
        // a first batch before the views hear of the new rows, so that the first painting shows a
        // screenful and the columns fit what it shows
        if (m_query->FetchedRows() < BatchSize && !m_query->AllFetched()) {
            // An insertion may not be announced inside a model reset, so rowsFetched has to stay
            // quiet here. Only the shortfall is requested: with 100 rows already fetched, 156
            // more.
            m_batch = true;
            Application->Guard(m_query, [this] { m_query->FetchMore(BatchSize - m_query->FetchedRows()); });
            m_batch = false;
        }
        m_rows = m_query->FetchedRows();
        m_indicator = m_query->RecNo();
    }
    endResetModel();
}

void TQueryModel::rowsFetched(int last)
{
    // Rows already counted are skipped; with m_rows at 256 and last at 299, rows 256 to 299 are
    // inserted and m_rows becomes 300.
    if (m_batch || last < m_rows)
        return;
    beginInsertRows({}, m_rows, last);
    m_rows = last + 1;
    endInsertRows();
}

void TQueryModel::refreshed()
{
    // rows read and values changed while the query's controls were disabled
    const int fetched = m_query->FetchedRows();
    if (fetched > m_rows) {
        beginInsertRows({}, m_rows, fetched - 1);
        m_rows = fetched;
        endInsertRows();
    }
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

int TQueryModel::FieldIndex(int column) const
{
    return column >= 0 && column < m_fieldOf.size() ? m_fieldOf[column] : -1;
}

QString TQueryModel::FieldName(int column) const
{
    if (!m_columns.isEmpty())
        return column >= 0 && column < m_columns.size() ? m_columns[column].fieldName : QString();
    const int field = FieldIndex(column);
    return field >= 0 ? m_query->Fields(field).FieldName() : QString();
}

int TQueryModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }

int TQueryModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // Fixed columns keep their count while the query is closed; without them m_fieldOf is empty
    // then and the table has no columns.
    return m_columns.isEmpty() ? int(m_fieldOf.size()) : int(m_columns.size());
}

QVariant TQueryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const int field = FieldIndex(index.column());
    if (field < 0)
        return {};
    TField &f = m_query->Fields(field);
    switch (role) {
    case Qt::DisplayRole:
        return TField::Text(TField::Convert(m_query->ValueAt(index.row(), field), f.DataType()));
    case Qt::EditRole:
        return TField::Convert(m_query->ValueAt(index.row(), field), f.DataType());
    case Qt::TextAlignmentRole: {
        const bool number = f.DataType() == TFieldType::Integer || f.DataType() == TFieldType::Float;
        return QVariant::fromValue(Qt::Alignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    default:
        return {};
    }
}

QVariant TQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // the row indicator marks the query's current row
        if (role == Qt::DisplayRole)
            return m_query && m_query->Active() && m_query->RecNo() == section ? QStringLiteral("\u25B6") : QString();
        return {};
    }
    const TColumnDef *def = section < m_columns.size() ? &m_columns[section] : nullptr;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(def ? def->titleAlignment : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    if (role != Qt::DisplayRole)
        return {};
    if (def && !def->caption.isEmpty())
        return def->caption;
    // Title fallbacks in order: the caption, the field's display name, and the bound name when no
    // field matches.
    const int field = FieldIndex(section);
    return field >= 0 ? m_query->Fields(field).DisplayName() : (def ? def->fieldName : QString());
}

bool TQueryModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_query && m_query->Active() && !m_query->AllFetched();
}

void TQueryModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // one insertion for the whole batch
    // a view asks from inside Qt's event handling: a failure goes to the application's handler
    m_batch = true;
    Application->Guard(m_query, [this] { m_query->FetchMore(BatchSize); });
    m_batch = false;
    // The count comes from the query, since the last batch may be short or the fetch may have
    // failed part way.
    const int fetched = m_query->FetchedRows();
    if (fetched > m_rows) {
        beginInsertRows({}, m_rows, fetched - 1);
        m_rows = fetched;
        endInsertRows();
    }
}
