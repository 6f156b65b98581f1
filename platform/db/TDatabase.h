#pragma once
// The database component: a name that queries resolve (without regard to case), a parameter list,
// and a connection that is either the host's (an attached handle) or one of its own.
#include "platform/TStrings.h"

#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <functional>
#include <optional>

class TQuery;

enum class SqlDialect { Oracle, Sqlite };

class TDatabase : public QObject {
    Q_OBJECT
public:
    explicit TDatabase(QObject *owner = nullptr);
    ~TDatabase() override;

    // Registered name; queries find the component by it without regard to case.
    QString DatabaseName() const { return m_name; }
    void SetDatabaseName(const QString &name);
    QString DriverName = QStringLiteral("ORACLE");
    bool LoginPrompt = false;
    QString SessionName = QStringLiteral("Default");

    const TStrings &Params() const { return m_params; }
    // The whole list at once; refused while a connection is held.
    void SetParams(const QStringList &lines);
    void SetParamsText(const QString &text);

    // The host's open connection. The component keeps its own copy of the QSqlDatabase (copies share
    // one connection), so the host may free the object it handed over; the connection itself stays
    // the host's to keep open. Null detaches, leaving that connection open.
    void SetHandle(const QSqlDatabase *handle);
    const QSqlDatabase *Handle() const { return m_attached ? &m_host : nullptr; }

    bool Connected() const;
    void Open();
    void Close();
    void CloseDataSets();

    // The connection to run on: the attached handle, else an own connection opened on demand. A
    // closed one is refused with a clear error.
    QSqlDatabase &Connection();
    SqlDialect Dialect();
    // Whether the connection's server has a function of this dotted, lower-case name (the embedded
    // stand-in's list; asked once per connection).
    bool IsServerFunction(const QString &name);

    // Runs each time the component opens a connection of its own; never when a handle is attached.
    std::function<void(TDatabase *sender)> AfterConnect;

    static TDatabase *Find(const QString &name);

    // How an own connection to an embedded database folder is made (registered by the stand-in server).
    using EmbeddedOpener = std::function<void(QSqlDatabase &db, const QString &folder)>;
    static void SetEmbeddedOpener(EmbeddedOpener opener);

    // Checks that a handle is an open connection this process knows, with a driver the layer speaks.
    static void CheckHandle(const QSqlDatabase *handle);

    void registerDataSet(TQuery *q);
    void unregisterDataSet(TQuery *q);

private:
    QString m_name;
    TStrings m_params;
    void forgetFunctions() { m_functions.reset(); }

    QSqlDatabase m_host;
    bool m_attached = false;
    QSqlDatabase m_own;
    QString m_ownName;
    std::optional<QSet<QString>> m_functions;
    QList<TQuery *> m_dataSets;
};
