/*
 * Turns a program's command-line options into a ready database session. The Add functions declare
 * the options, CheckOptions refuses bad ones, Open makes the connection, CheckCompany looks the
 * company up on it, and Prepare sets the session up and writes the rows that HandOver builds.
 * Open, Source and CheckOutsideDatabase take the embedded folder from the same private helper, so
 * they agree on it as long as the environment and the current folder do not change between calls.
 */
#include "demo/shared/HostSession.h"

#include "demo/shared/ProgramFiles.h"
#include "demo/shared/ProgramText.h"
#include "platform/Exceptions.h"
#include "platform/Settings.h"
#include "platform/db/DriverStatement.h"
#include "platform/db/OdbcConnection.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"
#include "standin/StandinServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace HostSession {

// An unset variable and an empty one count alike. Only the first call can answer true: it fills
// QT_QPA_PLATFORM, so a second call finds that set and returns false. Keep the answer rather than
// asking again.
bool NoDisplay()
{
    const bool none = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
                      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (none)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return none;
}

using ProgramText::Say;
namespace Text = ProgramText::Common;

namespace {

// --db, else TALMA_DEMO_DIR, else ./demo-db, else (a program of the build tree) the folder "./do run"
// creates in the clone (build/demo-db, beside the build folder that holds the program).
QString databaseFolder(const QCommandLineParser &args)
{
    if (args.isSet(QStringLiteral("db")))
        return args.value(QStringLiteral("db"));
    if (!qEnvironmentVariableIsEmpty("TALMA_DEMO_DIR"))
        return qEnvironmentVariable("TALMA_DEMO_DIR");
    const QString here = QDir::current().filePath(QStringLiteral("demo-db"));
    if (!ProgramFiles::InBuildTree())
        return here;
    const QString built = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../demo-db"));
    // The local folder wins whenever it exists, and also when neither exists. The build's folder
    // is taken only if it exists and the local one does not.
    return QFileInfo::exists(here) || !QFileInfo::exists(built) ? here : QDir::cleanPath(built);
}

// Whether path is folder or lies somewhere beneath it (links resolved as far as they exist).
bool isWithin(const QString &path, const QString &folder)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return false;
    QFileInfo info(path);
    QString tail;
    // A path that does not exist yet has no canonical form, so this climbs to the nearest existing
    // folder and gathers the missing names. With only /data/demo-db present,
    // /data/demo-db/out/a.pdf leaves info at /data/demo-db and tail as out/a.pdf/. The second
    // condition ends the climb at the root, which is its own parent.
    while (!info.exists() && info.absoluteFilePath() != info.absolutePath()) {
        tail = info.fileName() + QLatin1Char('/') + tail;
        info = QFileInfo(info.absolutePath());
    }
    const QString resolved = QDir::cleanPath(info.canonicalFilePath() + QLatin1Char('/') + tail);
    // The added slash keeps a sibling out: /data/demo-db2 starts with /data/demo-db but not with
    // /data/demo-db/.
    return resolved == root || resolved.startsWith(root + QLatin1Char('/'));
}

// Returns 0 for text that is no number or overflows an int, so 0 cannot be told from a typed 0;
// the checks on the results accept values from 1 up only.
int wholeNumber(const QCommandLineParser &args, const QString &name)
{
    bool ok = false;
    const int n = args.value(name).trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

void AddDatabaseOptions(QCommandLineParser &args)
{
    args.addOptions({
        {QStringLiteral("db"), Say(Text::DbOption), QStringLiteral("DIR")},
        {QStringLiteral("odbc"), Say(Text::OdbcOption), QStringLiteral("DSN")},
        {QStringLiteral("odbc-user"), Say(Text::OdbcUserOption), QStringLiteral("USER")},
    });
}

// The defaults make value() return 1 for an option not given, so Company and the language check
// need no case for a missing option.
void AddSessionOptions(QCommandLineParser &args)
{
    args.addOptions({
        {QStringLiteral("company"), Say(Text::CompanyOption), QStringLiteral("N"), QStringLiteral("1")},
        {QStringLiteral("lang"), Say(Text::LangOption), QStringLiteral("N"), QStringLiteral("1")},
    });
}

void AddProgramOptions(QCommandLineParser &args, const QString &description)
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TALMA_VERSION));
    args.setApplicationDescription(description);
    args.addHelpOption();
    args.addVersionOption();
    AddDatabaseOptions(args);
    AddSessionOptions(args);
}

// The order counts: Prepare numbers the rows as they stand here, LANGUAGE 1 and DEFAULT COMPANY 2.
QList<QPair<QString, QString>> HandOver(const QCommandLineParser &args)
{
    return {{QStringLiteral("LANGUAGE"), args.value(QStringLiteral("lang"))},
            {QStringLiteral("DEFAULT COMPANY"), args.value(QStringLiteral("company"))}};
}

QSqlDatabase Open(const QCommandLineParser &args, const QString &connectionName)
{
    if (args.isSet(QStringLiteral("odbc"))) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName);
        if (!OdbcConnection::Open(db, args.value(QStringLiteral("odbc")), args.value(QStringLiteral("odbc-user")),
                                  Settings::Value(QStringLiteral("database/password")))) {
            // The text is read before the handle goes, since the error and the driver belong to
            // this connection.
            const QString error = DriverStatement::FailureText(db.lastError(), db.driver());
            // Qt expects no handle to be using a connection when it is removed, so db lets go
            // first.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            throw EDatabaseError(error);
        }
        return db;
    }
    return StandinServer::Connect(databaseFolder(args), connectionName);
}

QString Source(const QCommandLineParser &args)
{
    if (args.isSet(QStringLiteral("odbc")))
        return QStringLiteral("ODBC ") + args.value(QStringLiteral("odbc"));
    return QDir(databaseFolder(args)).absolutePath();
}

void CheckOptions(const QCommandLineParser &args)
{
    if (!args.positionalArguments().isEmpty())
        throw UsageError(Say(Text::StrayArgument).arg(args.positionalArguments().join(QLatin1Char(' '))));
    if (args.isSet(QStringLiteral("db")) && args.isSet(QStringLiteral("odbc")))
        throw UsageError(Say(Text::DbOrOdbc));
    RequiredValue(args, QStringLiteral("db"));
    if (Company(args) < 1)
        throw UsageError(Say(Text::BadCompany).arg(args.value(QStringLiteral("company"))));
    const int lang = wholeNumber(args, QStringLiteral("lang"));
    if (lang < 1 || lang > 3)
        throw UsageError(Say(Text::BadLanguage).arg(args.value(QStringLiteral("lang"))));
}

QString RequiredValue(const QCommandLineParser &args, const QString &name)
{
    const QString value = args.value(name);
    if (args.isSet(name) && value.trimmed().isEmpty())
        throw UsageError(Say(Text::NeedsValue).arg(name));
    return value;
}

void CheckOutsideDatabase(const QCommandLineParser &args, const QString &option)
{
    if (!args.isSet(option) || args.isSet(QStringLiteral("odbc")))
        return;
    const QString folder = databaseFolder(args);
    if (isWithin(args.value(option), folder))
        throw UsageError(Say(Text::InsideDatabase).arg(option, args.value(option), folder));
}

int Company(const QCommandLineParser &args) { return wholeNumber(args, QStringLiteral("company")); }

void CheckCompany(const QSqlDatabase &db, int company)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select codigo_empresa, razao_social from talma_fis.empresa order by codigo_empresa")))
        throw EDatabaseError(DriverStatement::FailureText(q.lastError(), db.driver()));
    // Gathers the companies passed on the way to a match. The list is complete only when none
    // matched, which is when the message uses it.
    QStringList known;
    while (q.next()) {
        if (q.value(0).toInt() == company)
            return;
        known << QStringLiteral("%1 %2").arg(q.value(0).toString(), q.value(1).toString());
    }
    // The names go in last, so a percent sign in one is not taken for a place marker.
    throw UsageError(Say(Text::NoCompany).arg(company).arg(known.join(QStringLiteral(", "))));
}

SessionSetUp SetUpFor(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QSQLITE") ? SessionSetUp::CompanyOnly : SessionSetUp::RoleAndLanguage;
}

void Prepare(QSqlDatabase &db, double company, const QList<QPair<QString, QString>> &handOver)
{
    Prepare(db, company, handOver, SetUpFor(db));
}

void Prepare(QSqlDatabase &db, double company, const QList<QPair<QString, QString>> &handOver, SessionSetUp setUp)
{
    TDatabase host;
    host.SetDatabaseName(QStringLiteral("Host_Session"));
    host.SetHandle(&db);
    TQuery q;
    // The query reaches the caller's connection through host's name, so host must hold the handle
    // before a statement runs.
    q.DatabaseName = host.DatabaseName();
    if (setUp == SessionSetUp::RoleAndLanguage) {
        // Oracle's set-role statement takes the password as a quoted identifier: it cannot carry a quote.
        const QString password = Settings::Value(QStringLiteral("database/role_password"));
        if (password.isEmpty() || password.contains(QLatin1Char('"')))
            throw Exception(Say(Text::RolePassword));
        q.SQL().SetText(QStringLiteral("SET ROLE TALMA_USER IDENTIFIED BY \"%1\"").arg(password));
        q.ExecSQL();
        q.SQL().SetText(QStringLiteral("BEGIN TALMA.SET_NLS_PARAMETERS; END;"));
        q.ExecSQL();
    }
    q.SQL().SetText(QStringLiteral("BEGIN TALMA.PKG_TALMA.SET_EMPRESA(:empresa); END;"));
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(company);
    q.ExecSQL();
    // The asterisks are literal in LIKE and only % is a wildcard, so rows without the *BDE* prefix
    // stay.
    q.SQL().SetText(QStringLiteral("delete talma.talma_session where name like '*BDE*%'"));
    q.ExecSQL();
    q.SQL().SetText(
        QStringLiteral("insert into talma.talma_session (name, c_value, n_value) values (:name, :value, :n)"));
    // Counts from 1 in list order and goes into n_value; an empty handOver leaves just the
    // deletion above.
    int n = 0;
    for (const auto &row : handOver) {
        q.ParamByName(QStringLiteral("name")).SetAsString(QStringLiteral("*BDE*") + row.first);
        q.ParamByName(QStringLiteral("value")).SetAsString(row.second);
        q.ParamByName(QStringLiteral("n")).SetAsFloat(++n);
        q.ExecSQL();
    }
    host.SetHandle(nullptr);
}

} // namespace HostSession
