#include "demo/server/HostSession.h"

#include "demo/server/StandinServer.h"
#include "platform/Exceptions.h"
#include "platform/db/DriverStatement.h"
#include "platform/db/OdbcConnection.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"

#include <QCommandLineParser>
#include <QDir>
#include <QSqlError>

namespace HostSession {

void AddDatabaseOptions(QCommandLineParser &args)
{
    args.addOptions({
        {QStringLiteral("db"), QStringLiteral("Embedded database folder (default: ./demo-db)."), QStringLiteral("DIR")},
        {QStringLiteral("odbc"), QStringLiteral("ODBC data source of an Oracle server (password: TALMA_DATABASE_PASSWORD)."), QStringLiteral("DSN")},
        {QStringLiteral("odbc-user"), QStringLiteral("Account for --odbc."), QStringLiteral("USER")},
    });
}

QSqlDatabase Open(const QCommandLineParser &args, const QString &connectionName)
{
    if (args.isSet(QStringLiteral("odbc"))) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName);
        if (!OdbcConnection::Open(db, args.value(QStringLiteral("odbc")), args.value(QStringLiteral("odbc-user")),
                                  qEnvironmentVariable("TALMA_DATABASE_PASSWORD"))) {
            const QString error = DriverStatement::FailureText(db.lastError(), db.driver());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            throw EDatabaseError(error);
        }
        return db;
    }
    const QString folder = args.isSet(QStringLiteral("db")) ? args.value(QStringLiteral("db"))
                                                              : QDir::current().filePath(QStringLiteral("demo-db"));
    return StandinServer::Connect(folder, connectionName);
}

void Prepare(QSqlDatabase &db, double company, const QList<QPair<QString, QString>> &handOver)
{
    TDatabase host;
    host.SetDatabaseName(QStringLiteral("Host_Session"));
    host.SetHandle(&db);
    TQuery q;
    q.DatabaseName = host.DatabaseName();
    q.SQL().SetText(QStringLiteral("BEGIN TALMA.PKG_TALMA.SET_EMPRESA(:empresa); END;"));
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(company);
    q.ExecSQL();
    q.SQL().SetText(QStringLiteral("delete talma.talma_session where name like '*BDE*%'"));
    q.ExecSQL();
    q.SQL().SetText(QStringLiteral("insert into talma.talma_session (name, c_value, n_value) values (:name, :value, :n)"));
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
