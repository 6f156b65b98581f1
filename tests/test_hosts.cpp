// The real plug-in under hosts that end its life their own way, each a child process: a host that
// returns from main without unloading (with or without LibExit), one that hands over a connection
// object it frees at once, one with only a QCoreApplication and one with no application at all.
// Every run must end with status 0 and nothing from the sanitizers.
#include "demo/shared/StandinDemo.h"
#include "standin/StandinServer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestHosts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void lifetimes_data();
    void lifetimes();

private:
    QTemporaryDir m_dir;
};

void TestHosts::initTestCase()
{
    QVERIFY(m_dir.isValid());
    StandinServer::CreateDemo(m_dir.filePath("db"));
}

void TestHosts::lifetimes_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("lines"); // what the host must print, in order
    QTest::newRow("LibExit, then return from main without unloading")
        << "libexit-no-unload" << QStringList{"loaded", "DBSync: done", "template: done", "LibExit: done"};
    QTest::newRow("return from main without LibExit or unloading")
        << "no-libexit" << QStringList{"loaded", "DBSync: done", "template: done"};
    QTest::newRow("handle freed right after DBSync")
        << "temporary-handle"
        << QStringList{"loaded", "DBSync: done", "template: done", "template: done", "LibExit: done", "unloaded"};
    QTest::newRow("QCoreApplication only: refused at the exports")
        << "core-app"
        << QStringList{"loaded",
                       "DBSync: refused: DBSync: the host runs a QCoreApplication, not a QApplication; the plug-in's "
                       "forms need a QApplication",
                       "template: refused: Ex_F_RGabaritoClassificacaoFinal: the host runs a QCoreApplication, not a "
                       "QApplication; the plug-in's forms need a QApplication",
                       "LibExit: done", "unloaded"};
    QTest::newRow("no application: the library makes its own")
        << "no-app" << QStringList{"loaded", "DBSync: done", "template: done", "LibExit: done", "unloaded"};
}

void TestHosts::lifetimes()
{
    QFETCH(QString, scenario);
    QFETCH(QStringList, lines);
    QProcess host;
    host.start(TALMA_TEST_HOST, {scenario, m_dir.filePath("db")});
    QVERIFY2(host.waitForFinished(300000), "the host did not end");
    const QString out = QString::fromUtf8(host.readAllStandardOutput());
    const QString err = QString::fromUtf8(host.readAllStandardError());
    const QString both = "stdout:\n" + out + "\nstderr:\n" + err;
    QVERIFY2(host.exitStatus() == QProcess::NormalExit, qPrintable(both));
    QVERIFY2(host.exitCode() == 0, qPrintable(both));
    for (const char *sanitizer : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
        QVERIFY2(!err.contains(sanitizer), qPrintable(both));
    QCOMPARE(out.split('\n', Qt::SkipEmptyParts), lines);
}

QTEST_MAIN(TestHosts)
#include "test_hosts.moc"
