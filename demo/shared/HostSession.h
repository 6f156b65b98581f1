#pragma once
// What a host of the management system does before it hands its connection to the plug-in: open the
// database, set the session up (on the Oracle server: the role TALMA_USER and the national-language
// parameters), select the session's company and write the hand-over rows that DBSync consumes.
#include "platform/Exceptions.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

class QCommandLineParser;

namespace HostSession {

// --db DIR (embedded folder) or --odbc DSN with --odbc-user (password: the setting
// database/password): the command-line options both demo programs take.
// Run before the application is made: whether there is no display (no DISPLAY, WAYLAND_DISPLAY nor
// QT_QPA_PLATFORM); if so, Qt is set to draw off screen, which is enough for what needs no window.
bool NoDisplay();

void AddDatabaseOptions(QCommandLineParser &args);
// --company N and --lang N, the session every program opens.
void AddSessionOptions(QCommandLineParser &args);
// What every demo program starts its command line with: its description, --help, --version (the
// build's version), and the database's and the session's options.
void AddProgramOptions(QCommandLineParser &args, const QString &description);
QSqlDatabase Open(const QCommandLineParser &args, const QString &connectionName);
// What Open opens, for people: the embedded folder, or "ODBC " and the data source.
QString Source(const QCommandLineParser &args);
// The hand-over rows of the session options: LANGUAGE and DEFAULT COMPANY.
QList<QPair<QString, QString>> HandOver(const QCommandLineParser &args);

// A mistake on the command line: the programs print it and exit with status 2, before touching
// any file.
class UsageError : public Exception {
public:
    using Exception::Exception;
};

// The options every program checks before it starts: no stray arguments, --db or --odbc (not both),
// a company that is a whole number from 1 and a language 1, 2 or 3. Throws UsageError.
void CheckOptions(const QCommandLineParser &args);
// The value of option name, which must not be empty when it is given. Throws UsageError.
QString RequiredValue(const QCommandLineParser &args, const QString &name);
// Refuses an output path that is the open embedded database or lies inside its folder, where it
// would overwrite or mix with the schema files. Throws UsageError.
void CheckOutsideDatabase(const QCommandLineParser &args, const QString &option);
// The session's company (CheckOptions has accepted it).
int Company(const QCommandLineParser &args);
// Refuses a company the database does not know, naming the companies it knows. Throws UsageError.
void CheckCompany(const QSqlDatabase &db, int company);

// What the host runs on its connection before the company: on the Oracle server the role TALMA_USER,
// identified by the setting database/role_password, and the national-language parameters, as the
// management system's host does for every session. The embedded stand-in grants nothing and keeps
// no national-language parameters, so the host runs neither there.
enum class SessionSetUp { CompanyOnly, RoleAndLanguage };
SessionSetUp SetUpFor(const QSqlDatabase &db);

// Sets the session up (SetUpFor(db)), selects its company, then replaces the hand-over rows with
// these (name, value), in this order. A failing step stops there, before any hand-over row is
// written.
void Prepare(QSqlDatabase &db, double company, const QList<QPair<QString, QString>> &handOver);
void Prepare(QSqlDatabase &db, double company, const QList<QPair<QString, QString>> &handOver, SessionSetUp setUp);

} // namespace HostSession
