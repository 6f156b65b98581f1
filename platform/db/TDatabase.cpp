/*
 * Manages one database connection on behalf of the queries that look it up by name: either a copy
 * of the host's handle or an own connection that Connection() opens on demand. Components find
 * each other through a registry shared by the whole process. Open queries are listed here, so that
 * detaching, closing or destroying the component can close them before their connection goes. The
 * list of server functions belongs to one connection and is dropped whenever the connection
 * changes.
 */
#include "platform/db/TDatabase.h"

#include "platform/Exceptions.h"
#include "platform/Settings.h"
#include "platform/db/DriverStatement.h"
#include "platform/db/OdbcConnection.h"
#include "platform/db/TQuery.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// Maps lower-cased names to components without owning them. Inserting a name that is present
// replaces the entry, so Find returns the last component that took the name.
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
    // The entry is removed only if it still points here. If A is named "main" and B then takes
    // "Main", the key "main" belongs to B, and renaming A must not unregister B.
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

void TDatabase::SetHandle(const QSqlDatabase *handle)
{
    // Null affects an attached handle only; an own connection stays open. The queries close first
    // because their cursors run on the host's connection.
    if (!handle) {
        if (!m_attached)
            return;
        CloseDataSets();
        m_host = QSqlDatabase();
        m_attached = false;
        forgetFunctions();
        return;
    }
    CheckHandle(handle);
    // Handing over the same connection again changes nothing, so open queries keep their rows. A
    // different one is refused until the current one is detached or closed.
    if (m_attached && m_host.connectionName() == handle->connectionName())
        return;
    if (Connected())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open database"));
    m_host = *handle; // a copy: it shares the host's connection and outlives the object handed over
    m_attached = true;
    forgetFunctions();
}

// An attached handle counts as connected even if the host has closed it since; Connection() makes
// that check.
bool TDatabase::Connected() const { return m_attached || m_own.isOpen(); }

void TDatabase::Open()
{
    if (Connected())
        return;
    // Qt finds connections by name, and adding a name twice replaces the earlier one, so each
    // attempt to open takes a new number.
    static int counter = 0;
    m_ownName = QStringLiteral("talma-own-%1").arg(++counter);
    QString server = m_params.Values(QStringLiteral("SERVER NAME"));
    if (server.isEmpty())
        server = Settings::Value(QStringLiteral("database/server_name"));
    // An existing folder as server name selects the embedded engine; any other value goes to ODBC.
    const bool embedded = !server.isEmpty() && QFileInfo(server).isDir();
    if (embedded) {
        if (!embeddedOpener())
            throw EDatabaseError(QStringLiteral("No embedded database engine is available for %1").arg(server));
        m_own = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_ownName);
        try {
            embeddedOpener()(m_own, server);
        } catch (...) {
            // Qt expects no QSqlDatabase copy to be left when a connection is removed, so the
            // member is cleared first.
            m_own = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_ownName);
            throw;
        }
    } else {
        m_own = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_ownName);
        QString user = m_params.Values(QStringLiteral("USER NAME"));
        QString password = m_params.Values(QStringLiteral("PASSWORD"));
        if (user.isEmpty())
            user = Settings::Value(QStringLiteral("database/user_name"));
        if (password.isEmpty())
            password = Settings::Value(QStringLiteral("database/password"));
        if (!OdbcConnection::Open(m_own, server, user, password)) {
            // The message is built while the driver still exists; the next two lines release it.
            const QString error = DriverStatement::FailureText(m_own.lastError(), m_own.driver());
            m_own = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_ownName);
            throw EDatabaseError(error);
        }
    }
    forgetFunctions();
    // Runs last, when m_own already holds the new connection, so the handler can use this
    // component.
    if (AfterConnect)
        AfterConnect(this);
}

void TDatabase::CloseDataSets()
{
    // Iterates over a copy, because each query that closes takes itself off m_dataSets.
    const auto sets = m_dataSets;
    for (TQuery *q : sets)
        q->Close();
}

void TDatabase::Close()
{
    CloseDataSets();
    // a handed-over connection is forgotten, never closed
    m_host = QSqlDatabase();
    m_attached = false;
    forgetFunctions();
    if (m_own.isValid()) {
        // The name can be removed from Qt's list only after the query cursors and m_own have let
        // go of the connection.
        m_own.close();
        m_own = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_ownName);
    }
}

QSqlDatabase &TDatabase::Connection()
{
    if (m_attached) {
        // A closed host connection raises an error here instead of being replaced by an own one,
        // which could lead to different data.
        if (!m_host.isOpen())
            throw EDatabaseError(
                QStringLiteral("The host's database connection %1 is closed").arg(m_host.connectionName()));
        return m_host;
    }
    if (!m_own.isOpen())
        Open();
    return m_own;
}

SqlDialect TDatabase::Dialect()
{
    // Asks through Connection(), so this can open the own connection. Every driver other than
    // SQLite is treated as Oracle.
    return Connection().driverName() == QLatin1String("QSQLITE") ? SqlDialect::Sqlite : SqlDialect::Oracle;
}

bool TDatabase::IsServerFunction(const QString &name)
{
    if (!m_functions) {
        // Collected in a local set and stored only when complete: if the query fails, m_functions
        // stays empty and the next call asks again.
        QSet<QString> names;
        QSqlQuery q(Connection());
        if (!q.exec(QStringLiteral("SELECT DISTINCT lower(name) FROM pragma_function_list")))
            throw EDatabaseError(DriverStatement::FailureText(q.lastError(), q.driver()));
        while (q.next())
            names.insert(q.value(0).toString());
        m_functions = std::move(names);
    }
    return m_functions->contains(name);
}

void TDatabase::registerDataSet(TQuery *q)
{
    if (!m_dataSets.contains(q))
        m_dataSets.append(q);
}

void TDatabase::unregisterDataSet(TQuery *q) { m_dataSets.removeAll(q); }
