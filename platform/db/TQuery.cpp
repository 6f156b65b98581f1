/*
 * Runs SQL text against a named database and serves the result as a scrollable set of rows.
 * Changing the SQL closes the query and rebuilds its parameters; Open() then runs the statements,
 * keeps the last one's cursor and reads the first row. Further rows are fetched as navigation or
 * views need them and stay in m_rows, so moving back needs no database access. Edits go to a copy
 * of the current row, and Post() writes that copy into the cached rows.
 */
#include "platform/db/TQuery.h"

#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/db/DriverStatement.h"
#include "platform/db/SqlText.h"
#include "platform/db/TDatabase.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>

namespace {

// Matches parts of the declared type, and the order decides: "DATETIME" is caught as a date and
// "BIGINT" as an integer before the later tests. "NUMBER(10)" gives Float, as precision and scale
// are not looked at. Expressions have no declared type and give Unknown, which fetchOne() settles
// from the data.
TFieldType typeFromDecl(const QString &decl)
{
    const QString d = decl.toUpper();
    if (d.isEmpty())
        return TFieldType::Unknown;
    if (d.contains(QLatin1String("DATE")) || d.contains(QLatin1String("TIME")))
        return TFieldType::DateTime;
    if (d.contains(QLatin1String("INT")))
        return TFieldType::Integer;
    if (d.contains(QLatin1String("NUMBER")) || d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) ||
        d.contains(QLatin1String("DOUB")) || d.contains(QLatin1String("NUMERIC")) || d.contains(QLatin1String("DEC")))
        return TFieldType::Float;
    if (d.contains(QLatin1String("BLOB")) || d.contains(QLatin1String("RAW")))
        return TFieldType::Blob;
    return TFieldType::String;
}

TFieldType typeFromValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TFieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return TFieldType::Float;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return TFieldType::DateTime;
    case QMetaType::QByteArray:
        return TFieldType::Blob;
    case QMetaType::QString:
        // A text that parses as a date makes the column a date-time, since SQLite stores dates as
        // text.
        return DateTime::Parse(v.toString()).isValid() ? TFieldType::DateTime : TFieldType::String;
    default:
        return TFieldType::Unknown;
    }
}

sqlite3_stmt *sqliteStatement(const QSqlQuery &q)
{
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    // The type name is compared before the cast, because other drivers return a different kind of
    // handle. Null tells Open() that the column details must come from Qt's record.
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
        return *static_cast<sqlite3_stmt *const *>(h.constData());
    return nullptr;
}

} // namespace

TQuery::TQuery(QObject *owner) : QObject(owner)
{
    m_sql.SetOnChange([this] {
        // Rows and fields belong to the old text, so they go before the parameters are rebuilt.
        // Values survive for names that also occur in the new text.
        Close();
        m_params.Rebuild(SqlText::ParamNames(m_sql.Text()));
    });
}

TQuery::~TQuery() { Close(); }

TDatabase *TQuery::database()
{
    // Looked up by name at each run, so a changed DatabaseName takes effect the next time the
    // query runs.
    TDatabase *db = TDatabase::Find(DatabaseName);
    if (!db)
        throw EDatabaseError(QStringLiteral("Unknown database: %1").arg(DatabaseName));
    return db;
}

QSqlQuery TQuery::runStatements(bool wantResult)
{
    TDatabase *db = database();
    QSqlDatabase &conn = db->Connection();
    const QString text = m_sql.Text();
    if (SqlText::IsBlank(text))
        throw EDatabaseError(QStringLiteral("SQL text is empty"));
    const QStringList names = SqlText::ParamNames(text);
    QVariantList values;
    // Values are collected before any statement runs, so a missing one stops the whole text.
    for (const QString &name : names) {
        TParam *p = m_params.FindParam(name);
        if (!p || !p->Bound())
            throw EDatabaseError(QStringLiteral("No value for parameter '%1'").arg(name));
        // SQLite stores date-times as text: the wall-clock reading, never with a zone suffix
        values.append(db->Dialect() == SqlDialect::Sqlite ? DateTime::AsStoredText(p->Value()) : p->Value());
    }
    const QString positional = SqlText::PositionalText(text);
    const auto statements =
        db->Dialect() == SqlDialect::Sqlite
            ? SqlText::ToSqlite(positional, [db](const QString &name) { return db->IsServerFunction(name); })
            : SqlText::ToOracle(positional);
    if (statements.isEmpty() && wantResult) // a block of NULL; alone runs nothing
        throw EDatabaseError(QStringLiteral("The statement returns no rows to open"));
    // Counts through the values across all statements: if the first takes 2 parameters and the
    // second 1, they get values 0 and 1, then value 2.
    int next = 0;
    QSqlQuery q(conn);
    for (int i = 0; i < statements.size(); ++i) {
        q = QSqlQuery(conn);
        // Rows are cached in m_rows, so the driver need not keep them for scrolling back.
        q.setForwardOnly(true);
        if (!DriverStatement::Prepare(q, statements[i].text))
            throw EDatabaseError(DriverStatement::FailureText(q.lastError(), q.driver()));
        for (int k = 0; k < statements[i].paramCount; ++k)
            q.addBindValue(next < values.size() ? values[next++] : QVariant());
        if (!q.exec())
            throw EDatabaseError(DriverStatement::FailureText(q.lastError(), q.driver()));
        // Only the last statement's result can be handed to Open(); the others are finished at
        // once to release their cursors.
        if (!(wantResult && i == statements.size() - 1))
            q.finish();
    }
    m_database = db;
    return q;
}

void TQuery::Open()
{
    if (m_active)
        return;
    QSqlQuery q = runStatements(true);
    m_cursor = std::make_unique<QSqlQuery>(std::move(q));
    const QSqlRecord rec = m_cursor->record();
    sqlite3_stmt *stmt = sqliteStatement(*m_cursor);
    m_fields.clear();
    m_typesKnown = true;
    for (int i = 0; i < rec.count(); ++i) {
        TFieldType type = TFieldType::Unknown;
        if (stmt) {
            const char *decl = sqlite3_column_decltype(stmt, i);
            type = typeFromDecl(decl ? QString::fromUtf8(decl) : QString());
        } else {
            // An empty value of the column's type is enough to pick the field type. Text columns
            // are set to String directly, without the date test meant for real values.
            type = typeFromValue(QVariant(rec.field(i).metaType()));
            if (rec.field(i).metaType().id() == QMetaType::QString)
                type = TFieldType::String;
        }
        m_typesKnown = m_typesKnown && type != TFieldType::Unknown;
        // Qt's SQLite driver drops double quotes from column names; the statement has them whole
        const char *name = stmt ? sqlite3_column_name(stmt, i) : nullptr;
        m_fields.push_back(std::make_unique<TField>(this, i, name ? QString::fromUtf8(name) : rec.fieldName(i), type));
    }
    m_rows.clear();
    // A statement that yields no rows is marked as fully fetched, so fetchOne() does not touch its
    // cursor.
    m_allFetched = !m_cursor->isSelect();
    m_active = true;
    m_state = State::Browse;
    m_database->registerDataSet(this);
    fetchOne();
    setRow(m_rows.empty() ? -1 : 0);
    // Set after setRow(), which clears the flag. First() and Last() keep the same order.
    m_eof = m_rows.empty();
    emit opened();
    if (AfterOpen)
        AfterOpen(this);
}

void TQuery::ExecSQL()
{
    // Closes first, so a query that was showing rows drops them before the statement runs.
    Close();
    QSqlQuery q = runStatements(false);
    q.finish();
}

void TQuery::Close()
{
    if (!m_active)
        return;
    // Cleared first, so a nested call to Close() returns at once. The signal comes last, when
    // rows, fields and registration are already gone.
    m_active = false;
    m_state = State::Inactive;
    m_cursor.reset();
    m_rows.clear();
    m_fields.clear();
    m_editBuffer.clear();
    m_row = -1;
    m_eof = true;
    if (m_database)
        m_database->unregisterDataSet(this);
    emit closed();
}

// The one place where rows enter the cache. It returns false at the end of the data and throws if
// the cursor ended because of an error.
bool TQuery::fetchOne()
{
    if (m_allFetched)
        return false;
    if (!m_cursor->next()) {
        // a connection closed under an open cursor ends it without an error of its own
        if (m_cursor->lastError().isValid() || !m_cursor->driver() || !m_cursor->driver()->isOpen())
            throw EDatabaseError(DriverStatement::FailureText(m_cursor->lastError(), m_cursor->driver()));
        m_allFetched = true;
        // Frees the cursor on the server; the rows read so far remain available.
        m_cursor->finish();
        return false;
    }
    const int n = int(m_fields.size());
    QVector<QVariant> row(n);
    for (int i = 0; i < n; ++i)
        row[i] = m_cursor->value(i);
    if (!m_typesKnown) {
        // expression columns: the first value that is not null tells the type
        bool all = true;
        // If a column is null in row 0 and holds 5 in row 1, it stays Unknown after the first
        // fetch and becomes Integer with the second. The check stops once every column has a type.
        for (int i = 0; i < n; ++i) {
            if (m_fields[i]->DataType() == TFieldType::Unknown && !row[i].isNull())
                m_fields[i]->setType(typeFromValue(row[i]));
            all = all && m_fields[i]->DataType() != TFieldType::Unknown;
        }
        m_typesKnown = all;
    }
    m_rows.push_back(std::move(row));
    const int index = int(m_rows.size()) - 1;
    if (!ControlsDisabled())
        emit rowsFetched(index, index);
    return true;
}

int TQuery::FetchMore(int count)
{
    requireActive("FetchMore");
    int added = 0;
    while (added < count && fetchOne())
        ++added;
    return added;
}

QVariant TQuery::ValueAt(int row, int column)
{
    // Reads ahead until the row is in the cache or the data ends, without moving the current row.
    // Positions outside the result give an empty value.
    while (row >= int(m_rows.size()) && fetchOne()) {
    }
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= int(m_fields.size()))
        return {};
    // The row being edited shows its unposted values.
    if (row == m_row && m_state == State::Edit)
        return m_editBuffer[column];
    return m_rows[size_t(row)][column];
}

void TQuery::requireActive(const char *operation) const
{
    if (!m_active)
        throw EDatabaseError(QStringLiteral("Cannot perform %1 on a closed dataset").arg(QLatin1String(operation)));
}

void TQuery::requireRow() const
{
    if (m_row < 0)
        throw EDatabaseError(QStringLiteral("The dataset has no current record"));
}

bool TQuery::IsEmpty()
{
    requireActive("IsEmpty");
    // Open() has already tried to fetch a first row, so the cache alone gives the answer.
    return m_rows.empty();
}

int TQuery::RecordCount()
{
    requireActive("RecordCount");
    // The count is known only at the end of the data, so this loads the whole result into memory.
    while (fetchOne()) {
    }
    return int(m_rows.size());
}

void TQuery::setRow(int row)
{
    // A pending edit is posted while m_row still points to the edited row. If Post() throws, the
    // position does not change.
    if (m_state == State::Edit)
        Post();
    m_row = row;
    m_eof = false;
    if (!ControlsDisabled())
        emit scrolled();
}

void TQuery::First()
{
    requireActive("First");
    setRow(m_rows.empty() ? -1 : 0);
    m_eof = m_rows.empty();
}

void TQuery::Next()
{
    requireActive("Next");
    // Fetches at most one row. With 3 rows, the third is index 2; the next call finds nothing,
    // sets m_eof and leaves m_row at 2, so the last row stays readable.
    if (m_row + 1 < int(m_rows.size()) || fetchOne()) {
        setRow(m_row + 1);
    } else {
        m_eof = true;
    }
}

void TQuery::Prior()
{
    requireActive("Prior");
    if (m_row > 0)
        setRow(m_row - 1);
}

void TQuery::Last()
{
    requireActive("Last");
    // Called for its side effect of fetching all rows, so that the cache ends with the true last
    // row.
    RecordCount();
    setRow(int(m_rows.size()) - 1);
    m_eof = m_rows.empty();
}

void TQuery::GotoBookmark(TBookmark row)
{
    requireActive("GotoBookmark");
    if (!BookmarkValid(row))
        throw EDatabaseError(QStringLiteral("Record not found"));
    setRow(row);
}

bool TQuery::BookmarkValid(TBookmark row)
{
    // A bookmark is a row index, so one beyond the cached rows may still be valid and is fetched
    // before judging.
    while (row >= int(m_rows.size()) && fetchOne()) {
    }
    return row >= 0 && row < int(m_rows.size());
}

TField &TQuery::Fields(int index)
{
    if (index < 0 || index >= int(m_fields.size()))
        throw EDatabaseError(QStringLiteral("Field index %1 out of range").arg(index));
    return *m_fields[size_t(index)];
}

// The pointer stays valid until the query closes, which destroys the fields.
TField *TQuery::FindField(const QString &name)
{
    for (auto &f : m_fields)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField &TQuery::FieldByName(const QString &name)
{
    if (TField *f = FindField(name))
        return *f;
    throw EDatabaseError(QStringLiteral("%1: Field '%2' not found")
                             .arg(objectName().isEmpty() ? QStringLiteral("Query") : objectName(), name));
}

QVariant TQuery::currentValue(int column) const
{
    if (m_row < 0 || m_row >= int(m_rows.size()))
        return {};
    // Reads see the edit buffer, so a value just set through a field is returned before it is
    // posted.
    if (m_state == State::Edit)
        return m_editBuffer[column];
    return m_rows[size_t(m_row)][column];
}

void TQuery::Edit()
{
    requireActive("Edit");
    requireRow();
    if (m_state == State::Edit)
        return;
    // Changes go to a copy, so Cancel() can drop them without restoring anything.
    m_editBuffer = m_rows[size_t(m_row)];
    m_state = State::Edit;
}

void TQuery::setCurrentValue(int column, const QVariant &value)
{
    if (m_state != State::Edit)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    m_editBuffer[column] = value;
}

void TQuery::Post()
{
    if (m_state != State::Edit)
        return;
    // Posting needs CachedUpdates because the change is made only in m_rows; no SQL is sent from
    // here. The throw leaves the query in Edit, so the caller can still cancel.
    if (!CachedUpdates)
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    m_rows[size_t(m_row)] = m_editBuffer;
    m_state = State::Browse;
    if (!ControlsDisabled())
        emit rowChanged(m_row);
}

void TQuery::EnableControls()
{
    // Calls nest: going from 2 to 1 stays quiet, and going from 1 to 0 sends one refresh for all
    // that was held back. An extra call at 0 does nothing.
    if (m_controlsDisabled == 0 || --m_controlsDisabled > 0 || !m_active)
        return;
    emit refreshed();
    emit scrolled();
}

void TQuery::Cancel()
{
    if (m_state == State::Edit)
        m_state = State::Browse;
}
