// The real plug-in, loaded with dlopen the way a host loads it: bound to the host's connection,
// released and unloaded, twice in one process.
#include "classificacao.h"
#include "tests/support/DemoDb.h"

#include <QTest>
#include <dlfcn.h>

class TestPlugin : public QObject {
    Q_OBJECT
private slots:
    void loadBindUnloadTwice();
    void badHandleReachesHost();
};

namespace {
// Members initialise in declaration order, so lib has to stay first: both lookups read it, and a
// failed load leaves them null.
struct Loaded {
    // RTLD_NOW resolves undefined functions at load, so a missing one fails here and not at its
    // first call.
    void *lib = dlopen(TALMA_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    DBSyncProc dbSync = lib ? reinterpret_cast<DBSyncProc>(dlsym(lib, "DBSync")) : nullptr;
    LibExitProc libExit = lib ? reinterpret_cast<LibExitProc>(dlsym(lib, "LibExit")) : nullptr;
    ~Loaded()
    {
        if (lib)
            dlclose(lib);
    }
};
} // namespace

void TestPlugin::loadBindUnloadTwice()
{
    DemoDb demo;
    for (int round = 0; round < 2; ++round) {
        demo.HandOver({{"LANGUAGE", "2"}, {"DEFAULT COMPANY", "1"}});
        {
            // The inner scope runs dlclose before the connection is checked below, and makes round
            // two call dlopen again.
            Loaded p;
            QVERIFY2(p.lib, dlerror());
            QVERIFY(p.dbSync && p.libExit);
            p.dbSync(nullptr, demo.Handle(), nullptr);
            QCOMPARE(demo.Scalar("select count(*) from talma.talma_session").toInt(), 0);
            p.libExit();
            p.libExit(); // a second LibExit does nothing
        }
        // The connection belongs to the host, so it must outlive both LibExit and the unload.
        QVERIFY(demo.Db().isOpen());
    }
}

void TestPlugin::badHandleReachesHost()
{
    Loaded p;
    QVERIFY2(p.lib, dlerror());
    try {
        p.dbSync(nullptr, nullptr, nullptr);
        // Reached only if DBSync returns normally; the exception must cross the library boundary
        // and still match std::exception.
        QFAIL("no exception reached the host");
    } catch (const std::exception &e) {
        QVERIFY(QString::fromUtf8(e.what()).contains("Invalid database handle"));
    }
    p.libExit();
}

QTEST_MAIN(TestPlugin)
#include "test_plugin.moc"
