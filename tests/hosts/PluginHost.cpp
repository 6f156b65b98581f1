// A host of the plug-in that test_hosts runs as a child process: each scenario is one way a real
// host treats the library's lifetime, its connection handle or its application object. The process
// must end with status 0 and nothing from the sanitizers on stderr.
//
//   test-plugin-host SCENARIO DEMO_FOLDER
#include "classificacao.h"
#include "demo/shared/HostSession.h"
#include "standin/StandinServer.h"

#include <QApplication>
#include <QSqlDatabase>
#include <cstdio>
#include <dlfcn.h>
#include <exception>
#include <memory>

namespace {

struct Plugin {
    void *handle = dlopen(TALMA_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    DBSyncProc dbSync = handle ? reinterpret_cast<DBSyncProc>(dlsym(handle, "DBSync")) : nullptr;
    ExGabaritoProc gabarito =
        handle ? reinterpret_cast<ExGabaritoProc>(dlsym(handle, "Ex_F_RGabaritoClassificacaoFinal")) : nullptr;
    LibExitProc libExit = handle ? reinterpret_cast<LibExitProc>(dlsym(handle, "LibExit")) : nullptr;
};

// Runs an export the way a host does, printing what it threw.
template <class F> void report(const char *what, F &&call)
{
    try {
        call();
        std::printf("%s: done\n", what);
    } catch (const std::exception &e) {
        std::printf("%s: refused: %s\n", what, e.what());
    }
    std::fflush(stdout);
}

QSqlDatabase openDemo(const QString &folder)
{
    QSqlDatabase db = StandinServer::Connect(folder, QStringLiteral("host"));
    HostSession::Prepare(db, 1, {{QStringLiteral("LANGUAGE"), QStringLiteral("1")}});
    return db;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: test-plugin-host SCENARIO DEMO_FOLDER\n");
        return 2;
    }
    const QString scenario = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    // the application object lives on main's stack, as in most hosts: gone once main returns
    std::unique_ptr<QCoreApplication> app;
    if (scenario == QLatin1String("core-app"))
        app = std::make_unique<QCoreApplication>(argc, argv);
    else if (scenario != QLatin1String("no-app"))
        app = std::make_unique<QApplication>(argc, argv);

    Plugin plugin;
    if (!plugin.handle || !plugin.dbSync || !plugin.gabarito || !plugin.libExit) {
        std::fprintf(stderr, "cannot load the plug-in: %s\n", dlerror());
        return 3;
    }
    std::printf("loaded\n");
    std::fflush(stdout);
    try {
        QSqlDatabase db = openDemo(folder);
        if (scenario == QLatin1String("libexit-no-unload") || scenario == QLatin1String("no-libexit")) {
            report("DBSync", [&] { plugin.dbSync(nullptr, &db, nullptr); });
            report("template", [&] { plugin.gabarito(nullptr, 0); }); // modeless: it outlives LibExit
            if (scenario != QLatin1String("no-libexit"))
                report("LibExit", [&] { plugin.libExit(); });
            return 0; // no dlclose: the library's unload runs at the process's exit
        }
        if (scenario == QLatin1String("temporary-handle")) {
            {
                const auto handle = std::make_unique<QSqlDatabase>(db); // freed right after DBSync
                report("DBSync", [&] { plugin.dbSync(nullptr, handle.get(), nullptr); });
            }
            report("template", [&] { plugin.gabarito(nullptr, 0); });
            report("template", [&] { plugin.gabarito(nullptr, 0); });
        } else if (scenario == QLatin1String("no-app")) {
            // the library made the application: its unload destroys it
            report("DBSync", [&] { plugin.dbSync(nullptr, &db, nullptr); });
            report("template", [&] { plugin.gabarito(nullptr, 0); });
            db.close();
        } else if (scenario == QLatin1String("core-app")) {
            report("DBSync", [&] { plugin.dbSync(nullptr, &db, nullptr); });
            report("template", [&] { plugin.gabarito(nullptr, 0); });
        } else {
            std::fprintf(stderr, "unknown scenario %s\n", argv[1]);
            return 2;
        }
        report("LibExit", [&] { plugin.libExit(); });
    } catch (const std::exception &e) {
        std::fprintf(stderr, "host failure: %s\n", e.what());
        return 4;
    }
    dlclose(plugin.handle);
    std::printf("unloaded\n");
    return 0;
}
