#pragma once
// The database component: a name that queries resolve (without regard to case), a parameter list,
// and a connection that is either the host's (an attached handle) or one of its own.
#include "platform/TStrings.h"

#include <QObject>
#include <QSqlDatabase>
#include <functional>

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

    // The host's open connection. Null detaches, leaving that connection open.
    void SetHandle(QSqlDatabase *handle);
    QSqlDatabase *Handle() const { return m_handle; }

    bool Connected() const;
    void Open();
    void Close();
    void CloseDataSets();

    // The connection to run on: the attached handle, else an own connection opened on demand.
    QSqlDatabase &Connection();
    SqlDialect Dialect();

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
    QSqlDatabase *m_handle = nullptr;
    QSqlDatabase m_own;
    QString m_ownName;
    QList<TQuery *> m_dataSets;
};
