#pragma once
// Test fixtures: a fresh demo database in a temporary folder, and the library loaded in-process.
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QVariant>

class DemoDb {
public:
    DemoDb();
    ~DemoDb();
    DemoDb(const DemoDb &) = delete;
    DemoDb &operator=(const DemoDb &) = delete;

    QString Folder() const;
    QSqlDatabase &Db() { return m_db; }
    QSqlDatabase *Handle() { return &m_db; }
    // Raw SQLite on the host's connection (test set-up, not the layer under test).
    void Exec(const QString &sql, const QVariantList &binds = {});
    QVariant Scalar(const QString &sql, const QVariantList &binds = {});
    // Writes hand-over rows as the host does: name without the marker, value, order.
    void HandOver(const QList<QPair<QString, QVariant>> &rows);

private:
    QTemporaryDir m_dir;
    QString m_name;
    QSqlDatabase m_db;
};

// Loads the library's global objects for one test and unloads them after.
class LoadedLibrary {
public:
    LoadedLibrary();
    ~LoadedLibrary();
};

// The library bound to a demo database as the demo programs bind it: hand-over rows with the
// session's language (the programs' own texts speak it too) and company 1, then DBSync. Undone when
// it goes: the programs' language back to Portuguese, the library's connection released.
class BoundSession {
public:
    BoundSession(DemoDb &db, int language);
    ~BoundSession();
    BoundSession(const BoundSession &) = delete;
    BoundSession &operator=(const BoundSession &) = delete;
};
