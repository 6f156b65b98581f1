#include "platform/db/TDatabase.h"

#include "platform/Exceptions.h"
#include "platform/Settings.h"
#include "platform/db/TQuery.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QHash>

namespace {
QHash<QString, TDatabase *> &registry()
{
    static QHash<QString, TDatabase *> r;
    return r;
}
TDatabase::EmbeddedOpener &embeddedOpener()
{
    static TDatabase::EmbeddedOpener opener;
    return opener;
}
} // namespace

TDatabase::TDatabase(QObject *owner) : QObject(owner) {}

TDatabase::~TDatabase()
{
    CloseDataSets();
    for (TQuery *q : std::as_const(m_dataSets))
        q->forgetDatabase();
    Close();
    if (!m_name.isEmpty() && registry().value(m_name.toLower()) == this)
        registry().remove(m_name.toLower());
}

void TDatabase::SetDatabaseName(const QString &name)
{
    if (!m_name.isEmpty() && registry().value(m_name.toLower()) == this)
        registry().remove(m_name.toLower());
    m_name = name;
    if (!name.isEmpty())
        registry().insert(name.toLower(), this);
}

TDatabase *TDatabase::Find(const QString &name) { return registry().value(name.toLower()); }

void TDatabase::SetEmbeddedOpener(EmbeddedOpener opener) { embeddedOpener() = std::move(opener); }

void TDatabase::SetParams(const QStringList &lines)
{
    if (Connected())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open database"));
    m_params.Assign(lines);
}

void TDatabase::SetParamsText(const QString &text)
{
    TStrings t;
    t.SetText(text);
    SetParams(t.Lines());
}

void TDatabase::CheckHandle(const QSqlDatabase *handle)
{
    if (!handle)
        throw EDatabaseError(QStringLiteral("Invalid database handle: no connection was handed over"));
    if (!handle->isValid() || !QSqlDatabase::contains(handle->connectionName()))
        throw EDatabaseError(QStringLiteral("Invalid database handle: the handle is owned by a different session"));
    const QString driver = handle->driverName();
    if (driver != QLatin1String("QSQLITE") && driver != QLatin1String("QODBC"))
        throw EDatabaseError(QStringLiteral("Invalid database handle: driver %1 is not supported").arg(driver));
    if (!handle->isOpen())
        throw EDatabaseError(QStringLiteral("Invalid database handle: the connection is not open"));
}

void TDatabase::SetHandle(QSqlDatabase *handle)
{
    if (handle == m_handle)
        return;
    if (handle) {
        CheckHandle(handle);
        if (Connected())
            throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open database"));
    } else {
        CloseDataSets();
    }
    m_handle = handle;
}

bool TDatabase::Connected() const { return m_handle || m_own.isOpen(); }

void TDatabase::Open()
{
    if (Connected())
        return;
    static int counter = 0;
    m_ownName = QStringLiteral("talma-own-%1").arg(++counter);
    QString server = m_params.Values(QStringLiteral("SERVER NAME"));
    if (server.isEmpty())
        server = Settings::Value(QStringLiteral("database/server_name"));
    const bool embedded = !server.isEmpty() && QFileInfo(server).isDir();
    if (embedded) {
        if (!embeddedOpener())
            throw EDatabaseError(QStringLiteral("No embedded database engine is available for %1").arg(server));
        m_own = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_ownName);
        try {
            embeddedOpener()(m_own, server);
        } catch (...) {
            m_own = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_ownName);
            throw;
        }
    } else {
        m_own = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_ownName);
        m_own.setDatabaseName(server);
        QString user = m_params.Values(QStringLiteral("USER NAME"));
        QString password = m_params.Values(QStringLiteral("PASSWORD"));
        if (user.isEmpty())
            user = Settings::Value(QStringLiteral("database/user_name"));
        if (password.isEmpty())
            password = Settings::Value(QStringLiteral("database/password"));
        if (!m_own.open(user, password)) {
            const QString error = m_own.lastError().text();
            m_own = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_ownName);
            throw EDatabaseError(error);
        }
    }
    if (AfterConnect)
        AfterConnect(this);
}

void TDatabase::CloseDataSets()
{
    const auto sets = m_dataSets;
    for (TQuery *q : sets)
        q->Close();
}

void TDatabase::Close()
{
    CloseDataSets();
    m_handle = nullptr; // a handed-over connection is forgotten, never closed
    if (m_own.isValid()) {
        m_own.close();
        m_own = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_ownName);
    }
}

QSqlDatabase &TDatabase::Connection()
{
    if (m_handle)
        return *m_handle;
    if (!m_own.isOpen())
        Open();
    return m_own;
}

SqlDialect TDatabase::Dialect()
{
    return Connection().driverName() == QLatin1String("QSQLITE") ? SqlDialect::Sqlite : SqlDialect::Oracle;
}

void TDatabase::registerDataSet(TQuery *q)
{
    if (!m_dataSets.contains(q))
        m_dataSets.append(q);
}

void TDatabase::unregisterDataSet(TQuery *q) { m_dataSets.removeAll(q); }
