#pragma once
// What a host of the management system does before it hands its connection to the plug-in: open the
// database, select the session's company and write the hand-over rows that DBSync consumes.
#include "platform/Exceptions.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

class QCommandLineParser;

namespace HostSession {

// --db DIR (embedded folder) or --odbc DSN with --odbc-user (password: the setting
// database/password): the command-line options both demo programs take.
void AddDatabaseOptions(QCommandLineParser &args);
QSqlDatabase Open(const QCommandLineParser &args, const QString &connectionName);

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

// Selects the company of the session, then replaces the hand-over rows with these (name, value),
// in this order.
void Prepare(QSqlDatabase &db, double company, const QList<QPair<QString, QString>> &handOver);

} // namespace HostSession
