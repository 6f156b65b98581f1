#pragma once
// Opening a QODBC connection with an account. Qt splices the account into the ODBC connection string
// as it stands ("...;UID=user;PWD=password"), so a ";" in a password would end the value and the rest
// would become connection attributes of its own. Each value goes in braces instead, as ODBC
// connection strings quote values.
#include <QSqlDatabase>
#include <QString>

namespace OdbcConnection {

// A value as an ODBC connection string carries it: in braces, a "}" inside doubled. Empty stays
// empty (no attribute at all).
QString Quoted(const QString &value);

// Opens db (a QODBC connection not yet open) on a data source name (or a whole connection string
// naming DRIVER= or SERVER=, which Qt passes as it stands) with the account quoted. False with the
// driver's error in lastError().
bool Open(QSqlDatabase &db, const QString &dataSource, const QString &user, const QString &password);

} // namespace OdbcConnection
