#include "platform/db/DriverStatement.h"

#include <QSqlDriver>
#include <QSqlResult>

namespace DriverStatement {

namespace {
// QSqlResult::prepare is the driver's own prepare, and protected: a class derived from QSqlResult
// may name it, and the member pointer so formed reaches the driver's override on any result.
class ResultAccess : public QSqlResult {
public:
    static bool DriverPrepare(QSqlResult *result, const QString &text)
    {
        bool (QSqlResult::*prepare)(const QString &) = &ResultAccess::prepare;
        return (result->*prepare)(text);
    }
};
} // namespace

bool Prepare(QSqlQuery &query, const QString &text)
{
    // the query's own result object, which QSqlQuery::exec then runs with the bound values
    return ResultAccess::DriverPrepare(const_cast<QSqlResult *>(query.result()), text);
}

QString FailureText(const QSqlError &error, const QSqlDriver *driver)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    if (!driver || !driver->isOpen())
        return text.isEmpty() ? QStringLiteral("The database connection is closed")
                              : QStringLiteral("The database connection is closed (%1)").arg(text);
    return text.isEmpty() ? QStringLiteral("The database driver reported a failure without a message") : text;
}

} // namespace DriverStatement
