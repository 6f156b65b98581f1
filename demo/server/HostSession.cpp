/*
 * Turns parsed command-line options into a database connection prepared for the plug-in. A program
 * first runs CheckOptions, then Open, then CheckCompany, and last Prepare, which relies on a
 * company already accepted. Open and CheckOutsideDatabase find the embedded folder through the
 * same helper, so the folder protected is the one opened. What the user can correct is thrown as
 * UsageError, and a failing connection or company query as EDatabaseError.
 */
#include "demo/server/HostSession.h"

#include "demo/server/StandinServer.h"
#include "platform/Exceptions.h"
#include "platform/Settings.h"
#include "platform/db/DriverStatement.h"
#include "platform/db/OdbcConnection.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace HostSession {

namespace {

// --db, else TALMA_DEMO_DIR, else ./demo-db, else the folder "./do run" creates in the clone
// (build/demo-db, beside the build folder that holds the program).
QString databaseFolder(const QCommandLineParser &args)
{
    if (args.isSet(QStringLiteral("db")))
        return args.value(QStringLiteral("db"));
    if (!qEnvironmentVariableIsEmpty("TALMA_DEMO_DIR"))
        return qEnvironmentVariable("TALMA_DEMO_DIR");
    const QString here = QDir::current().filePath(QStringLiteral("demo-db"));
    const QString built = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../demo-db"));
    // ./demo-db wins if it exists, and also if neither folder does; the build's folder is taken
    // only when it alone exists. cleanPath turns /x/build/bin/../demo-db into /x/build/demo-db.
    return QFileInfo::exists(here) || !QFileInfo::exists(built) ? here : QDir::cleanPath(built);
}

// Whether path is folder or lies somewhere beneath it (links resolved as far as they exist).
bool isWithin(const QString &path, const QString &folder)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist, and nothing can lie inside such
    // a folder.
    if (root.isEmpty())
        return false;
    QFileInfo info(path);
    QString tail;
    // An output file usually does not exist yet and so has no canonical path. The loop climbs to
    // the nearest existing parent and collects the rest in tail: for /db/new/out.pdf with only /db
    // present, tail becomes out.pdf/ and then new/out.pdf/. The second condition stops it at the
    // root.
    while (!info.exists() && info.absoluteFilePath() != info.absolutePath()) {
        tail = info.fileName() + QLatin1Char('/') + tail;
        info = QFileInfo(info.absolutePath());
    }
    const QString resolved = QDir::cleanPath(info.canonicalFilePath() + QLatin1Char('/') + tail);
    // The added slash keeps a sibling with the same beginning apart: /demo-db2/x is not inside
    // /demo-db.
    return resolved == root || resolved.startsWith(root + QLatin1Char('/'));
}

int wholeNumber(const QCommandLineParser &args, const QString &name)
{
    bool ok = false;
    const int n = args.value(name).trimmed().toInt(&ok);
    // 0 stands for text that is not a whole number, such as "abc" or "1.5". This works because the
    // callers accept values from 1 only.
    return ok ? n : 0;
}

} // namespace

void AddDatabaseOptions(QCommandLineParser &args)
{
    args.addOptions({
        {QStringLiteral("db"), QStringLiteral("Embedded database folder (default: $TALMA_DEMO_DIR, else ./demo-db, else the build/demo-db that ./do run creates)."), QStringLiteral("DIR")},
        {QStringLiteral("odbc"), QStringLiteral("ODBC data source of an Oracle server (password: TALMA_DATABASE_PASSWORD or database/password in the settings file)."), QStringLiteral("DSN")},
        {QStringLiteral("odbc-user"), QStringLiteral("Account for --odbc."), QStringLiteral("USER")},
    });
}

QSqlDatabase Open(const QCommandLineParser &args, const QString &connectionName)
{
    if (args.isSet(QStringLiteral("odbc"))) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName);
        if (!OdbcConnection::Open(db, args.value(QStringLiteral("odbc")), args.value(QStringLiteral("odbc-user")),
                                  Settings::Value(QStringLiteral("database/password")))) {
            // The text is taken first, while db still refers to the driver that failed.
            const QString error = DriverStatement::FailureText(db.lastError(), db.driver());
            // Qt expects no QSqlDatabase to refer to a connection when it is removed, so the local
            // copy is emptied before removeDatabase.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            throw EDatabaseError(error);
        }
        return db;
    }
    return StandinServer::Connect(databaseFolder(args), connectionName);
}

void CheckOptions(const QCommandLineParser &args)
{
    if (!args.positionalArguments().isEmpty())
        throw UsageError(QStringLiteral("unexpected argument: %1").arg(args.positionalArguments().join(QLatin1Char(' '))));
    if (args.isSet(QStringLiteral("db")) && args.isSet(QStringLiteral("odbc")))
        throw UsageError(QStringLiteral("give --db DIR or --odbc DSN, not both"));
    // databaseFolder tests only whether --db is set, so an empty value would otherwise be taken as
    // the folder.
    RequiredValue(args, QStringLiteral("db"));
    if (Company(args) < 1)
        throw UsageError(QStringLiteral("--company must be a company code (a whole number from 1), not \"%1\"")
                             .arg(args.value(QStringLiteral("company"))));
    const int lang = wholeNumber(args, QStringLiteral("lang"));
    if (lang < 1 || lang > 3)
        throw UsageError(QStringLiteral("--lang must be 1 (Portuguese), 2 (Spanish) or 3 (English), not \"%1\"")
                             .arg(args.value(QStringLiteral("lang"))));
}

QString RequiredValue(const QCommandLineParser &args, const QString &name)
{
    const QString value = args.value(name);
    // Blanks alone count as empty, but the value is returned untrimmed. An option that was not
    // given passes, with its default if it has one.
    if (args.isSet(name) && value.trimmed().isEmpty())
        throw UsageError(QStringLiteral("--%1 needs a value").arg(name));
    return value;
}

void CheckOutsideDatabase(const QCommandLineParser &args, const QString &option)
{
    // With --odbc there is no embedded folder to protect.
    if (!args.isSet(option) || args.isSet(QStringLiteral("odbc")))
        return;
    const QString folder = databaseFolder(args);
    if (isWithin(args.value(option), folder))
        throw UsageError(QStringLiteral("--%1 %2 lies inside the database folder %3: choose a file outside it")
                             .arg(option, args.value(option), folder));
}

// Gives 0 for text that is not a number, which CheckOptions refuses.
int Company(const QCommandLineParser &args) { return wholeNumber(args, QStringLiteral("company")); }

void CheckCompany(const QSqlDatabase &db, int company)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select codigo_empresa, razao_social from talma_fis.empresa order by codigo_empresa")))
        throw EDatabaseError(DriverStatement::FailureText(q.lastError(), db.driver()));
    QStringList known;
    while (q.next()) {
        // Returns at the first match, so the code after the loop is reached only when known holds
        // every company in the table.
        if (q.value(0).toInt() == company)
            return;
        known << QStringLiteral("%1 %2").arg(q.value(0).toString(), q.value(1).toString());
    }
    throw UsageError(QStringLiteral("there is no company %1; the database holds: %2").arg(company).arg(known.join(QStringLiteral(", "))));
}

void Prepare(QSqlDatabase &db, double company, const QList<QPair<QString, QString>> &handOver)
{
    TDatabase host;
    host.SetDatabaseName(QStringLiteral("Host_Session"));
    // Lends the caller's connection to a local TDatabase, which the query below refers to by name.
    host.SetHandle(&db);
    TQuery q;
    q.DatabaseName = host.DatabaseName();
    q.SQL().SetText(QStringLiteral("BEGIN TALMA.PKG_TALMA.SET_EMPRESA(:empresa); END;"));
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(company);
    q.ExecSQL();
    // In LIKE only % and _ are wildcards, so the asterisks are literal: rows left by an earlier
    // hand-over go, and other session rows stay.
    q.SQL().SetText(QStringLiteral("delete talma.talma_session where name like '*BDE*%'"));
    q.ExecSQL();
    q.SQL().SetText(QStringLiteral("insert into talma.talma_session (name, c_value, n_value) values (:name, :value, :n)"));
    int n = 0;
    for (const auto &row : handOver) {
        // The prefix marks the row as part of the hand-over: SERVER NAME is stored as *BDE*SERVER
        // NAME, which the delete above matches on the next call.
        q.ParamByName(QStringLiteral("name")).SetAsString(QStringLiteral("*BDE*") + row.first);
        q.ParamByName(QStringLiteral("value")).SetAsString(row.second);
        // A table keeps no order of its own, so n_value records it: 1 for the first row, 2 for the
        // second.
        q.ParamByName(QStringLiteral("n")).SetAsFloat(++n);
        q.ExecSQL();
    }
    // Detaches the connection before host is destroyed; the callers go on using db.
    host.SetHandle(nullptr);
}

} // namespace HostSession
