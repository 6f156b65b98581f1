// A host application of the management system: opens the database, selects the session's company,
// writes the hand-over rows, loads the plug-in, binds it, opens the template, releases and unloads it.
#include "classificacao.h"
#include "demo/server/HostSession.h"
#include "demo/server/StandinDemo.h"
#include "demo/server/StandinServer.h"
#include "platform/Exceptions.h"

#include <QApplication>
#include <QLabel>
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

// The hand-over rows DBSync reads and deletes, from the options.
QList<QPair<QString, QString>> handOver(const QCommandLineParser &args)
{
    return {{QStringLiteral("SERVER NAME"), args.value(QStringLiteral("server-name"))},
            {QStringLiteral("USER NAME"), args.value(QStringLiteral("user"))},
            {QStringLiteral("LANGUAGE"), args.value(QStringLiteral("lang"))},
            {QStringLiteral("DEFAULT COMPANY"), args.value(QStringLiteral("company"))}};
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
    // Without a display the host can still create a demo or bind and release; a template drawn off
    // screen, though, would wait for ever for a user who cannot see it (checked once the options are read).
    const bool noDisplay = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
                           && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (noDisplay)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("talma-host"));
    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("Host of the classification plug-in"));
    args.addHelpOption();
    HostSession::AddDatabaseOptions(args);
    args.addOptions({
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
        HostSession::CheckOptions(args);
        bool ok = false;
        const int cycles = args.value(QStringLiteral("cycles")).trimmed().toInt(&ok);
        if (!ok || cycles < 1)
            throw HostSession::UsageError(QStringLiteral("--cycles must be a whole number from 1, not \"%1\"")
                                              .arg(args.value(QStringLiteral("cycles"))));
        HostSession::RequiredValue(args, QStringLiteral("create-demo"));
        if (noDisplay && !args.isSet(QStringLiteral("create-demo")) && !args.isSet(QStringLiteral("no-template")))
            throw HostSession::UsageError(QStringLiteral(
                "no display (neither DISPLAY nor WAYLAND_DISPLAY is set): the template cannot be shown. "
                "Run gabarito to write it to a PDF file or PNG pages, or set QT_QPA_PLATFORM to run anyway."));
        if (args.isSet(QStringLiteral("create-demo"))) {
            StandinServer::CreateDemo(args.value(QStringLiteral("create-demo")));
            std::printf("Demo database created in %s\n", qPrintable(args.value(QStringLiteral("create-demo"))));
            return 0;
        }
        QSqlDatabase db = HostSession::Open(args, QStringLiteral("host"));
        HostSession::CheckCompany(db, HostSession::Company(args));
        QElapsedTimer total;
        total.start();
        for (int i = 0; i < cycles; ++i) {
            HostSession::Prepare(db, HostSession::Company(args), handOver(args));
            Plugin plugin = load(args.value(QStringLiteral("library")));
            plugin.dbSync(nullptr, &db, nullptr);
            if (!args.isSet(QStringLiteral("no-template"))) {
                if (!plugin.gabarito)
                    throw Exception(QStringLiteral("The plug-in has no template export"));
                const bool modeless = args.isSet(QStringLiteral("modeless"));
                plugin.gabarito(nullptr, modeless ? 0 : 1);
                if (modeless) {
                    // the host's own window: closing it ends the host (closing the template only hides it)
                    QLabel window(QStringLiteral("talma-host: feche esta janela para encerrar."));
                    window.setWindowTitle(QStringLiteral("talma-host"));
                    window.setMinimumSize(360, 60);
                    window.show();
                    app.exec();
                }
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
        db.close();
    } catch (const HostSession::UsageError &e) {
        std::fprintf(stderr, "talma-host: %s\n", qPrintable(e.Message()));
        return 2;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "talma-host: %s\n", e.what());
        return 1;
    }
    return 0;
}
