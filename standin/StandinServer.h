#pragma once
// The embedded stand-in for the management system's Oracle server: one SQLite file per schema,
// attached under the schema's name, a one-row dual table, and the server's packages as SQLite
// functions named as Oracle names them (lower case), registered on every connection. It holds no
// demo data (that is StandinDemo's), so the plug-in may carry it to open such connections itself.
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace StandinServer {

// The schemas, in the order they are attached; file names are the schema in lower case + ".db".
const QStringList &Schemas();

// Prepares db (a QSQLITE connection not yet open) on the database in folder: attaches the schema
// files, creates dual and registers the server's functions. The folder must exist and hold every
// schema file. Throws EDatabaseError.
void Open(QSqlDatabase &db, const QString &folder, const QString &user = QString());

// As Open, without checking the folder: missing schema files are created empty (to build a database).
void Attach(QSqlDatabase &db, const QString &folder, const QString &user = QString());

// A new named connection opened by Open().
QSqlDatabase Connect(const QString &folder, const QString &connectionName, const QString &user = QString());

// The server clock runs this many seconds ahead of the machine's (negative: behind).
void SetClockOffset(qint64 seconds);
// Stops the server clock at a time (the offset still applies); an invalid time lets it run again.
void SetFixedClock(const QDateTime &time);

// Lets database components open their own connections to a folder through Open().
void InstallEmbeddedOpener();

// Runs one statement with its bound values; the query, positioned before its first row. Throws
// EDatabaseError.
QSqlQuery Exec(QSqlDatabase &db, const QString &sql, const QVariantList &binds = {});

// Runs a script of statements separated by semicolons on an open stand-in connection.
void RunScript(QSqlDatabase &db, const QString &script);

} // namespace StandinServer
