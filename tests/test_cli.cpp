// The two programs as a user runs them: the demo host and the command-line renderer, with the
// mistakes a user can make answered by a clear message and a non-zero exit.
#include "tests/support/Programs.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {
using Run = ProgramRun;
Run run(const QString &program, const QStringList &args) { return RunProgram(program, args); }
} // namespace

class TestCli : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void mistakes_data();
    void mistakes();
    void hostBindsAndReleases();
    void pngPagesAt300Dpi();

private:
    QTemporaryDir m_dir;
    QString m_db;
};

void TestCli::initTestCase()
{
    m_db = m_dir.filePath("db");
    QCOMPARE(run("talma-host", {"--create-demo", m_db}).code, 0);
}

void TestCli::mistakes_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    const QString missing = m_dir.filePath("nao-existe");
    QTest::newRow("host: missing database folder") << "talma-host" << QStringList{"--db", missing, "--no-template"} << 1 << "does not exist";
    QTest::newRow("host: demo over a database") << "talma-host" << QStringList{"--create-demo", m_db} << 1 << "already holds a database";
    QTest::newRow("host: missing plug-in") << "talma-host" << QStringList{"--db", m_db, "--library", missing, "--no-template"} << 1 << "Cannot load the plug-in";
    QTest::newRow("renderer: no output") << "gabarito" << QStringList{"--db", m_db} << 2 << "--pdf FILE or --png DIR";
    QTest::newRow("renderer: both outputs") << "gabarito" << QStringList{"--db", m_db, "--pdf", "a.pdf", "--png", "d"} << 2 << "--pdf FILE or --png DIR";
    QTest::newRow("renderer: missing database") << "gabarito" << QStringList{"--db", missing, "--pdf", m_dir.filePath("x.pdf")} << 1 << "does not exist";
    QTest::newRow("renderer: PDF in a missing folder") << "gabarito" << QStringList{"--db", m_db, "--pdf", missing + "/x.pdf"} << 1 << "x.pdf";
}

void TestCli::mistakes()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    const Run r = run(program, args);
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
}

void TestCli::hostBindsAndReleases()
{
    const Run r = run("talma-host", {"--db", m_db, "--no-template", "--lang", "2", "--company", "2"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
}

void TestCli::pngPagesAt300Dpi()
{
    const QString out = m_dir.filePath("png");
    const Run r = run("gabarito", {"--db", m_db, "--png", out});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const QStringList pages = QDir(out).entryList({"gabarito-*.png"}, QDir::Files);
    QCOMPARE(pages.size(), 8);
    const QImage first(QDir(out).filePath("gabarito-1.png"));
    QCOMPARE(first.size(), QSize(2480, 3508)); // A4 at 300 dpi
}

QTEST_APPLESS_MAIN(TestCli)
#include "test_cli.moc"
