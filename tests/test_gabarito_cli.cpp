// The files gabarito writes: PNG pages replaced as a set (a shorter rerun leaves no old pages behind,
// a failing one leaves the old set whole), a PDF refused onto anything but a regular file, and a PDF
// on standard output.
#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
struct Run {
    int code;
    QByteArray out;
    QString err;
};

// A program of the build, or a shell line (the program's path in $GABARITO).
Run run(const QStringList &args, const QString &shell = {})
{
    const QString gabarito = QString(TALMA_BINARY_DIR) + "/gabarito";
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("GABARITO", gabarito);
    p.setProcessEnvironment(env);
    if (shell.isEmpty())
        p.start(gabarito, args);
    else
        p.start("/bin/sh", QStringList{"-c", shell, "sh"} + args);
    if (!p.waitForFinished(300000))
        return {-1, {}, "timed out"};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            QString::fromUtf8(p.readAllStandardError())};
}

// Every file in a folder (hidden ones too) with a digest of its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QFileInfo &f : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile file(f.filePath());
        files.insert(f.fileName(), f.isFile() && file.open(QIODevice::ReadOnly)
                                       ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray("other"));
    }
    return files;
}
} // namespace

class TestGabaritoCli : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void shorterRerunLeavesNoOldPages();
    void failedRunKeepsOldSet_data();
    void failedRunKeepsOldSet();
    void pdfRefusesSpecialFiles();
    void pdfToStandardOutput();

private:
    QTemporaryDir m_dir;
    QString m_db;
};

void TestGabaritoCli::initTestCase()
{
    m_db = m_dir.filePath("db");
    QProcess host;
    host.start(QString(TALMA_BINARY_DIR) + "/talma-host", {"--create-demo", m_db});
    QVERIFY(host.waitForFinished(300000) && host.exitCode() == 0);
}

void TestGabaritoCli::shorterRerunLeavesNoOldPages()
{
    QTemporaryDir db;
    const QString folder = db.filePath("db");
    QProcess host;
    host.start(QString(TALMA_BINARY_DIR) + "/talma-host", {"--create-demo", folder});
    QVERIFY(host.waitForFinished(300000) && host.exitCode() == 0);
    const QString out = m_dir.filePath("curta");
    const Run full = run({"--db", folder, "--png", out});
    QVERIFY2(full.code == 0, qPrintable(full.err));
    QCOMPARE(snapshot(out).size(), 8);
    QStringList listed = QString::fromUtf8(full.out).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(listed.size(), 8); // the files written, not a pattern
    QCOMPARE(listed.first(), QDir(out).filePath("gabarito-1.png"));
    QCOMPARE(listed.last(), QDir(out).filePath("gabarito-8.png"));

    // only the confirm command left: one page
    {
        QSqlDatabase pec = QSqlDatabase::addDatabase("QSQLITE", "pec");
        pec.setDatabaseName(folder + "/talma_pec.db");
        QVERIFY(pec.open());
        for (const char *t : {"especie_gado", "tipificacao_gado", "tipificacao_carcaca", "qualidade_carcaca", "idade"})
            QVERIFY(QSqlQuery(pec).exec(QString("delete from %1").arg(t)));
        QSqlDatabase mat = QSqlDatabase::addDatabase("QSQLITE", "mat");
        mat.setDatabaseName(folder + "/talma_mat.db");
        QVERIFY(mat.open());
        QVERIFY(QSqlQuery(mat).exec("delete from endereco_almoxarifado"));
    }
    QSqlDatabase::removeDatabase("pec");
    QSqlDatabase::removeDatabase("mat");
    const QString keep = QDir(out).filePath("outro-1.png"); // not a page of the set
    QFile(keep).open(QIODevice::WriteOnly);
    const Run shorter = run({"--db", folder, "--png", out});
    QVERIFY2(shorter.code == 0, qPrintable(shorter.err));
    QCOMPARE(snapshot(out).keys(), QStringList({"gabarito-1.png", "outro-1.png"}));
    QCOMPARE(QString::fromUtf8(shorter.out), QDir(out).filePath("gabarito-1.png") + "\n");
}

void TestGabaritoCli::failedRunKeepsOldSet_data()
{
    QTest::addColumn<QString>("shell");
    QTest::addColumn<QString>("blocked"); // a folder put in the place of this page before the rerun
    QTest::addColumn<QString>("message");
    // A file size limit stands in for a full disk (the signal it raises is ignored): the pages of
    // 110 to 130 kB are written, the sixth (300 kB, the addresses) is not.
    QTest::newRow("disk full at the sixth page")
        << "trap '' XFSZ; ulimit -f 400; exec \"$GABARITO\" \"$@\"" << QString() << "gabarito-6.png: ";
    QTest::newRow("a page that cannot be put in place") << QString() << "gabarito-2.png"
                                                        << "Cannot put";
}

void TestGabaritoCli::failedRunKeepsOldSet()
{
    QFETCH(QString, shell);
    QFETCH(QString, blocked);
    QFETCH(QString, message);
    const QString out = m_dir.filePath(QString("falha-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
    const Run first = run({"--db", m_db, "--png", out});
    QVERIFY2(first.code == 0, qPrintable(first.err));
    if (!blocked.isEmpty()) {
        QVERIFY(QFile::remove(QDir(out).filePath(blocked)));
        QVERIFY(QDir(out).mkdir(blocked));
    }
    const QMap<QString, QByteArray> before = snapshot(out);
    const Run again = run({"--db", m_db, "--png", out}, shell);
    QCOMPARE(again.code, 1);
    QVERIFY2(again.err.contains("gabarito: ") && again.err.contains(message), qPrintable(again.err));
    QVERIFY(again.out.isEmpty());
    QCOMPARE(snapshot(out), before); // nothing written, nothing left behind
}

// A PDF is put in place by replacing its target: a FIFO or a folder of that name is refused, and
// stays what it was.
void TestGabaritoCli::pdfRefusesSpecialFiles()
{
    const QString fifo = m_dir.filePath("fila.pdf");
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = m_dir.filePath("pasta.pdf");
    QVERIFY(QDir().mkdir(folder));
    for (const QString &target : {fifo, folder}) {
        const Run r = run({"--db", m_db, "--pdf", target});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("não é um arquivo comum"),
                 qPrintable(r.err)); // the session's language: Portuguese by default
    }
    struct stat st;
    QCOMPARE(stat(QFile::encodeName(fifo).constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
    QVERIFY(QFileInfo(folder).isDir());
}

void TestGabaritoCli::pdfToStandardOutput()
{
    QTemporaryDir cwd;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(cwd.path());
    p.start(QString(TALMA_BINARY_DIR) + "/gabarito", {"--db", m_db, "--pdf", "-"});
    QVERIFY(p.waitForFinished(300000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    const QByteArray pdf = p.readAllStandardOutput();
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    QVERIFY(QDir(cwd.path()).isEmpty()); // no file named "-"
    QProcess info;
    info.start("pdfinfo", {"-"});
    info.write(pdf);
    info.closeWriteChannel();
    QVERIFY(info.waitForFinished(60000));
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+8\\n")));
}

QTEST_GUILESS_MAIN(TestGabaritoCli)
#include "test_gabarito_cli.moc"
