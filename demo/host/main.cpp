// A host application of the management system: opens the database, selects the session's company,
// writes the hand-over rows, loads the plug-in, binds it, opens the template, releases and unloads it.
#include "classificacao.h"
#include "demo/server/StandinServer.h"
#include "platform/Exceptions.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <cstdio>
#include <dlfcn.h>
#include <sys/resource.h>

namespace {

void execHost(const QString &sql, const QVariantList &values)
{
    TQuery q;
    q.DatabaseName = QStringLiteral("Host_Base");
    q.SQL().SetText(sql);
    for (int i = 0; i < values.size(); ++i)
        q.Params()[i].SetValue(values[i]);
    q.ExecSQL();
}

// The rows the plug-in's DBSync reads and deletes.
void writeHandOver(const QCommandLineParser &args)
{
    execHost(QStringLiteral("delete talma.talma_session where name like '*BDE*%'"), {});
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("SERVER NAME"), args.value(QStringLiteral("server-name"))},
        {QStringLiteral("USER NAME"), args.value(QStringLiteral("user"))},
        {QStringLiteral("LANGUAGE"), args.value(QStringLiteral("lang"))},
        {QStringLiteral("DEFAULT COMPANY"), args.value(QStringLiteral("company"))},
    };
    int n = 0;
    for (const auto &row : rows)
        execHost(QStringLiteral("insert into talma.talma_session (name, c_value, n_value) values (:name, :value, :n)"),
                 {QStringLiteral("*BDE*") + row.first, row.second, ++n});
}

struct Plugin {
    void *handle = nullptr;
    DBSyncProc dbSync = nullptr;
    ExGabaritoProc gabarito = nullptr;
    LibExitProc libExit = nullptr;
};

Plugin load(const QString &path)
{
    Plugin p;
    p.handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!p.handle)
        throw Exception(QStringLiteral("Cannot load the plug-in %1: %2").arg(path, QString::fromLocal8Bit(dlerror())));
    p.dbSync = reinterpret_cast<DBSyncProc>(dlsym(p.handle, "DBSync"));
    p.gabarito = reinterpret_cast<ExGabaritoProc>(dlsym(p.handle, "Ex_F_RGabaritoClassificacaoFinal"));
    p.libExit = reinterpret_cast<LibExitProc>(dlsym(p.handle, "LibExit"));
    if (!p.dbSync || !p.libExit)
        throw Exception(QStringLiteral("The plug-in %1 lacks DBSync or LibExit").arg(path));
    return p;
}

QString defaultPlugin()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libclassificacao.so"));
    return QFileInfo::exists(beside) ? beside : QStringLiteral(TALMA_PLUGIN_PATH);
}

} // namespace

int main(int argc, char **argv)
{
    // without a display the host still runs (forms are drawn off screen)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("talma-host"));
    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("Host of the classification plug-in"));
    args.addHelpOption();
    args.addOptions({
        {QStringLiteral("db"), QStringLiteral("Embedded database folder."), QStringLiteral("DIR")},
        {QStringLiteral("odbc"), QStringLiteral("ODBC data source of an Oracle server."), QStringLiteral("DSN")},
        {QStringLiteral("odbc-user"), QStringLiteral("Account for --odbc (password: TALMA_DATABASE_PASSWORD)."), QStringLiteral("USER")},
        {QStringLiteral("create-demo"), QStringLiteral("Create a fresh demo database folder and exit."), QStringLiteral("DIR")},
        {QStringLiteral("library"), QStringLiteral("Path of the plug-in library."), QStringLiteral("FILE"), defaultPlugin()},
        {QStringLiteral("company"), QStringLiteral("Company of the session."), QStringLiteral("N"), QStringLiteral("1")},
        {QStringLiteral("lang"), QStringLiteral("Language: 1 Portuguese, 2 Spanish, 3 English."), QStringLiteral("N"), QStringLiteral("1")},
        {QStringLiteral("server-name"), QStringLiteral("SERVER NAME handed over."), QStringLiteral("NAME"), QStringLiteral("TALMA")},
        {QStringLiteral("user"), QStringLiteral("USER NAME handed over."), QStringLiteral("NAME"), QStringLiteral("CLASSIFICADOR")},
        {QStringLiteral("modeless"), QStringLiteral("Open the template modelessly and run the host's loop.")},
        {QStringLiteral("no-template"), QStringLiteral("Bind and release without opening the template.")},
        {QStringLiteral("cycles"), QStringLiteral("Repeat load, DBSync, LibExit, unload N times and print timings."), QStringLiteral("N"), QStringLiteral("1")},
    });
    args.process(app);

    try {
        if (args.isSet(QStringLiteral("create-demo"))) {
            StandinServer::CreateDemo(args.value(QStringLiteral("create-demo")));
            std::printf("Demo database created in %s\n", qPrintable(args.value(QStringLiteral("create-demo"))));
            return 0;
        }
        QSqlDatabase db;
        if (args.isSet(QStringLiteral("odbc"))) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("host"));
            db.setDatabaseName(args.value(QStringLiteral("odbc")));
            if (!db.open(args.value(QStringLiteral("odbc-user")), qEnvironmentVariable("TALMA_DATABASE_PASSWORD")))
                throw EDatabaseError(db.lastError().text());
        } else {
            const QString folder = args.isSet(QStringLiteral("db")) ? args.value(QStringLiteral("db"))
                                                                      : QDir::current().filePath(QStringLiteral("demo-db"));
            db = StandinServer::Connect(folder, QStringLiteral("host"), args.value(QStringLiteral("user")));
        }
        TDatabase hostBase;
        hostBase.SetDatabaseName(QStringLiteral("Host_Base"));
        hostBase.SetHandle(&db);
        execHost(QStringLiteral("BEGIN TALMA.PKG_TALMA.SET_EMPRESA(:empresa); END;"),
                 {args.value(QStringLiteral("company")).toDouble()});

        const int cycles = qMax(1, args.value(QStringLiteral("cycles")).toInt());
        QElapsedTimer total;
        total.start();
        for (int i = 0; i < cycles; ++i) {
            writeHandOver(args);
            Plugin plugin = load(args.value(QStringLiteral("library")));
            plugin.dbSync(nullptr, &db, nullptr);
            if (!args.isSet(QStringLiteral("no-template"))) {
                if (!plugin.gabarito)
                    throw Exception(QStringLiteral("The plug-in has no template export"));
                const bool modeless = args.isSet(QStringLiteral("modeless"));
                plugin.gabarito(nullptr, modeless ? 0 : 1);
                if (modeless)
                    app.exec();
            }
            plugin.libExit();
            dlclose(plugin.handle);
        }
        if (args.isSet(QStringLiteral("cycles"))) {
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            std::printf("load+DBSync+LibExit+unload: %.3f ms per cycle over %d cycles; peak memory %.1f MB\n",
                        double(total.nsecsElapsed()) / 1e6 / cycles, cycles, double(usage.ru_maxrss) / 1024.0);
        }
        hostBase.SetHandle(nullptr);
        db.close();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "talma-host: %s\n", e.what());
        return 1;
    }
    return 0;
}
