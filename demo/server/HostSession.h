#pragma once
// What a host of the management system does before it hands its connection to the plug-in: open the
// database, select the session's company and write the hand-over rows that DBSync consumes.
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

class QCommandLineParser;

namespace HostSession {

// --db DIR (embedded folder; default ./demo-db) or --odbc DSN with --odbc-user (password from
// TALMA_DATABASE_PASSWORD): the command-line options both demo programs take.
void AddDatabaseOptions(QCommandLineParser &args);
QSqlDatabase Open(const QCommandLineParser &args, const QString &connectionName);

// Selects the company of the session, then replaces the hand-over rows with these (name, value),
// in this order.
void Prepare(QSqlDatabase &db, double company, const QList<QPair<QString, QString>> &handOver);

} // namespace HostSession
