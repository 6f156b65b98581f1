/*
 * Makes an in-memory SQLite connection answer as the Oracle server would. Connect creates a named
 * connection and hands it to Open, which checks the folder and passes it to Attach; Attach opens
 * it, registers the functions and the session module, runs the set-up script and attaches the
 * schema files, in that order. Each connection gets a Session of its own, which the SQL functions
 * reach through SQLite's user data. The clock, by contrast, is shared by all connections of the
 * process. Failures inside a SQL function become SQL errors, while failures in the set-up are
 * thrown as EDatabaseError.
 */
#include "standin/StandinServer.h"

#include "platform/Exceptions.h"
#include "platform/Settings.h"
#include "platform/db/TDatabase.h"
#include "standin/DateArithmetic.h"
#include "standin/SessionTable.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <sqlite3.h>

namespace StandinServer {

namespace {

// Read from the environment once, at start-up; an unset or non-numeric variable gives 0.
std::atomic<qint64> g_clockOffset{qgetenv("TALMA_STANDIN_CLOCK_OFFSET").toLongLong()};
// Starts out invalid, which fnSysdate takes to mean that the machine's clock is running.
QDateTime g_fixedClock;

// What the server keeps for each connection.
struct Session {
    QString user;
    QVariant empresa; // null until SET_EMPRESA
    bool nlsSet = false;
    bool roleEnabled = false;
};

Session *session(sqlite3_context *ctx) { return static_cast<Session *>(sqlite3_user_data(ctx)); }

QString textArg(sqlite3_value *v)
{
    // The text is fetched before its length: the call may convert the value, and
    // sqlite3_value_bytes then counts the converted UTF-8. SQL NULL comes out as a null QString,
    // which compares equal to an empty one.
    const unsigned char *t = sqlite3_value_text(v);
    return t ? QString::fromUtf8(reinterpret_cast<const char *>(t), sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray u = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, since u is gone when this function returns.
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context *ctx, const QString &s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_error(ctx, u.constData(), int(u.size()));
}

void fnSysdate(sqlite3_context *ctx, int, sqlite3_value **)
{
    // The offset is added to a fixed clock too: one stopped at 23:59:30 with an offset of 60 reads
    // 00:00:30 of the next day.
    const QDateTime now =
        (g_fixedClock.isValid() ? g_fixedClock : QDateTime::currentDateTime()).addSecs(g_clockOffset.load());
    resultText(ctx, now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void fnUser(sqlite3_context *ctx, int, sqlite3_value **) { resultText(ctx, session(ctx)->user); }

void fnGetEmpresa(sqlite3_context *ctx, int, sqlite3_value **)
{
    const QVariant &e = session(ctx)->empresa;
    if (e.isNull())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, e.toLongLong());
}

void fnSetEmpresa(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // NULL clears the company again, so get_empresa goes back to returning NULL. Other values pass
    // through a double and lose their fraction: 2.9 is kept as 2, the text '3' as 3.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        session(ctx)->empresa = QVariant();
    else
        session(ctx)->empresa = qlonglong(sqlite3_value_double(argv[0]));
    sqlite3_result_null(ctx);
}

void fnSetNls(sqlite3_context *ctx, int, sqlite3_value **)
{
    session(ctx)->nlsSet = true;
    sqlite3_result_null(ctx);
}

void fnSetRole(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QString role = textArg(argv[0]);
    const QString password = textArg(argv[1]);
    if (role.compare(QLatin1String("TALMA_USER"), Qt::CaseInsensitive) != 0) {
        resultError(ctx, QStringLiteral("ORA-01924: role '%1' not granted or does not exist").arg(role.toUpper()));
        return;
    }
    // the server's own copy of the role's password (a deployment setting of the stand-in)
    const QString expected = Settings::Value(QStringLiteral("standin/role_password"));
    // An unset password setting refuses the role outright; otherwise an empty password would match
    // the empty setting.
    if (expected.isEmpty() || password != expected) {
        resultError(ctx, QStringLiteral("ORA-01979: missing or invalid password for role 'TALMA_USER'"));
        return;
    }
    session(ctx)->roleEnabled = true;
    sqlite3_result_null(ctx);
}

// Runs sql on the function's own connection; an error becomes the function's error.
bool exec(sqlite3_context *ctx, const char *sql)
{
    // SQLite allocates the message, so it must go back through sqlite3_free, after resultError has
    // copied it into the function's result.
    char *err = nullptr;
    if (sqlite3_exec(sqlite3_context_db_handle(ctx), sql, nullptr, nullptr, &err) != SQLITE_OK) {
        resultError(ctx, QString::fromUtf8(err ? err : "error"));
        sqlite3_free(err);
        return false;
    }
    return true;
}

// Turns a raw error into the wording of the first row, by ordem, whose padrao occurs in it, case
// included. With padrao 'ORA-00001' and mensagem 'Duplicate: %s', the raw text 'ORA-00001: x'
// gives 'Duplicate: ORA-00001: x'. An empty padrao matches any text, so it hides the rows after
// it. No match gives NULL.
void fnMensagemErro(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QString raw = textArg(argv[0]);
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT padrao, mensagem FROM talma.erro_mensagem ORDER BY ordem", -1, &st, nullptr) !=
        SQLITE_OK) {
        resultError(ctx, QString::fromUtf8(sqlite3_errmsg(db)));
        return;
    }
    QString wording;
    bool found = false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString pattern = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        if (raw.contains(pattern)) {
            wording = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
            found = true;
            break;
        }
    }
    // Reached on a match as well as at the end of the rows; wording is already a copy, so it
    // outlives the statement.
    sqlite3_finalize(st);
    if (!found) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, wording.replace(QLatin1String("%s"), raw));
}

void fnGravaInconsistencia(sqlite3_context *ctx, int, sqlite3_value **)
{
    // The six values go in by position, so their order must follow the target table's columns. The
    // pending rows stay where they are: a second call without zera_inconsistencia in between
    // copies them again.
    if (exec(ctx, "INSERT INTO talma_fis.inconsistencia_contabilizacao "
                  "SELECT codigo_empresa, data, chave, especie, documento, descricao_erro "
                  "FROM talma_fis.inconsistencia_pendente"))
        sqlite3_result_null(ctx);
}

void fnZeraInconsistencia(sqlite3_context *ctx, int, sqlite3_value **)
{
    if (exec(ctx, "DELETE FROM talma_fis.inconsistencia_pendente"))
        sqlite3_result_null(ctx);
}

// UPPER and LOWER for every letter, accented ones included, as the server does.
void fnUpper(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Without this test NULL would come back as an empty text, because textArg's null string
    // converts to zero bytes.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, textArg(argv[0]).toUpper());
}

void fnLower(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, textArg(argv[0]).toLower());
}

using Fn = void (*)(sqlite3_context *, int, sqlite3_value **);
struct Function {
    const char *name;
    int args;
    Fn fn;
    // Lets SQLite reuse a result for equal arguments, so it must stay false for functions that
    // read the clock or the session, or that change something.
    bool deterministic;
};

// A dotted name is one whole function name to SQLite, not a schema path, so SQL has to write it in
// double quotes. The upper and lower entries replace SQLite's built-in ones, which change ASCII
// letters alone.
const Function kFunctions[] = {
    {"sysdate", 0, fnSysdate, false},
    {"user", 0, fnUser, false},
    {"talma.pkg_talma.get_empresa", 0, fnGetEmpresa, false},
    {"talma.pkg_talma.set_empresa", 1, fnSetEmpresa, false},
    {"talma.set_nls_parameters", 0, fnSetNls, false},
    {"set_role", 2, fnSetRole, false},
    {"talma.pkg_erro.mensagem_erro", 1, fnMensagemErro, false},
    {"talma_fis.pkg_inconsistencia_contabil.grava_inconsistencia", 0, fnGravaInconsistencia, false},
    {"talma_fis.pkg_inconsistencia_contabil.zera_inconsistencia", 0, fnZeraInconsistencia, false},
    {"date_plus", 2, DateArithmetic::Plus, true},
    {"date_minus", 2, DateArithmetic::Minus, true},
    {"upper", 1, fnUpper, true},
    {"lower", 1, fnLower, true},
};

// Gives the driver's raw SQLite handle, which stays owned by the Qt connection and is usable just
// while that is open. The type name is checked before the cast, so another driver's handle is
// never read as a sqlite3 pointer.
sqlite3 *handleOf(QSqlDatabase &db)
{
    const QVariant h = db.driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(h.constData());
    throw EDatabaseError(QStringLiteral("The stand-in server needs a SQLite connection"));
}

void destroySession(void *p) { delete static_cast<Session *>(p); }

// The functions all receive the same Session pointer, which is how get_empresa sees what
// set_empresa stored. The destructor goes with a single registration because one on each would
// free that pointer repeatedly at closing.
void registerFunctions(sqlite3 *db, const QString &user)
{
    auto *s = new Session;
    s->user = user;
    bool first = true;
    for (const Function &f : kFunctions) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        // the first registration owns the session: SQLite frees it when the connection closes
        const int rc = sqlite3_create_function_v2(db, f.name, f.args, flags, s, f.fn, nullptr, nullptr,
                                                  first ? destroySession : nullptr);
        if (rc != SQLITE_OK) {
            if (first)
                delete s;
            throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
        }
        first = false;
    }
}

QString defaultUser()
{
    return Settings::Value(QStringLiteral("database/user_name"), QStringLiteral("CLASSIFICADOR")).toUpper();
}

} // namespace

const QStringList &Schemas()
{
    static const QStringList s{QStringLiteral("TALMA"), QStringLiteral("TALMA_FIS"), QStringLiteral("TALMA_PEC"),
                               QStringLiteral("TALMA_MAT")};
    return s;
}

// Replaces the previous offset, the environment's included, rather than adding to it: 60 and then
// 30 leaves 30.
void SetClockOffset(qint64 seconds) { g_clockOffset = seconds; }

void SetFixedClock(const QDateTime &time) { g_fixedClock = time; }

QSqlQuery Exec(QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw EDatabaseError(q.lastError().text());
    // Values are bound by position, the first to the first placeholder.
    for (const QVariant &v : binds)
        q.addBindValue(v);
    if (!q.exec())
        throw EDatabaseError(q.lastError().text());
    return q;
}

void RunScript(QSqlDatabase &db, const QString &script)
{
    sqlite3 *h = handleOf(db);
    char *err = nullptr;
    // Goes straight to SQLite because Qt's driver runs one statement per query. Execution stops at
    // the first error, and what earlier statements did stays unless the script opened a
    // transaction.
    if (sqlite3_exec(h, script.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString message = QString::fromUtf8(err ? err : "error");
        sqlite3_free(err);
        throw EDatabaseError(message);
    }
}

void Attach(QSqlDatabase &db, const QString &folder, const QString &user)
{
    // The main database is private memory; lasting data lives in the attached schema files.
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open())
        throw EDatabaseError(db.lastError().text());
    sqlite3 *h = handleOf(db);
    // A double-quoted name that matches no column is an error, as on the server (SQLite would
    // otherwise take it for a string and, say, sort by a constant).
    sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // Functions and module are in place before the files are attached, so schema objects that
    // refer to them can be resolved.
    registerFunctions(h, user.isEmpty() ? defaultUser() : user.toUpper());
    if (SessionTable::Register(h) != SQLITE_OK)
        throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(h)));
    RunScript(db, QStringLiteral("PRAGMA case_sensitive_like = ON;"
                                 "CREATE TEMP TABLE dual (dummy VARCHAR2(1));"
                                 "INSERT INTO temp.dual VALUES ('X');"));
    for (const QString &schema : Schemas())
        Exec(db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema),
             {QDir(folder).filePath(schema.toLower() + QStringLiteral(".db"))});
}

void Open(QSqlDatabase &db, const QString &folder, const QString &user)
{
    if (!QFileInfo(folder).isDir())
        throw EDatabaseError(QStringLiteral("Database folder does not exist: %1").arg(folder));
    // All files are checked before anything is opened, since ATTACH would quietly create a missing
    // one as an empty database.
    for (const QString &schema : Schemas()) {
        const QString file = QDir(folder).filePath(schema.toLower() + QStringLiteral(".db"));
        if (!QFileInfo::exists(file))
            throw EDatabaseError(QStringLiteral("Database folder %1 has no schema file %2")
                                     .arg(folder, schema.toLower() + QStringLiteral(".db")));
    }
    try {
        Attach(db, folder, user);
    } catch (...) {
        // Attach may fail with the connection already open; closing it also drops the functions
        // and the session.
        db.close();
        throw;
    }
}

QSqlDatabase Connect(const QString &folder, const QString &connectionName, const QString &user)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    try {
        Open(db, folder, user);
    } catch (...) {
        // The local handle must let go of the connection first, or removeDatabase would find it
        // still in use. Removing it frees the name for another attempt.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw;
    }
    return db;
}

void InstallEmbeddedOpener()
{
    // No user is passed here, so these connections report the one from defaultUser.
    TDatabase::SetEmbeddedOpener([](QSqlDatabase &db, const QString &folder) { Open(db, folder); });
}

} // namespace StandinServer
