// A host of the plug-in as a plant's engineer writes one against the installed package: it opens the
// embedded database folder given on its own SQLite connection, leaves the
// hand-over rows, loads the plug-in from the path the package gives (CLASSIFICACAO_PLUGIN), calls
// DBSync, LibExit and unloads it, then checks that DBSync took the rows over.
// Usage: host DATABASE_FOLDER
#include "classificacao.h"

#include <QApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <dlfcn.h>
#include <exception>

namespace {

bool run(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    std::fprintf(stderr, "host: %s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
    return false;
}

int handOverRows(QSqlDatabase &db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("select count(*) from talma.talma_session where name like '*BDE*%'")) && q.next()
               ? q.value(0).toInt()
               : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: host DATABASE_FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    int rowsLeft = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("host"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open())
            return 1;
        for (const char *schema : {"talma_fis", "talma_pec", "talma_mat"})
            if (!run(db,
                     QStringLiteral("attach database '%1' as %2")
                         .arg(folder.filePath(QLatin1String(schema) + QStringLiteral(".db")), QLatin1String(schema))))
                return 1;
        // The demo's own talma schema keeps the hand-over rows in a table only the stand-in's
        // connections can read (each keeps its own rows, as the server keeps them private to the
        // session). A plain SQLite connection keeps them private the plain way: a talma schema of
        // its own, in memory, holding the one table DBSync reads.
        if (!run(db, QStringLiteral("attach database ':memory:' as talma")) ||
            !run(db, QStringLiteral("create table talma.talma_session (name varchar2(100), c_value varchar2(4000), "
                                    "n_value number)")))
            return 1;
        if (!run(db, QStringLiteral("insert into talma.talma_session (name, c_value, n_value) values "
                                    "('*BDE*LANGUAGE', '3', 1), ('*BDE*DEFAULT COMPANY', '1', 2)")))
            return 1;

        void *plugin = dlopen(CLASSIFICACAO_PLUGIN, RTLD_NOW | RTLD_LOCAL);
        if (!plugin) {
            std::fprintf(stderr, "host: %s\n", dlerror());
            return 1;
        }
        const auto dbSync = reinterpret_cast<DBSyncProc>(dlsym(plugin, "DBSync"));
        const auto libExit = reinterpret_cast<LibExitProc>(dlsym(plugin, "LibExit"));
        if (!dbSync || !libExit) {
            std::fprintf(stderr, "host: %s lacks DBSync or LibExit\n", CLASSIFICACAO_PLUGIN);
            return 1;
        }
        try {
            dbSync(nullptr, &db, nullptr);
            libExit();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "host: %s\n", e.what());
            return 1;
        }
        dlclose(plugin);
        rowsLeft = handOverRows(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("host"));
    if (rowsLeft != 0) {
        std::fprintf(stderr, "host: DBSync left %d hand-over rows\n", rowsLeft);
        return 1;
    }
    std::printf("%s bound and released\n", CLASSIFICACAO_PLUGIN);
    return 0;
}
