// One language a session, in every message a user sees: our own texts come from one catalogue
// (translations/), which holds each text of the code in Portuguese, Spanish and English; the library
// installs it for the session's language at DBSync, switches it at the next DBSync and removes it at
// LibExit; a failure of each area reads in the session's language, the system's own reason after our
// sentence as the system words it.
#include "forms/SpreadsheetExport.h"
#include "library/Library.h"
#include "platform/Exceptions.h"
#include "platform/Settings.h"
#include "platform/app/LangDispatcher.h"
#include "platform/app/Localizer.h"
#include "platform/report/Code39.h"
#include "platform/report/CupsJob.h"
#include "platform/report/PageGenerator.h"
#include "platform/report/PrintDialog.h"
#include "platform/report/ReportArchive.h"
#include "search/SearchCondition.h"
#include "tests/support/DemoDb.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Programs.h"
#include "tests/support/ReportFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QXmlStreamReader>
#include <functional>
#include <optional>

namespace {

const QStringList CatalogueFiles = {"classificacao_pt_BR.ts", "classificacao_es.ts", "classificacao_en.ts"};

// The %1..%9 a text carries, each once, in order: a translation must carry the same (a lost %2
// would drop the system's reason from the message).
QStringList placeholders(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%[1-9]"));
    QStringList found;
    for (auto m = marker.globalMatch(text); m.hasNext();)
        found << m.next().captured();
    found.sort();
    found.removeDuplicates();
    return found;
}

// What is wrong with the catalogue files in folder: entries without a translation (texts of the code
// the catalogue lacks), entries the code no longer has, translations whose placeholders differ.
QStringList catalogueFaults(const QString &folder)
{
    QStringList faults;
    for (const QString &name : CatalogueFiles) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {name + ": cannot be read"};
        QXmlStreamReader xml(&file);
        QString context, source, translation, type;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("translation")) {
                type = xml.attributes().value(QLatin1String("type")).toString();
                translation = xml.readElementText();
            } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
                const QString entry = QStringLiteral("%1: %2 \"%3\"").arg(name, context, source);
                if (type == QLatin1String("unfinished"))
                    faults << entry + " has no translation";
                else if (type == QLatin1String("vanished") || type == QLatin1String("obsolete"))
                    faults << entry + " is no longer in the code";
                else if (placeholders(translation) != placeholders(source))
                    faults << entry + QStringLiteral(" is translated with %1, not %2")
                                          .arg(placeholders(translation).join(' '), placeholders(source).join(' '));
            }
        }
        if (xml.hasError())
            faults << name + ": " + xml.errorString();
    }
    return faults;
}

// The reason the system gives for what a check is about to meet: ours must follow it unchanged.
QString openFailure(const QString &path, QIODevice::OpenMode mode)
{
    QSaveFile saved(path);
    QFile read(path);
    QIODevice &device = mode & QIODevice::WriteOnly ? static_cast<QIODevice &>(saved) : read;
    return device.open(mode) ? QString() : device.errorString();
}

} // namespace

class TestLanguages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void catalogueIsComplete_data();
    void catalogueIsComplete();
    void failuresSpeakTheSession_data();
    void failuresSpeakTheSession();
    void programsSpeakTheirLanguage_data();
    void programsSpeakTheirLanguage();
    void printDialogSpeaksTheSession_data();
    void printDialogSpeaksTheSession();
    void catalogueFollowsTheSession();

private:
    // The session bound to the library with a language, as a host binds it.
    void bind(int language);
    QString failure(const QString &area);

    std::optional<DemoDb> m_demo;
    std::optional<LoadedLibrary> m_library;
    QTemporaryDir m_dir;
};

void TestLanguages::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // no print server listens there: a print job fails at once with the library's reason
    qputenv("CUPS_SERVER", QFile::encodeName(m_dir.filePath("no-print-server.sock")));
    m_demo.emplace();
    m_library.emplace();
}

void TestLanguages::cleanupTestCase()
{
    m_library.reset();
    m_demo.reset();
}

void TestLanguages::bind(int language)
{
    m_demo->HandOver({{QStringLiteral("LANGUAGE"), language}});
    Library_DBSync(m_demo->Handle());
}

// lupdate over the sources into copies of the three catalogue files (translations/update.sh with a
// folder), then no entry unfinished, none the code lost, no placeholder lost. The repository's files
// are never rewritten. The other rows show the check sees each fault.
void TestLanguages::catalogueIsComplete_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("expected");
    const QString lacks = QStringLiteral("%1: TestLanguages \"A sentence nobody translated\" has no translation");
    const QString lost = QStringLiteral("%1: TestLanguages \"A sentence the code lost\" is no longer in the code");
    QTest::newRow("as the code stands") << QString() << QStringList();
    QTest::newRow("a text of the code the catalogue lacks")
        << "new text"
        << QStringList{lacks.arg(CatalogueFiles[0]), lacks.arg(CatalogueFiles[1]), lacks.arg(CatalogueFiles[2])};
    QTest::newRow("a text the code no longer has")
        << "lost text"
        << QStringList{lost.arg(CatalogueFiles[0]), lost.arg(CatalogueFiles[1]), lost.arg(CatalogueFiles[2])};
    QTest::newRow("a translation without the system's reason")
        << "lost reason"
        << QStringList{"classificacao_es.ts: OutputFile \"Cannot write %1: %2\" is translated with %1, not %1 %2"};
}

void TestLanguages::catalogueIsComplete()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, expected);
    QTemporaryDir copies;
    QVERIFY(copies.isValid());
    const QDir source(QStringLiteral(TALMA_SOURCE_DIR "/translations"));
    for (const QString &name : CatalogueFiles)
        QVERIFY(QFile::copy(source.filePath(name), copies.filePath(name)));
    QStringList extra;
    if (fault == "new text") {
        extra << copies.filePath("extra.cpp");
        WriteFileBytes(extra[0], "#include <QCoreApplication>\n"
                                 "QString said() { return QCoreApplication::translate(\"TestLanguages\", "
                                 "\"A sentence nobody translated\"); }\n");
    } else if (fault == "lost text") {
        for (const QString &name : CatalogueFiles) {
            QByteArray ts = FileBytes(copies.filePath(name));
            ts.replace("</TS>", "<context><name>TestLanguages</name><message><source>A sentence the code lost</source>"
                                "<translation>x</translation></message></context></TS>");
            WriteFileBytes(copies.filePath(name), ts);
        }
    } else if (fault == "lost reason") {
        QByteArray ts = FileBytes(copies.filePath("classificacao_es.ts"));
        const QByteArray whole = "<translation>No se pudo escribir %1: %2</translation>";
        QVERIFY(ts.contains(whole));
        ts.replace(ts.indexOf(whole), whole.size(), "<translation>No se pudo escribir %1</translation>");
        WriteFileBytes(copies.filePath("classificacao_es.ts"), ts);
    }
    QProcess update;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LUPDATE", TALMA_LUPDATE);
    update.setProcessEnvironment(env);
    update.start("sh", QStringList{QStringLiteral(TALMA_SOURCE_DIR "/translations/update.sh"), copies.path()} + extra);
    QVERIFY(update.waitForFinished(60000));
    QVERIFY2(update.exitCode() == 0, update.readAllStandardError().constData());
    const QStringList found = catalogueFaults(copies.path());
    QVERIFY2(found == expected,
             qPrintable("the catalogue (translations/update.sh refreshes it):\n" + found.join('\n')));
}

// A representative failure of each area, in each session language ({file} and {reason} stand for
// the file named and the system's own reason).
void TestLanguages::failuresSpeakTheSession_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("expected");
    struct Area {
        const char *name;
        const char *pt;
        const char *es;
        const char *en;
    };
    const Area areas[] = {
        {"damaged archive", "O arquivo de relatório {file} está danificado: ele está truncado",
         "El archivo de informe {file} está dañado: está truncado",
         "The report archive {file} is damaged: it is cut short"},
        {"missing archive", "Não foi possível abrir o arquivo de relatório {file}: {reason}",
         "No se pudo abrir el archivo de informe {file}: {reason}", "Cannot open the report archive {file}: {reason}"},
        {"PDF into a missing folder", "Não foi possível gravar {file}: {reason}",
         "No se pudo escribir {file}: {reason}", "Cannot write {file}: {reason}"},
        {"workbook into a missing folder", "A pasta {file} não existe.", "La carpeta {file} no existe.",
         "The folder {file} does not exist."},
        {"character Code 39 lacks", "O Code 39 não codifica o caractere '#' do texto \"xF5#1\"",
         "Code 39 no codifica el carácter '#' del texto \"xF5#1\"",
         "Code 39 cannot encode the character '#' of the text \"xF5#1\""},
        {"malformed settings line",
         "Arquivo de configuração {file}, linha 2: não é uma linha chave=valor; a linha é ignorada.",
         "Archivo de configuración {file}, línea 2: no es una línea clave=valor; la línea se ignora.",
         "Settings file {file}, line 2: not a line key=value; the line is ignored."},
        {"translation file not UTF-8", "Arquivo de tradução {file}, linha 2: não é texto UTF-8",
         "Archivo de traducción {file}, línea 2: no es texto UTF-8", "Translation file {file}, line 2: not UTF-8 text"},
        {"refused search value", "Informe um número para pesquisar a coluna ID_ESPECIE (por exemplo 1.000,50).",
         "Indique un número para buscar en la columna ID_ESPECIE (por ejemplo 1.000,50).",
         "Enter a number to search the column ID_ESPECIE (for example 1,000.50)."},
        {"print server unreachable", "Não foi possível contatar o servidor de impressão {file}: {reason}",
         "No se pudo contactar con el servidor de impresión {file}: {reason}",
         "The print server {file} could not be reached: {reason}"},
    };
    for (const Area &a : areas) {
        QTest::addRow("%s, Portuguese", a.name) << a.name << 1 << QString::fromUtf8(a.pt);
        QTest::addRow("%s, Spanish", a.name) << a.name << 2 << QString::fromUtf8(a.es);
        QTest::addRow("%s, English", a.name) << a.name << 3 << QString::fromUtf8(a.en);
    }
}

// Provokes the area's failure; {file} and {reason} in the message stand for what it names.
QString TestLanguages::failure(const QString &area)
{
    QTemporaryDir dir;
    const auto message = [](const std::function<void()> &run) {
        try {
            run();
        } catch (const Exception &e) {
            return e.Message();
        }
        return QStringLiteral("(no failure)");
    };
    const auto named = [](QString text, const QString &file, const QString &reason = {}) {
        text.replace(file, "{file}");
        if (!reason.isEmpty() && text.endsWith(": " + reason))
            text.replace(text.size() - reason.size(), reason.size(), "{reason}");
        return text;
    };
    if (area == "damaged archive") {
        const QString file = dir.filePath("gabarito.raf");
        // the header of a report archive, and nothing after it
        WriteFileBytes(file, QByteArray("\x89RAF\r\n\x1a\n\x02\x00\x00\x00", 12));
        return named(message([&] { ArchivedReport archive(file); }), file);
    }
    if (area == "missing archive") {
        const QString file = dir.filePath("none.raf");
        return named(message([&] { ArchivedReport archive(file); }), file, openFailure(file, QIODevice::ReadOnly));
    }
    if (area == "PDF into a missing folder") {
        const QString file = dir.filePath("none/gabarito.pdf");
        CodeSheet::Sheet sheet(3);
        sheet.report.DeviceType = QStringLiteral("PDFFile");
        sheet.report.TextFileName = file;
        return named(message([&] { sheet.report.Print(); }), file, openFailure(file, QIODevice::WriteOnly));
    }
    if (area == "workbook into a missing folder") {
        MemoryData data({QStringLiteral("CREATE TABLE t (codigo INTEGER)")});
        TQuery *query = data.Query(QStringLiteral("SELECT codigo FROM t"));
        return named(message([&] { SpreadsheetExport::WriteTyped(*query, dir.filePath("none/relatorio.xlsx")); }),
                     dir.filePath("none"));
    }
    if (area == "character Code 39 lacks")
        return message([] { Code39::Normalize(QStringLiteral("xF5#1")); });
    if (area == "malformed settings line") {
        const QString file = dir.filePath("talma.ini");
        WriteFileBytes(file, "[database]\nuser_name\n");
        QStringList warnings;
        static QStringList *caught;
        caught = &warnings;
        qputenv("TALMA_CONFIG", QFile::encodeName(file));
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) { *caught << m; });
        Settings::Value(QStringLiteral("database/user_name"));
        qInstallMessageHandler(previous);
        qunsetenv("TALMA_CONFIG");
        return warnings.size() == 1 ? named(warnings[0], file) : warnings.join('\n');
    }
    if (area == "translation file not UTF-8") {
        const QString file = dir.filePath("traducaodevexpress.ini");
        WriteFileBytes(file, "[Spanish]\nsdxNoData=<Sin dat\xf3s>\n"); // Latin-1
        return named(message([&] { TcxLocalizer().LoadFromFile(file); }), file);
    }
    if (area == "refused search value")
        return message([] {
            SearchCondition::Condition(QStringLiteral("ID_ESPECIE"), TFieldType::Integer, QStringLiteral("="),
                                       QStringLiteral("búfalo"), SearchCondition::TLetterCase::AsTyped,
                                       SqlDialect::Sqlite, TsiLangDispatcher::SessionLocale());
        });
    if (area == "print server unreachable") {
        CodeSheet::Sheet sheet(1);
        PageGenerator run(sheet.report);
        const QString text = message([&] { CupsJob::Print(run, {}); });
        // libcups words its reason in the machine's language: it stays as libcups gives it
        static const QRegularExpression reason(QStringLiteral(": .+$"));
        return named(QString(text).replace(reason, QStringLiteral(": {reason}")),
                     m_dir.filePath("no-print-server.sock"));
    }
    return "unknown area " + area;
}

void TestLanguages::failuresSpeakTheSession()
{
    QFETCH(QString, area);
    QFETCH(int, language);
    QFETCH(QString, expected);
    bind(language);
    QCOMPARE(failure(area), expected);
}

// The programs speak their --lang: a damaged archive printed again by gabarito (no database, no
// DBSync: the program's own catalogue), and a usage error of talma-host.
void TestLanguages::programsSpeakTheirLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("usage");
    QTest::newRow("Portuguese") << "1"
                                << "O arquivo de relatório {file} está danificado: ele está truncado"
                                << "--cycles deve ser um número inteiro a partir de 1, não \"0\"";
    QTest::newRow("Spanish") << "2"
                             << "El archivo de informe {file} está dañado: está truncado"
                             << "--cycles debe ser un número entero desde 1, no \"0\"";
    QTest::newRow("English") << "3"
                             << "The report archive {file} is damaged: it is cut short"
                             << "--cycles must be a whole number from 1, not \"0\"";
}

void TestLanguages::programsSpeakTheirLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, archive);
    QFETCH(QString, usage);
    QTemporaryDir dir;
    const QString file = dir.filePath("gabarito.raf");
    WriteFileBytes(file, QByteArray("\x89RAF\r\n\x1a\n\x02\x00\x00\x00", 12));
    const ProgramRun printed =
        RunProgram("gabarito", {"--lang", language, "--from-archive", file, "--pdf", dir.filePath("gabarito.pdf")});
    QCOMPARE(printed.code, 1);
    // its last line: Qt may warn of the session's environment first
    QCOMPARE(printed.err.trimmed().section('\n', -1), "gabarito: " + QString(archive).replace("{file}", file));
    const ProgramRun host = RunProgram("talma-host", {"--lang", language, "--cycles", "0"});
    QCOMPARE(host.code, 2);
    QCOMPARE(host.err.trimmed().section('\n', -1), "talma-host: " + usage);
}

// Our archive tab in Qt's print dialog, as the user sees it: its title, its choice and its field's
// label in the session's language (grabbed into screenshots/ for a look).
void TestLanguages::printDialogSpeaksTheSession_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Portuguese") << 1 << QStringList{"Arquivo", "Imprimir em arquivo de relatório", "Arquivo:"};
    QTest::newRow("Spanish") << 2 << QStringList{"Archivo", "Imprimir en archivo de informe", "Archivo:"};
    QTest::newRow("English") << 3 << QStringList{"Archive", "Print to a report archive", "Archive:"};
}

void TestLanguages::printDialogSpeaksTheSession()
{
    QFETCH(int, language);
    QFETCH(QStringList, expected);
    bind(language);
    QStringList shown;
    QTimer::singleShot(0, this, [&] {
        QVERIFY(QTest::qWaitFor([] { return qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()); }));
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        auto *box = dialog->findChild<QCheckBox *>("ArchiveChosen");
        auto *page = dialog->findChild<QWidget *>("ArchiveTab");
        for (auto *tabs : dialog->findChildren<QTabWidget *>())
            if (const int index = tabs->indexOf(page); index >= 0) {
                tabs->setCurrentIndex(index);
                shown << tabs->tabText(index);
            }
        shown << (box ? box->text() : QString());
        if (auto *form = page ? qobject_cast<QFormLayout *>(page->layout()) : nullptr)
            if (auto *label = qobject_cast<QLabel *>(form->labelForField(page->findChild<QLineEdit *>("ArchiveFile"))))
                shown << label->text();
        for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
            if (b->text().startsWith("&Options"))
                b->click(); // the option tabs show (Qt's own texts are not installed here)
        QDir().mkpath(TALMA_BINARY_DIR "/screenshots");
        dialog->grab().save(QStringLiteral(TALMA_BINARY_DIR "/screenshots/print-dialog-archive-%1.png").arg(language));
        dialog->reject();
    });
    QPrinter printer(QPrinter::HighResolution);
    QVERIFY(!PrintDialog::Execute(printer, nullptr));
    QCOMPARE(shown, expected);
}

// A host's own translations (here one that answers for its context "Host") stay installed and
// answering throughout; the library's catalogue comes with DBSync, changes with the next DBSync and
// goes with LibExit.
void TestLanguages::catalogueFollowsTheSession()
{
    class HostTexts : public QTranslator {
    public:
        bool isEmpty() const override { return false; }
        QString translate(const char *context, const char *source, const char *, int) const override
        {
            return qstrcmp(context, "Host") == 0 ? QStringLiteral("host: ") + QString::fromUtf8(source) : QString();
        }
    } host;
    QVERIFY(QCoreApplication::installTranslator(&host));
    m_library.reset(); // unloaded: no session, no catalogue
    m_library.emplace();
    // a text of ours written in Portuguese, and one written in English
    const auto tab = [] { return QCoreApplication::translate("PrintDialog", "Arquivo"); };
    const auto cannotWrite = [] { return QCoreApplication::translate("OutputFile", "Cannot write %1: %2"); };
    const auto hosts = [] { return QCoreApplication::translate("Host", "Arquivo"); };
    QCOMPARE(tab(), QStringLiteral("Arquivo"));
    QCOMPARE(cannotWrite(), QStringLiteral("Cannot write %1: %2"));
    bind(3);
    QCOMPARE(tab(), QStringLiteral("Archive"));
    QCOMPARE(cannotWrite(), QStringLiteral("Cannot write %1: %2"));
    QCOMPARE(hosts(), QStringLiteral("host: Arquivo"));
    bind(2); // a second DBSync with another language
    QCOMPARE(tab(), QStringLiteral("Archivo"));
    QCOMPARE(cannotWrite(), QStringLiteral("No se pudo escribir %1: %2"));
    m_demo->HandOver({{QStringLiteral("LANGUAGE"), QStringLiteral("x")}}); // not a number: Portuguese
    Library_DBSync(m_demo->Handle());
    QCOMPARE(tab(), QStringLiteral("Arquivo"));
    QCOMPARE(cannotWrite(), QStringLiteral("Não foi possível gravar %1: %2"));
    bind(3);
    Library_LibExit();
    QCOMPARE(tab(), QStringLiteral("Arquivo"));
    QCOMPARE(cannotWrite(), QStringLiteral("Cannot write %1: %2"));
    QCOMPARE(hosts(), QStringLiteral("host: Arquivo"));
    QCoreApplication::removeTranslator(&host);
}

QTEST_MAIN(TestLanguages)
#include "test_languages.moc"
