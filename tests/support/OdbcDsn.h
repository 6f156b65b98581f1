#pragma once
// A data source of the Debian SQLite ODBC driver (libsqliteodbc) made for one test process: a SQLite
// file with a table t (one row, x = 'good'), odbcinst.ini and odbc.ini in a temporary folder named by
// ODBCSYSINI and ODBCINI, and the driver's trace file, where it writes every text it prepares.
#include <QString>
#include <QTemporaryDir>

class OdbcDsn {
public:
    OdbcDsn(); // throws std::runtime_error when the driver is not installed
    QString Name() const { return QStringLiteral("talma-test"); }
    QString Folder() const { return m_dir.path(); }
    // Everything the driver wrote to its trace so far.
    QString Trace() const { return read(QStringLiteral("driver.trace")); }
    // The driver manager's trace (the connection strings it was handed, passwords masked).
    QString ManagerTrace() const { return read(QStringLiteral("manager.trace")); }

private:
    QString read(const QString &file) const;
    QTemporaryDir m_dir;
};
