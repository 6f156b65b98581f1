// The files gabarito writes: PNG pages replaced as a set (a shorter rerun leaves no old pages behind,
// a failing or killed one leaves the old set whole, and the next run clears what a killed one left),
// every output kept from replacing anything but a regular file, a full disk or a file size limit at
// the last write failing with its reason and keeping the older file, a PDF on standard output, and a
// user name too long for its place cut to it.
#include "tests/support/SmallDisk.h"
#include "tests/support/TargetFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {
struct Run {
    int code;
    QByteArray out;
    QString err;
};

// How a run is started: through a shell line (the program's path in $GABARITO), with more
// environment, under a file size limit (bytes).
struct How {
    QString shell;
    QMap<QString, QString> env;
    qint64 fileSizeLimit = -1;
};

Run run(const QStringList &args, const How &how = {})
{
    const QString gabarito = QString(TALMA_BINARY_DIR) + "/gabarito";
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("GABARITO", gabarito);
    for (auto it = how.env.cbegin(); it != how.env.cend(); ++it)
        env.insert(it.key(), it.value());
    p.setProcessEnvironment(env);
    if (how.fileSizeLimit >= 0) {
        const rlim_t limit = rlim_t(how.fileSizeLimit);
        p.setChildProcessModifier([limit] {
            const rlimit r{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &r);
        });
    }
    if (how.shell.isEmpty())
        p.start(gabarito, args);
    else
        p.start("/bin/sh", QStringList{"-c", how.shell, "sh"} + args);
    if (!p.waitForFinished(300000))
        return {-1, {}, "timed out"};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            QString::fromUtf8(p.readAllStandardError())};
}

// A run stopped at a step of its file work under a folder (StepFault): killed there, or that step failing.
How faultAt(int step, const QString &folder, bool kill)
{
    How how;
    how.env = {{"LD_PRELOAD", TALMA_STEP_FAULT},
               {"TALMA_STEP_UNDER", folder},
               {"TALMA_STEP_AT", QString::number(step)},
               {"TALMA_STEP_FAULT", kill ? "kill" : "fail"},
               // the sanitizers' runtime comes after the preloaded library
               {"ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0"}};
    return how;
}

QByteArray digest(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

// Every entry of a folder (hidden ones too) with a digest of its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QFileInfo &f :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        files.insert(f.fileName(), f.isFile() ? digest(f.filePath()) : QByteArray("other"));
    }
    return files;
}

qint64 sizeOf(const QString &path)
{
    if (QFileInfo(path).isFile())
        return QFileInfo(path).size();
    qint64 total = 0;
    for (const QFileInfo &f : QDir(path).entryInfoList(QDir::Files))
        total += (f.size() + SmallDisk::Block - 1) / SmallDisk::Block * SmallDisk::Block;
    return total;
}

qint64 largestFile(const QString &path)
{
    qint64 largest = QFileInfo(path).isFile() ? QFileInfo(path).size() : 0;
    for (const QFileInfo &f : QDir(path).entryInfoList(QDir::Files))
        largest = qMax(largest, f.size());
    return largest;
}

// A demo database with only some groups of the sheet: the confirm command's page, and the ages' page
// when asked for.
void keepFewGroups(const QString &folder, bool ages)
{
    {
        QSqlDatabase pec = QSqlDatabase::addDatabase("QSQLITE", "pec");
        pec.setDatabaseName(folder + "/talma_pec.db");
        QVERIFY(pec.open());
        QStringList tables{"especie_gado", "tipificacao_gado", "tipificacao_carcaca", "qualidade_carcaca"};
        if (!ages)
            tables << "idade";
        for (const QString &t : tables)
            QVERIFY(QSqlQuery(pec).exec(QString("delete from %1").arg(t)));
        QSqlDatabase mat = QSqlDatabase::addDatabase("QSQLITE", "mat");
        mat.setDatabaseName(folder + "/talma_mat.db");
        QVERIFY(mat.open());
        QVERIFY(QSqlQuery(mat).exec("delete from endereco_almoxarifado"));
    }
    QSqlDatabase::removeDatabase("pec");
    QSqlDatabase::removeDatabase("mat");
}

void createDemo(const QString &folder)
{
    QProcess host;
    host.start(QString(TALMA_BINARY_DIR) + "/talma-host", {"--create-demo", folder});
    QVERIFY(host.waitForFinished(300000) && host.exitCode() == 0);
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
    void everyOutputRefusesSpecialFiles_data();
    void everyOutputRefusesSpecialFiles();
    void lastWriteFailsKeepsOlderFile_data();
    void lastWriteFailsKeepsOlderFile();
    void pngSetWholeAtEveryStep_data();
    void pngSetWholeAtEveryStep();
    void pdfToStandardOutput();
    void pdfToFullStandardOutput();
    void longUserNameIsCut_data();
    void longUserNameIsCut();

private:
    QTemporaryDir m_dir;
    QString m_db;
};

void TestGabaritoCli::initTestCase()
{
    m_db = m_dir.filePath("db");
    createDemo(m_db);
}

void TestGabaritoCli::shorterRerunLeavesNoOldPages()
{
    QTemporaryDir db;
    const QString folder = db.filePath("db");
    createDemo(folder);
    const QString out = m_dir.filePath("curta");
    const Run full = run({"--db", folder, "--png", out});
    QVERIFY2(full.code == 0, qPrintable(full.err));
    QCOMPARE(snapshot(out).size(), 8);
    QStringList listed = QString::fromUtf8(full.out).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(listed.size(), 8); // the files written, not a pattern
    QCOMPARE(listed.first(), QDir(out).filePath("gabarito-1.png"));
    QCOMPARE(listed.last(), QDir(out).filePath("gabarito-8.png"));

    // only the confirm command left: one page
    keepFewGroups(folder, false);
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
    // renaming a page over it would replace it: refused before anything is written
    QTest::newRow("a folder where a page goes")
        << QString() << "gabarito-2.png"
        << "gabarito-2.png não é um arquivo comum"; // the default session: Portuguese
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
    const Run again = run({"--db", m_db, "--png", out}, How{shell, {}, -1});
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

// Every output is put in place by replacing its target: a FIFO or a device of that name is refused,
// named, and stays what it was (for the pages: one of the set's names taken by one).
void TestGabaritoCli::everyOutputRefusesSpecialFiles_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("kind");
    for (const char *option : {"pdf", "archive", "png"})
        for (const char *kind : {"fifo", "device"})
            QTest::addRow("--%s onto a %s", option, kind) << option << kind;
}

void TestGabaritoCli::everyOutputRefusesSpecialFiles()
{
    QFETCH(QString, option);
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const bool pages = option == "png";
    const QString special = pages ? dir.filePath("gabarito-3.png") : dir.filePath("alvo." + option);
    if (!MakeSpecialFile(special, kind == "fifo"))
        QSKIP("no device nodes can be made here");
    const Run r = run({"--db", m_db, "--" + option, pages ? dir.path() : special});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(special) &&
                 r.err.contains(QRegularExpression("não é um arquivo comum|is not a regular file")),
             qPrintable(r.err));
    QVERIFY(IsSpecialFile(special, kind == "fifo"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(special).fileName()}); // nothing written beside it
}

// The last write of each output fails, on a small disk filled up to just under the output's size or
// under a file size limit just under it (half a kilobyte, more than a run's output differs from
// another's): the run fails with the system's reason, naming the file, and
// the older file (the older pages) stays byte for byte, nothing left beside it.
void TestGabaritoCli::lastWriteFailsKeepsOlderFile_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("disk"); // a full disk; else a file size limit
    for (const char *option : {"pdf", "archive", "png"}) {
        QTest::addRow("--%s, full disk", option) << option << true;
        QTest::addRow("--%s, file size limit", option) << option << false;
    }
}

void TestGabaritoCli::lastWriteFailsKeepsOlderFile()
{
    QFETCH(QString, option);
    QFETCH(bool, disk);
    const bool pages = option == "png";
    // the output's size, as this run writes it (English: the reason for a full disk in Qt's words)
    const QString sample = pages ? m_dir.filePath("amostra-paginas") : m_dir.filePath("amostra." + option);
    if (!QFileInfo::exists(sample))
        QVERIFY(run({"--db", m_db, "--lang", "3", "--" + option, sample}).code == 0);

    SmallDisk small;
    if (disk && !small.IsMounted())
        QSKIP(qPrintable(small.Error()));
    QTemporaryDir plain;
    const QString folder = disk ? small.Path() : plain.path();
    const QString target = pages ? folder + "/paginas" : folder + "/gabarito." + option;
    // the older output: the sheet in Spanish
    QVERIFY(run({"--db", m_db, "--lang", "2", "--" + option, target}).code == 0);
    const QMap<QString, QByteArray> before = snapshot(folder);
    const QMap<QString, QByteArray> olderPages = pages ? snapshot(target) : QMap<QString, QByteArray>();

    How how;
    if (disk) {
        // the whole blocks before the last half kilobyte: the last block finds no room (pages: a
        // block less for each, as each may take a block less than the sample's)
        const qint64 blocks =
            (sizeOf(sample) - 512) / SmallDisk::Block - (pages ? QDir(sample).entryList(QDir::Files).size() : 0);
        small.LeaveRoom(blocks * SmallDisk::Block);
    } else // the largest file's last bytes are over the limit; the margin is wider than the few hundred
           // bytes a page's size varies by from run to run (the time of issue printed on it)
        how.fileSizeLimit = largestFile(sample) - 4096;
    const Run r = run({"--db", m_db, "--lang", "3", "--" + option, target}, how);
    QCOMPARE(r.code, 1);
    const QString reason = qt_error_string(disk ? ENOSPC : EFBIG);
    QVERIFY2(r.err.contains(reason) && r.err.contains(pages ? target + "/gabarito-" : target), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    QMap<QString, QByteArray> after = snapshot(folder);
    after.remove("enchimento-1");
    QCOMPARE(after, before);
    if (pages)
        QCOMPARE(snapshot(target), olderPages);
}

// A run of the PNG pages killed, or failing, at any step of its file work: the folder holds the old set
// or the new one, whole, never a mix of the two; a run that was not killed says which (status 0: the
// new set, 1: the old one). The next runs clear what the killed ones left, and in the end nothing is
// left beside the pages. Where the folder holds only the pages, the new set takes the old one's place
// in one step; where it holds other files too, page by page, the old pages put back when a step fails.
void TestGabaritoCli::pngSetWholeAtEveryStep_data()
{
    QTest::addColumn<bool>("otherFile"); // the folder holds a file of the user's beside the pages
    QTest::addColumn<bool>("kill");      // killed at the step; else that step fails
    QTest::newRow("only pages, killed") << false << true;
    QTest::newRow("only pages, a step fails") << false << false;
    QTest::newRow("with another file, a step fails") << true << false;
}

void TestGabaritoCli::pngSetWholeAtEveryStep()
{
    QFETCH(bool, otherFile);
    QFETCH(bool, kill);
    // the old set: two pages (ages, the confirm command); the new one: one page (the command)
    QTemporaryDir work;
    const QString twoPages = work.filePath("duas");
    const QString onePage = work.filePath("uma");
    createDemo(twoPages);
    createDemo(onePage);
    keepFewGroups(twoPages, true);
    keepFewGroups(onePage, false);
    const QString parent = work.filePath("saida");
    const QString out = parent + "/paginas";
    QVERIFY(QDir().mkpath(out));
    QVERIFY(run({"--db", twoPages, "--png", out}).code == 0);
    if (otherFile) {
        QFile other(out + "/leia-me.txt");
        QVERIFY(other.open(QIODevice::WriteOnly) && other.write("do usuário") == 11);
    }
    const QMap<QString, QByteArray> old = snapshot(out);
    QCOMPARE(old.size(), otherFile ? 3 : 2);

    // the pages and the user's file; a staging folder a failed step left is cleared by a later run
    auto visible = [&] {
        QMap<QString, QByteArray> now = snapshot(out);
        now.removeIf([](const auto &entry) { return entry.key().startsWith('.'); });
        return now;
    };
    auto isNewSet = [&](const QMap<QString, QByteArray> &now) {
        QStringList expected{"gabarito-1.png"};
        if (otherFile)
            expected << "leia-me.txt";
        return now.keys() == expected && now["gabarito-1.png"] != old["gabarito-1.png"] &&
               !QImage(out + "/gabarito-1.png").isNull();
    };
    for (int step = 1;; ++step) {
        QVERIFY2(step < 100, "the run never ends");
        const Run r = run({"--db", onePage, "--png", out}, faultAt(step, parent, kill));
        const QMap<QString, QByteArray> now = visible();
        QVERIFY2(now == old || isNewSet(now),
                 qPrintable(QString("step %1: %2").arg(step).arg(QStringList(now.keys()).join(' '))));
        if (r.code == 0)
            QVERIFY(isNewSet(now));
        else if (r.code == 1)
            QCOMPARE(now, old);
        const bool faulted = kill ? r.code == -1 : r.err.contains("StepFault");
        if (!faulted) { // every step of the run has had its turn
            QVERIFY2(r.code == 0, qPrintable(r.err));
            break;
        }
    }
    // a clean run: nothing of the killed or failed runs is left, in the folder or beside it
    QVERIFY(run({"--db", onePage, "--png", out}).code == 0);
    QCOMPARE(visible(), snapshot(out));
    QVERIFY(isNewSet(snapshot(out)));
    QCOMPARE(QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"paginas"});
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

// Standard output on a full device: the run fails with the reason, not as a success.
void TestGabaritoCli::pdfToFullStandardOutput()
{
    if (!QFileInfo::exists("/dev/full"))
        QSKIP("no /dev/full on this machine");
    const Run r =
        run({"--db", m_db, "--lang", "3", "--pdf", "-"}, How{"exec \"$GABARITO\" \"$@\" > /dev/full", {}, -1});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains("Cannot write the PDF to standard output: " + qt_error_string(ENOSPC)), qPrintable(r.err));
}

// The database user name goes in the footer of every page, in a 9 pt text that grows into the room
// beside it and then shrinks: a name too long even at the smallest size (3.5 pt) is cut to the room,
// an ellipsis marking the cut, and the sheet prints.
void TestGabaritoCli::longUserNameIsCut_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("cut");
    QTest::newRow("40 letters: whole") << 40 << false;
    QTest::newRow("517 letters: cut") << 517 << true;
    QTest::newRow("3,000 letters: cut") << 3000 << true;
}

void TestGabaritoCli::longUserNameIsCut()
{
    QFETCH(int, length);
    QFETCH(bool, cut);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("gabarito.pdf");
    const QString user = QString("CLASSIFICADOR").leftJustified(length, 'W');
    const Run r = run({"--db", m_db, "--pdf", pdf}, How{{}, {{"TALMA_DATABASE_USER_NAME", user}}, -1});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QProcess text;
    text.start("pdftotext", {"-f", "1", "-l", "1", "-raw", pdf, "-"});
    QVERIFY(text.waitForFinished(60000) && text.exitCode() == 0);
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    const QRegularExpressionMatch shown = QRegularExpression("(CLASSIFICADORW*)(…?)").match(page);
    QVERIFY2(shown.hasMatch(), qPrintable(page));
    QCOMPARE(shown.captured(2).isEmpty(), !cut);
    if (cut)
        QVERIFY(shown.captured(1).size() < 200);
    else
        QCOMPARE(shown.captured(1), user);
}

QTEST_GUILESS_MAIN(TestGabaritoCli)
#include "test_gabarito_cli.moc"
