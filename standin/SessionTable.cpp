#include "standin/SessionTable.h"

#include <array>
#include <map>
#include <sqlite3.h>
#include <string>

namespace SessionTable {

namespace {

constexpr int Columns = 3;
// The server's columns; n_value is a number, the others text (their affinities are applied below).
constexpr const char *Declaration = "CREATE TABLE x(name VARCHAR2(100), c_value VARCHAR2(4000), n_value NUMBER)";
constexpr int NumberColumn = 2;

struct Cell {
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string bytes; // text or blob
};
using Row = std::array<Cell, Columns>;
using Rows = std::map<sqlite3_int64, Row>; // by rowid: one set a connection

struct Table {
    sqlite3_vtab base; // first: SQLite hands this back as the table
    Rows *rows;
};

// Where a scan stands: the rowid, so that a row deleted under it does not lose the place.
struct Cursor {
    sqlite3_vtab_cursor base;
    Rows *rows;
    sqlite3_int64 rowid = 0;
    bool end = true;

    void MoveTo(Rows::const_iterator it)
    {
        end = it == rows->cend();
        if (!end)
            rowid = it->first;
    }
};

Rows &rowsOf(sqlite3_vtab *table) { return *reinterpret_cast<Table *>(table)->rows; }
Cursor &cursorOf(sqlite3_vtab_cursor *cursor) { return *reinterpret_cast<Cursor *>(cursor); }

// A value as the column keeps it, with the column's affinity: text columns turn numbers into text,
// the number column reads text that looks like a number as that number.
Cell cellOf(sqlite3_value *value, bool number)
{
    Cell cell;
    sqlite3_value *copy = sqlite3_value_dup(value);
    if (!copy)
        return cell;
    int type = sqlite3_value_type(copy);
    if (number && type == SQLITE_TEXT)
        type = sqlite3_value_numeric_type(copy);
    else if (!number && (type == SQLITE_INTEGER || type == SQLITE_FLOAT))
        type = SQLITE_TEXT;
    cell.type = type;
    if (type == SQLITE_INTEGER) {
        cell.integer = sqlite3_value_int64(copy);
    } else if (type == SQLITE_FLOAT) {
        cell.real = sqlite3_value_double(copy);
    } else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
        const void *data =
            type == SQLITE_TEXT ? static_cast<const void *>(sqlite3_value_text(copy)) : sqlite3_value_blob(copy);
        if (data)
            cell.bytes.assign(static_cast<const char *>(data), size_t(sqlite3_value_bytes(copy)));
    }
    sqlite3_value_free(copy);
    return cell;
}

int connect(sqlite3 *db, void *aux, int, const char *const *, sqlite3_vtab **table, char **)
{
    const int rc = sqlite3_declare_vtab(db, Declaration);
    if (rc != SQLITE_OK)
        return rc;
    auto *t = new Table{};
    t->rows = static_cast<Rows *>(aux);
    *table = &t->base;
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab *table)
{
    delete reinterpret_cast<Table *>(table);
    return SQLITE_OK;
}

int destroy(sqlite3_vtab *table)
{
    rowsOf(table).clear(); // the table is dropped: a new one starts empty
    return disconnect(table);
}

int bestIndex(sqlite3_vtab *table, sqlite3_index_info *info)
{
    // a scan of every row: SQLite applies the conditions and the order itself
    info->estimatedRows = sqlite3_int64(rowsOf(table).size()) + 1;
    info->estimatedCost = double(info->estimatedRows);
    return SQLITE_OK;
}

int openCursor(sqlite3_vtab *table, sqlite3_vtab_cursor **cursor)
{
    auto *c = new Cursor{};
    c->rows = &rowsOf(table);
    *cursor = &c->base;
    return SQLITE_OK;
}

int closeCursor(sqlite3_vtab_cursor *cursor)
{
    delete reinterpret_cast<Cursor *>(cursor);
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor *cursor, int, const char *, int, sqlite3_value **)
{
    Cursor &c = cursorOf(cursor);
    c.MoveTo(c.rows->cbegin());
    return SQLITE_OK;
}

int next(sqlite3_vtab_cursor *cursor)
{
    Cursor &c = cursorOf(cursor);
    c.MoveTo(c.rows->upper_bound(c.rowid));
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor *cursor) { return cursorOf(cursor).end ? 1 : 0; }

int column(sqlite3_vtab_cursor *cursor, sqlite3_context *ctx, int n)
{
    const Cursor &c = cursorOf(cursor);
    const auto row = c.rows->find(c.rowid);
    if (row == c.rows->end() || n < 0 || n >= Columns) {
        sqlite3_result_null(ctx);
        return SQLITE_OK;
    }
    const Cell &cell = row->second[size_t(n)];
    switch (cell.type) {
    case SQLITE_INTEGER:
        sqlite3_result_int64(ctx, cell.integer);
        break;
    case SQLITE_FLOAT:
        sqlite3_result_double(ctx, cell.real);
        break;
    case SQLITE_TEXT:
        sqlite3_result_text(ctx, cell.bytes.data(), int(cell.bytes.size()), SQLITE_TRANSIENT);
        break;
    case SQLITE_BLOB:
        sqlite3_result_blob(ctx, cell.bytes.data(), int(cell.bytes.size()), SQLITE_TRANSIENT);
        break;
    default:
        sqlite3_result_null(ctx);
    }
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor *cursor, sqlite3_int64 *id)
{
    *id = cursorOf(cursor).rowid;
    return SQLITE_OK;
}

// argc 1: delete row argv[0]; else insert (argv[0] null) or update row argv[0], argv[1] the new
// rowid (null: the next one), argv[2..] the columns.
int update(sqlite3_vtab *table, int argc, sqlite3_value **argv, sqlite3_int64 *newRowid)
{
    Rows &rows = rowsOf(table);
    const bool replaces = sqlite3_value_type(argv[0]) != SQLITE_NULL;
    const sqlite3_int64 old = replaces ? sqlite3_value_int64(argv[0]) : 0;
    if (argc == 1) {
        rows.erase(old);
        return SQLITE_OK;
    }
    sqlite3_int64 id = rows.empty() ? 1 : rows.crbegin()->first + 1;
    if (sqlite3_value_type(argv[1]) != SQLITE_NULL) {
        id = sqlite3_value_int64(argv[1]);
        if (rows.count(id) != 0 && !(replaces && id == old))
            return SQLITE_CONSTRAINT;
    }
    Row row;
    for (int i = 0; i < Columns && i + 2 < argc; ++i)
        row[size_t(i)] = cellOf(argv[i + 2], i == NumberColumn);
    if (replaces)
        rows.erase(old);
    rows[id] = std::move(row);
    *newRowid = id;
    return SQLITE_OK;
}

sqlite3_module makeModule()
{
    sqlite3_module m{};
    m.xCreate = connect;
    m.xConnect = connect;
    m.xBestIndex = bestIndex;
    m.xDisconnect = disconnect;
    m.xDestroy = destroy;
    m.xOpen = openCursor;
    m.xClose = closeCursor;
    m.xFilter = filter;
    m.xNext = next;
    m.xEof = eof;
    m.xColumn = column;
    m.xRowid = rowid;
    m.xUpdate = update;
    return m;
}

const sqlite3_module module = makeModule();

} // namespace

int Register(sqlite3 *db)
{
    // the rows belong to the connection: SQLite frees them when it closes
    return sqlite3_create_module_v2(db, Module, &module, new Rows,
                                    [](void *rows) { delete static_cast<Rows *>(rows); });
}

} // namespace SessionTable
