#include "platform/db/OdbcConnection.h"

namespace OdbcConnection {

QString Quoted(const QString &value)
{
    if (value.isEmpty())
        return value;
    QString v = value;
    return QLatin1Char('{') + v.replace(QLatin1Char('}'), QStringLiteral("}}")) + QLatin1Char('}');
}

bool Open(QSqlDatabase &db, const QString &dataSource, const QString &user, const QString &password)
{
    // Qt writes "DSN=" before a plain name, and takes a text with "DRIVER=" or "SERVER=" as a whole
    // connection string; the account is appended after ";UID=" and ";PWD=" without a look inside,
    // which is where the quoting goes.
    db.setDatabaseName(dataSource);
    return db.open(Quoted(user), Quoted(password));
}

} // namespace OdbcConnection
