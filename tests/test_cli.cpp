// The demo programs as a user runs them: the host, the command-line renderer and the gallery, with the
// mistakes a user can make answered by a clear message and a non-zero exit.
#include "tests/support/Programs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
using Run = ProgramRun;
// Runs a program to its end and hands back its exit code and error text. Tests that need another
// environment call RunProgram directly with a third argument.
Run run(const QString &program, const QStringList &args) { return RunProgram(program, args); }
} // namespace

// Starts the built programs as separate processes and judges them by exit code, by what they print
// and by the files they leave. initTestCase makes one demo database that the later tests share, so
// a test that must not alter it compares its bytes before and after. The failing-disk test works
// in a folder of its own instead.
class TestCli : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void mistakes_data();
    void mistakes();
    void refusals_data();
    void refusals();
    void noDisplay();
    void oneLanguagePerSession_data();
    void oneLanguagePerSession();
    void galleryListsItsForms();
    void failedDemoLeavesNothing();
    void hostBindsAndReleases();
    void pngPagesAt300Dpi();

private:
    // Content of the database file, for a before-and-after comparison.
    QByteArray databaseBytes() const;
    // Holds the databases and outputs that the tests name through it, and is deleted with the test
    // object.
    QTemporaryDir m_dir;
    // Folder of the shared demo database; the database file in it is talma.db.
    QString m_db;
};

// Qt Test calls this before the other slots and their _data functions, so m_db is already set when
// the rows are built. If the demo can't be created, the remaining tests don't run.
void TestCli::initTestCase()
{
    m_db = m_dir.filePath("db");
    QCOMPARE(run("talma-host", {"--create-demo", m_db}).code, 0);
}

// Code 1 marks a command that was understood but could not be carried out; code 2 marks a command
// line that was wrong in itself.
void TestCli::mistakes_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // No row may create this folder, since the others count on its absence.
    const QString missing = m_dir.filePath("nao-existe");
    QTest::newRow("host: missing database folder")
        << "talma-host" << QStringList{"--db", missing, "--no-template"} << 1 << "does not exist";
    // initTestCase has already filled this folder, so a second demo there must be refused and not
    // written over the first.
    QTest::newRow("host: demo over a database")
        << "talma-host" << QStringList{"--create-demo", m_db} << 1 << "já contém um banco de dados";
    // talma.db is a regular file, so no folder can be made below it, whatever rights the user
    // running the tests has.
    QTest::newRow("host: demo under a file") << "talma-host" << QStringList{"--create-demo", m_db + "/talma.db/demo"}
                                             << 1 << "Não foi possível criar a pasta";
    QTest::newRow("host: missing plug-in")
        << "talma-host" << QStringList{"--db", m_db, "--library", missing, "--no-template"} << 1
        << "Não foi possível carregar o plug-in";
    QTest::newRow("renderer: no output") << "gabarito" << QStringList{"--db", m_db} << 2
                                         << "--pdf ARQUIVO ou --png PASTA";
    QTest::newRow("renderer: both outputs") << "gabarito" << QStringList{"--db", m_db, "--pdf", "a.pdf", "--png", "d"}
                                            << 2 << "--pdf ARQUIVO ou --png PASTA";
    QTest::newRow("renderer: missing database")
        << "gabarito" << QStringList{"--db", missing, "--pdf", m_dir.filePath("x.pdf")} << 1 << "does not exist";
    // The message must at least name the output file that could not be written.
    QTest::newRow("renderer: PDF in a missing folder")
        << "gabarito" << QStringList{"--db", m_db, "--pdf", missing + "/x.pdf"} << 1 << "x.pdf";
}

void TestCli::mistakes()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    const Run r = run(program, args);
    QCOMPARE(r.code, code);
    // On a mismatch the program's whole error text is printed, which tells why it stopped.
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
}

// Mistakes on the command line: status 2 and a message, before any file is touched.
void TestCli::refusals_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // The renderer's base command line writes here. refusals() checks that the file does not
    // exist, so a run that is refused only after writing its output fails the test.
    const QString pdf = m_dir.filePath("refused.pdf");
    // Ten mistakes are common to the three programs, which makes 30 rows.
    for (const QString program : {"talma-host", "gabarito", "talma-demo"}) {
        // A command line that is complete for the program at hand, so that the words added by a
        // row are its only mistake.
        const QStringList base = program == "gabarito"     ? QStringList{"--db", m_db, "--pdf", pdf}
                                 : program == "talma-demo" ? QStringList{"--db", m_db, "--open", "F_Erro"}
                                                           : QStringList{"--db", m_db, "--no-template"};
        // The added words come after the base ones. A row that adds --odbc therefore joins a --db
        // already there, and the row with an empty --db gives that option a second time.
        const auto row = [&](const char *name, const QStringList &extra, const QString &message) {
            QTest::addRow("%s: %s", qPrintable(program), name) << program << base + extra << message;
        };
        row("company not a number", {"--company", "x"}, "--company deve ser um código de empresa");
        // Qt's text-to-double conversion accepts "nan", and every ordering comparison with it is
        // false, so this value needs a row apart from "x" and "-5".
        row("company nan", {"--company", "nan"}, "--company deve ser um código de empresa");
        row("company negative", {"--company", "-5"}, "--company deve ser um código de empresa");
        row("company zero", {"--company", "0"}, "--company deve ser um código de empresa");
        // 99 is a well-formed code, so it can be refused only against the companies in the
        // database. The space after the 1 keeps a longer code such as 10 from matching.
        row("company unknown", {"--company", "99"}, "não existe a empresa 99; o banco de dados tem: 1 ");
        row("language not a number", {"--lang", "x"}, "--lang deve ser 1 (português), 2 (espanhol) ou 3 (inglês)");
        row("language out of range", {"--lang", "4"}, "--lang deve ser 1");
        row("stray argument", {"extra"}, "argumento inesperado: extra");
        row("db and odbc", {"--odbc", "TALMA"}, "informe --db PASTA ou --odbc DSN, não os dois");
        row("empty db", {"--db", ""}, "--db precisa de um valor");
    }
    const QStringList host{"--db", m_db, "--no-template"};
    QTest::newRow("talma-host: cycles not a number")
        << "talma-host" << host + QStringList{"--cycles", "x"} << "--cycles deve ser um número inteiro";
    QTest::newRow("talma-host: cycles zero")
        << "talma-host" << host + QStringList{"--cycles", "0"} << "--cycles deve ser um número inteiro";
    QTest::newRow("talma-host: empty demo folder")
        << "talma-host" << QStringList{"--create-demo", ""} << "--create-demo precisa de um valor";
    QTest::newRow("gabarito: empty png folder")
        << "gabarito" << QStringList{"--db", m_db, "--png", ""} << "--png precisa de um valor";
    QTest::newRow("gabarito: empty pdf") << "gabarito" << QStringList{"--db", m_db, "--pdf", ""}
                                         << "--pdf precisa de um valor";
    // The target exists and is the database itself; the byte comparison in refusals() would show
    // an overwrite.
    QTest::newRow("gabarito: pdf over the database file")
        << "gabarito" << QStringList{"--db", m_db, "--pdf", m_db + "/talma.db"}
        << "fica dentro da pasta do banco de dados";
    // With nao-existe absent, the system can't follow this path, yet with the ".." worked out it
    // is db/novo/x.pdf, inside the database folder. The novo folder doesn't exist either, so the
    // check can't depend on finding it.
    QTest::newRow("gabarito: pdf inside the database folder by a detour")
        << "gabarito" << QStringList{"--db", m_db, "--pdf", m_dir.filePath("nao-existe/../db/novo/x.pdf")}
        << "fica dentro da pasta do banco de dados";
    // The message must go on to list the forms there are, beginning with F_PesquisaGlobal.
    QTest::newRow("talma-demo: unknown form") << "talma-demo" << QStringList{"--db", m_db, "--open", "F_Nada"}
                                              << "não há formulário \"F_Nada\" na galeria; há: F_PesquisaGlobal, ";
    QTest::newRow("talma-demo: empty form")
        << "talma-demo" << QStringList{"--db", m_db, "--open", ""} << "--open precisa de um valor";
    // The database folder itself counts as inside, not just folders below it.
    QTest::newRow("gabarito: png pages inside the database folder")
        << "gabarito" << QStringList{"--db", m_db, "--png", m_db} << "fica dentro da pasta do banco de dados";
}

void TestCli::refusals()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    // Read anew for each row, so a change is pinned on the row that made it.
    const QByteArray before = databaseBytes();
    const Run r = run(program, args);
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(m_dir.filePath("refused.pdf")));
    QCOMPARE(databaseBytes(), before);
}

// Without a display the host would open its modal template where nobody can see it: it refuses and
// points at the renderer, yet still does what needs no window.
void TestCli::noDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The first two name a display server. The third could select a platform such as offscreen,
    // which works without one and would hide the case under test.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    const Run refused = RunProgram("talma-host", {"--db", m_db}, env);
    QCOMPARE(refused.code, 2);
    QVERIFY2(refused.err.contains("sem tela") && refused.err.contains("gabarito"), qPrintable(refused.err));
    const Run gallery = RunProgram("talma-demo", {"--db", m_db}, env);
    QCOMPARE(gallery.code, 2);
    QVERIFY2(gallery.err.contains("sem tela") && gallery.err.contains("QT_QPA_PLATFORM"), qPrintable(gallery.err));
    // The same environment, now with --no-template: no window is wanted, so the missing display
    // must not matter.
    const Run bound = RunProgram("talma-host", {"--db", m_db, "--no-template"}, env);
    QVERIFY2(bound.code == 0, qPrintable(bound.err));
    const Run rendered = RunProgram("gabarito", {"--db", m_db, "--pdf", m_dir.filePath("headless.pdf")}, env);
    QVERIFY2(rendered.code == 0, qPrintable(rendered.err));
}

// Each program speaks the session's language (--lang), its own messages and Qt's (the parser's help).
void TestCli::oneLanguagePerSession_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message"); // on standard error, or standard output for --help
    // No row gives --db, so the language and the form of the company code must be judged before a
    // database is needed.
    for (const QString program : {"talma-host", "gabarito", "talma-demo"}) {
        // the renderer first asks for its output
        const QStringList output =
            program == "gabarito" ? QStringList{"--pdf", m_dir.filePath("lang.pdf")} : QStringList{};
        const auto row = [&](const char *name, const QStringList &args, int code, const QString &message) {
            QTest::addRow("%s: %s", qPrintable(program), name) << program << output + args << code << message;
        };
        row("Portuguese by default", {"--company", "x"}, 2, "--company deve ser um código de empresa");
        row("Portuguese", {"--company", "x", "--lang", "1"}, 2, "--company deve ser um código de empresa");
        // The language follows the mistake on the command line and still rules its message, so it
        // has to be known before the company is judged. This row also covers the "--lang=2"
        // spelling.
        row("Spanish", {"--company", "x", "--lang=2"}, 2, "--company debe ser un código de empresa");
        row("English", {"--lang", "3", "--company", "x"}, 2, "--company must be a company code");
        // English comes first and Spanish last; the Spanish message is expected.
        row("the last language given", {"--lang", "3", "--company", "x", "--lang", "2"}, 2, "--company debe ser");
        row("help in Portuguese, Qt's line too", {"--help", "--lang", "1"}, 0,
            "Mostra a ajuda nas opções da linha de comando.");
        row("help in Spanish", {"--help", "--lang", "2"}, 0, "Empresa de la sesión.");
        row("help in English", {"--help", "--lang", "3"}, 0, "Displays help on commandline options.");
    }
}

void TestCli::oneLanguagePerSession()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    QProcess p;
    p.setProcessEnvironment(OffscreenEnvironment());
    p.start(QString(TALMA_BINARY_DIR) + "/" + program, args);
    QVERIFY(p.waitForFinished(300000));
    // Help arrives on standard output and mistakes on standard error; joined, one check serves
    // both kinds of row.
    const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    QCOMPARE(p.exitCode(), code);
    QVERIFY2(out.contains(message), qPrintable(out));
}

// The gallery names its forms without a database or a display.
void TestCli::galleryListsItsForms()
{
    QProcess p;
    p.setProcessEnvironment(OffscreenEnvironment());
    p.start(QString(TALMA_BINARY_DIR) + "/talma-demo", {"--list", "--lang", "3"});
    QVERIFY(p.waitForFinished(300000));
    QCOMPARE(p.exitCode(), 0);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // The space after "F_Erro" keeps a longer form name with the same beginning from matching. The
    // last text is a description, in English because of --lang 3.
    for (const char *line : {"F_PesquisaGlobal5Report", "F_Erro ", "F_ProcessarContabilizacaoInconsistencia",
                             "A report form and its exports"})
        QVERIFY2(out.contains(line), qPrintable(out));
}

// A disk that fills half way through --create-demo (writes past a few kilobytes fail, as they fail on
// a full disk, for root too) leaves no folder behind, and the retry then builds a working demo.
void TestCli::failedDemoLeavesNothing()
{
    // A parent folder of its own, so that its listing shows exactly what the failed run left.
    QTemporaryDir parent;
    const QString target = parent.filePath("demo");
    QProcess full;
    full.setProcessEnvironment(OffscreenEnvironment());
    // The limit is 64 blocks of 512 bytes, 32 KiB a file. Going past it normally kills the process
    // by SIGXFSZ; with the signal ignored, which exec passes on, the write returns an error
    // instead. exec also makes the exit code the program's own, and the two paths travel as $0 and
    // $1, so they need no quoting.
    full.start("/bin/sh", {"-c", "trap '' XFSZ; ulimit -f 64; exec \"$0\" --create-demo \"$1\"",
                           QString(TALMA_BINARY_DIR) + "/talma-host", target});
    QVERIFY(full.waitForFinished(300000));
    QVERIFY2(full.exitCode() == 1, full.readAllStandardError().constData());
    // Hidden and System are listed too, so a dot-named working folder left behind would also be
    // noticed.
    QCOMPARE(QDir(parent.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList());

    // The same path as the failed run, this time without the limit.
    QCOMPARE(run("talma-host", {"--create-demo", target}).code, 0);
    const Run bound = run("talma-host", {"--db", target, "--no-template"});
    QVERIFY2(bound.code == 0, qPrintable(bound.err));
    QCOMPARE(QDir(parent.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"demo"});
}

// Gives an empty array if the file can't be opened.
QByteArray TestCli::databaseBytes() const
{
    QFile f(m_db + "/talma.db");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestCli::hostBindsAndReleases()
{
    // Company 2 and Spanish differ from the defaults, so binding is tried with values that had to
    // be passed along.
    const Run r = run("talma-host", {"--db", m_db, "--no-template", "--lang", "2", "--company", "2"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
}

void TestCli::pngPagesAt300Dpi()
{
    // Outside the database folder, where the renderer refuses to write, and not created by the
    // test.
    const QString out = m_dir.filePath("png");
    const Run r = run("gabarito", {"--db", m_db, "--png", out});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const QStringList pages = QDir(out).entryList({"gabarito-*.png"}, QDir::Files);
    // The number of pages follows from the demo data, so a change to that data may change it.
    QCOMPARE(pages.size(), 8);
    const QImage first(QDir(out).filePath("gabarito-1.png"));
    // 210 mm / 25.4 * 300 = 2480.3 and 297 mm / 25.4 * 300 = 3507.9, rounded to whole pixels.
    QCOMPARE(first.size(), QSize(2480, 3508)); // A4 at 300 dpi
}

// No application object is made: the programs under test have their own, and waiting on a QProcess
// or reading an image needs none.
QTEST_APPLESS_MAIN(TestCli)
#include "test_cli.moc"
