/*
 * Sets up an ODBC data source over a small SQLite file and points this process at it through the
 * environment. The constructor does all the work in order: find the driver, fill the database,
 * load the libraries, write the two ini files, then set the variables that name them. A step that
 * fails throws, so an object that exists is a usable source. The traces are read afresh from the
 * folder at each call.
 */
#include "tests/support/OdbcDsn.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <dlfcn.h>
#include <stdexcept>

namespace {
QString driverLibrary()
{
    // Multiarch folders differ by machine, for example /usr/lib/x86_64-linux-gnu, so each is tried
    // and the first holding the driver wins.
    for (const QString &arch : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString path = QStringLiteral("/usr/lib/%1/odbc/libsqlite3odbc.so").arg(arch);
        if (QFile::exists(path))
            return path;
    }
    return {};
}

void write(const QString &path, const QString &text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
}
} // namespace

OdbcDsn::OdbcDsn()
{
    const QString driver = driverLibrary();
    if (driver.isEmpty())
        throw std::runtime_error("the SQLite ODBC driver (libsqliteodbc) is not installed; ./do test installs it");
    const QString file = m_dir.filePath(QStringLiteral("data.db"));
    {
        // The inner block ends the life of this handle before removeDatabase, which expects the
        // connection to be unused.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("odbc-dsn-setup"));
        db.setDatabaseName(file);
        if (!db.open() || !QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t (x TEXT)")) ||
            !QSqlQuery(db).exec(QStringLiteral("INSERT INTO t VALUES ('good')")))
            throw std::runtime_error("cannot create the data source's database");
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("odbc-dsn-setup"));
    // Loaded for the whole process: the driver manager loads the driver and its set-up library with
    // each connection and unloads them after, and what they keep from one load to the next would
    // then show as leaks of an unknown module.
    for (const QString &library : {driver, QStringLiteral("libodbcinst.so.2")})
        if (!dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_LOCAL))
            throw std::runtime_error(std::string("cannot load ") + library.toStdString() + ": " + dlerror());
    write(m_dir.filePath(QStringLiteral("odbcinst.ini")),
          QStringLiteral("[ODBC]\nTrace=Yes\nTraceFile=%1\n\n[SQLite3]\nDriver=%2\n")
              .arg(m_dir.filePath(QStringLiteral("manager.trace")), driver));
    write(m_dir.filePath(QStringLiteral("odbc.ini")),
          QStringLiteral("[%1]\nDriver=SQLite3\nDatabase=%2\nTraceFile=%3\n")
              .arg(Name(), file, m_dir.filePath(QStringLiteral("driver.trace"))));
    // ODBCSYSINI names the folder that holds odbcinst.ini, while ODBCINI names the odbc.ini file
    // itself.
    qputenv("ODBCSYSINI", QFile::encodeName(m_dir.path()));
    qputenv("ODBCINI", QFile::encodeName(m_dir.filePath(QStringLiteral("odbc.ini"))));
}

// A trace that does not exist yet reads as empty, the same as one with nothing in it.
QString OdbcDsn::read(const QString &file) const
{
    QFile f(m_dir.filePath(file));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
