// What the plug-in a plant installs holds: it exports the three functions of the header and nothing
// else, and it carries no demo data (neither the demo's scripts nor the code that writes them).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

class TestPluginContents : public QObject {
    Q_OBJECT
private slots:
    void exportsTheThreeFunctionsOnly();
    void carriesNoDemoData();
};

// nm -D lists the dynamic symbols; a host can bind to the global ones (an upper-case type letter),
// not to those the version script made local.
void TestPluginContents::exportsTheThreeFunctionsOnly()
{
    QStringList exported;
    const QString listing = run("nm", {"-D", "--defined-only", TALMA_PLUGIN_PATH});
    for (const QString &line : listing.split('\n', Qt::SkipEmptyParts))
        if (line.section(' ', -2, -2).at(0).isUpper())
            exported << line.section(' ', -1);
    exported.sort();
    QCOMPARE(exported, QStringList({"DBSync", "Ex_F_RGabaritoClassificacaoFinal", "LibExit"}));
}

// The first rows of every demo script are not in the file, and neither is the code that builds the
// demo database (its symbols, visible in the full symbol table whatever their visibility).
void TestPluginContents::carriesNoDemoData()
{
    QFile plugin(TALMA_PLUGIN_PATH);
    QVERIFY(plugin.open(QIODevice::ReadOnly));
    const QByteArray bytes = plugin.readAll();
    const QDir scripts(QString(TALMA_SOURCE_DIR) + "/demo/sql");
    const QStringList files = scripts.entryList({"*.sql"}, QDir::Files);
    QVERIFY(!files.isEmpty());
    for (const QString &name : files) {
        QFile script(scripts.filePath(name));
        QVERIFY(script.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = script.readAll().split('\n');
        const auto row =
            std::find_if(lines.cbegin(), lines.cend(), [](const QByteArray &l) { return l.startsWith("INSERT INTO"); });
        QVERIFY2(row != lines.cend(), qPrintable(name));
        QVERIFY2(!bytes.contains(row->left(60)), qPrintable(name + ": " + QString::fromUtf8(row->left(60))));
    }
    const QString symbols = run("nm", {"-C", TALMA_PLUGIN_PATH});
    QVERIFY(!symbols.isEmpty());
    QVERIFY2(!symbols.contains(QRegularExpression("CreateDemo|demoLogo|HostSession")), "demo code linked in");
}

QTEST_GUILESS_MAIN(TestPluginContents)
#include "test_plugin_contents.moc"
