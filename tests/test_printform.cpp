// The print form: click guard, languages, Enter, the spreadsheet exports read back (and what a full
// disk, a special file or a kill leaves of them: the older file, whole), the PDF export and the
// preview window's lifetime.
#include "forms/C_Print_Form5.h"
#include "forms/NumEdit.h"
#include "forms/SpreadsheetOpener.h"
#include "forms/U_Preview.h"
#include "library/Library.h"
#include "library/U_Datamodule_Library.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "platform/app/Application.h"
#include "platform/app/Dialogs.h"
#include "platform/db/ForwardWalk.h"
#include "platform/db/TQuery.h"
#include "platform/report/PrintDialog.h"
#include "platform/report/TppViewer.h"
#include "platform/xlsx/XlsxWorkbook.h"
#include "tests/support/DemoDb.h"
#include "tests/support/MessageLog.h"
#include "tests/support/Modal.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TargetFiles.h"
#include "tests/support/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cerrno>
#include <sys/stat.h>

namespace {

// An executable shell script at path running body.
bool writeScript(const QString &path, const QString &body)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(("#!/bin/sh\n" + body + "\n").toUtf8());
    f.close();
    return f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// A report form whose handlers count, click again from inside, or fail.
class CountingForm : public TF_Print_Form5 {
public:
    CountingForm()
        : TF_Print_Form5(nullptr, ClickBindings{&TF_Print_Form5::B_VisualizaClick, &TF_Print_Form5::B_VisualizaClick})
    {
    }
    int runs = 0;
    bool clickAgain = false;
    bool fail = false;
    QObject *lastSender = nullptr;
    void B_VisualizaClick(QObject *sender) override
    {
        TF_Print_Form5::B_VisualizaClick(sender);
        ++runs;
        lastSender = sender;
        if (clickAgain) {
            B_Visualiza->click(); // arrives while this click's work runs
            B_Imprime->click();
        }
        if (fail)
            throw Exception("falhou");
    }
};

// Runs one of the two spreadsheet exports into path as a user does, agreeing to replace a file that
// is there; returns the failure's cause (the second line of exportar_excel2's message, what
// exportar_excel throws), empty when the export succeeded.
QString exportTo(bool typed, TQuery &query, const QString &path)
{
    TF_Print_Form5 form;
    MessageLog log;
    log.answers = {Dialogs::Yes}; // replace the file, if asked
    log.answer = Dialogs::No;     // do not open the workbook
    if (typed) {
        form.exportar_excel2(query, path);
        const QStringList lines = log.Texts().last().split("\r\n");
        return lines[0].startsWith("Erro ao Gerar Arquivo!") ? lines.value(1) : QString();
    }
    try {
        form.exportar_excel(query, path, 0);
    } catch (const std::exception &e) {
        return ExceptionMessage(e);
    }
    return QString();
}

// A query of many rows, a workbook of a hundred kilobytes or so.
void openManyRows(TQuery &query)
{
    query.SQL().Add("with recursive n(i) as (select 1 union all select i + 1 from n where i < 6000) "
                    "select i, 'linha ' || i texto, i * 0.5 valor from n");
    query.Open();
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestPrintForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void foundation();
    void buttonsTakeNoFocus();
    void escapeCloses_data();
    void escapeCloses();
    void guardDropsSecondClick();
    void guardReleasedAfterFailure();
    void languages_data();
    void languages();
    void enterMovesOrKeeps();
    void excel2WritesTypedCells();
    void asksBeforeOverwriting_data();
    void asksBeforeOverwriting();
    void excel2FailureNamesCause_data();
    void excel2FailureNamesCause();
    void excel2CutsLongTexts_data();
    void excel2CutsLongTexts();
    void excel2FileMode_data();
    void excel2FileMode();
    void excel2KeepsNoRows();
    void forwardWalk_data();
    void forwardWalk();
    void forwardWalkFailureClosesQuery();
    void excelGuessesNumbersAndDates();
    void exportsKeepValueTypes_data();
    void exportsKeepValueTypes();
    void exportsCarcassesReadBack_data();
    void exportsCarcassesReadBack();
    void emptyQueryWritesASoundWorkbook_data();
    void emptyQueryWritesASoundWorkbook();
    void exportsKeepOlderFileOnFullDisk_data();
    void exportsKeepOlderFileOnFullDisk();
    void exportsRefuseSpecialFiles_data();
    void exportsRefuseSpecialFiles();
    void exportKilledLeavesOlderFile_data();
    void exportKilledLeavesOlderFile();
    void openSpreadsheet_data();
    void openSpreadsheet();
    void launchVerdict_data();
    void launchVerdict();
    void failingLauncherWarns();
    void officeUrl_data();
    void officeUrl();
    void pdfExport_data();
    void pdfExport();
    void badFolderFails_data();
    void badFolderFails();
    void pdfFailureMidwayLeavesNoPartFile();
    void printAfterPdfExportAsks_data();
    void printAfterPdfExportAsks();
    void previewShowsAndReleases();
    void previewReleasedWhenExecuteFails();

private:
    void openExportQuery(TQuery &q);
    // Writes the export query's workbook into the folder, the message boxes answered by the caller's
    // log (Yes opens it); returns its path.
    QString exportThenOpen(const QTemporaryDir &folder);
    std::unique_ptr<LoadedLibrary> m_lib;
    std::unique_ptr<DemoDb> m_demo;
    QList<QString> m_errors;
};

void TestPrintForm::init()
{
    m_lib = std::make_unique<LoadedLibrary>();
    m_demo = std::make_unique<DemoDb>();
    Library_DBSync(m_demo->Handle());
    m_errors.clear();
    Application->SetOnException([this](QObject *, const std::exception &e) { m_errors << ExceptionMessage(e); });
    SetFormatLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_demo->Exec("create table talma.export_teste (nome VARCHAR2(40), valor NUMBER, qtd INTEGER, data DATE, "
                 "texto_num VARCHAR2(20), texto_data VARCHAR2(20))");
    m_demo->Exec(
        "insert into talma.export_teste values ('Boi Gordo', 12.5, 3, '2020-12-25 00:00:00', '12,5', '25/12/2020')");
    m_demo->Exec("insert into talma.export_teste values (NULL, NULL, NULL, NULL, 'abc', NULL)");
}

void TestPrintForm::cleanup()
{
    m_lib.reset();
    m_demo.reset();
    SpreadsheetOpener::SetAttempts({}, {});
}

QString TestPrintForm::exportThenOpen(const QTemporaryDir &folder)
{
    const QString target = folder.filePath("abrir.xlsx");
    TQuery q;
    openExportQuery(q);
    TF_Print_Form5 form;
    form.exportar_excel2(q, target);
    return target;
}

void TestPrintForm::openExportQuery(TQuery &q)
{
    q.SQL().Add(
        "select nome, valor, qtd, data, texto_num, texto_data from talma.export_teste order by nome desc nulls last");
    q.Open();
}

// The print form is a form of the library like the others: key preview, the tool bar of speed
// buttons with their pictures, laid out without gaps where buttons are hidden.
void TestPrintForm::foundation()
{
    TF_Print_Form5 form;
    QVERIFY(qobject_cast<TForm *>(&form));
    QVERIFY(form.KeyPreview());
    QStringList order;
    for (QWidget *w : form.ToolBar1->Controls())
        order << w->objectName();
    QCOMPARE(order, QStringList({"B_Visualiza", "B_Imprime", "B_Exportar", "B_Envia", "B_Sair", "ToolButton1"}));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QStringList visible;
    int next = 0;
    for (QWidget *w : form.ToolBar1->Controls()) {
        if (auto *b = qobject_cast<TSpeedButton *>(w)) {
            // 65 x 26, wider only when the caption needs it
            QCOMPARE(b->height(), 26);
            const int caption = b->fontMetrics().horizontalAdvance(b->text().remove('&'));
            QVERIFY2(b->width() == 65 || (b->width() > 65 && b->width() < caption + 30), qPrintable(b->objectName()));
            QVERIFY2(b->width() >= caption + 4, qPrintable(b->objectName()));
            QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        }
        if (w->isVisible()) {
            visible << w->objectName();
            QCOMPARE(w->x(), next); // side by side, no gap where a button is hidden
            next += w->width();
        }
    }
    QCOMPARE(visible, QStringList({"B_Visualiza", "B_Imprime", "B_Sair", "ToolButton1"}));
    QCOMPARE(form.Panel_ToolBar->geometry(), QRect(0, 0, 481, 37));
}

// Buttons never take the focus: Space on a freshly shown form opens nothing, while Alt+V does.
void TestPrintForm::buttonsTakeNoFocus()
{
    CountingForm form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(!qobject_cast<QAbstractButton *>(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_Space);
    QCOMPARE(form.runs, 0);
    QTest::keyClick(&form, Qt::Key_V, Qt::AltModifier);
    QTRY_COMPARE(form.runs, 1);
}

void TestPrintForm::escapeCloses_data()
{
    QTest::addColumn<bool>("withEdit");
    QTest::newRow("from an edit") << true;
    QTest::newRow("a form of buttons only") << false;
}

void TestPrintForm::escapeCloses()
{
    QFETCH(bool, withEdit);
    TF_Print_Form5 form;
    auto *edit = withEdit ? new QLineEdit(&form) : nullptr;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    if (edit)
        edit->setFocus();
    QTest::keyClick(edit ? static_cast<QWidget *>(edit) : &form, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
}

void TestPrintForm::guardDropsSecondClick()
{
    CountingForm form;
    form.clickAgain = true;
    form.B_Visualiza->click();
    QCOMPARE(form.runs, 1);
    QVERIFY(m_errors.isEmpty()); // dropped without a message
    QVERIFY(!form.BotaoClicado);
    form.clickAgain = false;
    form.B_Imprime->click(); // bound to the same handler, told apart by the sender
    QCOMPARE(form.runs, 2);
    QCOMPARE(form.lastSender, form.B_Imprime);
}

void TestPrintForm::guardReleasedAfterFailure()
{
    CountingForm form;
    form.fail = true;
    form.B_Visualiza->click();
    QCOMPARE(m_errors, QList<QString>({"falhou"}));
    QVERIFY(!form.BotaoClicado);
    form.fail = false;
    form.B_Visualiza->click();
    QCOMPARE(form.runs, 2);
}

void TestPrintForm::languages_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("texts"); // caption, Visualiza, Sair, Visualiza hint, Sair hint
    QTest::newRow("Portuguese") << 1
                                << QStringList{"Relatorio", "&Visualiza", "&Sair", "Exibir o relatório em vídeo",
                                               "Fechar a janela"};
    QTest::newRow("Spanish") << 2
                             << QStringList{"Reporte", "&Ver", "&Salir", "Vea el informe en video",
                                            "Cierre la ventana"};
    QTest::newRow("English") << 3
                             << QStringList{"Report", "&View", "E&xit", "View the report on video", "Close the window"};
    QTest::newRow("unknown keeps") << 9
                                   << QStringList{"Relatorio", "&Visualiza", "&Sair", "Exibir o relatório em vídeo",
                                                  "Fechar a janela"};
}

void TestPrintForm::languages()
{
    QFETCH(int, language);
    QFETCH(QStringList, texts);
    TF_Print_Form5 form;
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(language);
    QCOMPARE(QStringList({form.windowTitle(), form.B_Visualiza->text(), form.B_Sair->text(),
                          form.B_Visualiza->toolTip(), form.B_Sair->toolTip()}),
             texts);
    // a form created while the language is active starts in it
    TF_Print_Form5 later;
    QCOMPARE(later.B_Visualiza->text(), texts[1]);
    MessageLog log;
    form.MessageDlg("x", int(Dialogs::Icon::Warning), Dialogs::Yes | Dialogs::No);
    QCOMPARE(log.shown[0].title, language == 2 ? QString("Advertencia") : QString("Warning"));
    QCOMPARE(log.shown[0].buttonTexts.value(Dialogs::Yes), language == 2 ? QString("&Sí") : QString("&Yes"));
}

void TestPrintForm::enterMovesOrKeeps()
{
    TF_Print_Form5 form;
    auto *edit = new QLineEdit(&form);
    auto *memo = new QPlainTextEdit(&form);
    auto *after = new QLineEdit(&form);
    QWidget::setTabOrder(edit, memo);
    QWidget::setTabOrder(memo, after);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), QString());
    QCOMPARE(form.focusWidget(), memo);
    QTest::keyClicks(memo, "a");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "b");
    QCOMPARE(memo->toPlainText(), QString("a\nb"));
    QCOMPARE(form.focusWidget(), memo);
}

void TestPrintForm::excel2WritesTypedCells()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("saida.xlsx");
    TQuery q;
    openExportQuery(q);
    TF_Print_Form5 form;
    MessageLog log;
    log.answer = Dialogs::No;
    form.exportar_excel2(q, path);
    QCOMPARE(log.shown.size(), 1);
    QCOMPARE(log.shown[0].title, QString(".:: Processo Concluído ::."));
    QCOMPARE(log.shown[0].text, QString("Exportação concluída! \r\nDeseja visualizar a planilha?"));
    XlsxReader book(path);
    QCOMPARE(book.SheetNames(), QStringList({"Relatório", "Sheet2"}));
    const auto cells = book.Cells(1);
    QCOMPARE(cells["A1"].value, QString("nome"));
    QCOMPARE(cells["F1"].value, QString("texto_data"));
    QCOMPARE(cells["A2"].value, QString("Boi Gordo"));
    QCOMPARE(cells["B2"].type, QString("n"));
    QCOMPARE(cells["B2"].value.toDouble(), 12.5);
    QCOMPARE(cells["C2"].value.toDouble(), 3.0);
    QCOMPARE(cells["D2"].value.toDouble(), 44190.0); // 25/12/2020 as a date-time
    QVERIFY(cells["D2"].style > 0);
    QCOMPARE(cells["E2"].value, QString("12,5")); // text by field type
    QCOMPARE(cells["F2"].value, QString("25/12/2020"));
    // nulls: 0 for numbers and dates, nothing for text
    QVERIFY(!cells.contains("A3"));
    QCOMPARE(cells["B3"].value.toDouble(), 0.0);
    QCOMPARE(cells["C3"].value.toDouble(), 0.0);
    QCOMPARE(cells["D3"].value.toDouble(), 0.0);
    QVERIFY(book.Cells(2).isEmpty());
}

void TestPrintForm::asksBeforeOverwriting_data()
{
    QTest::addColumn<bool>("typed");   // exportar_excel2, else exportar_excel of two columns
    QTest::addColumn<int>("answer");   // to "replace the file?"
    QTest::addColumn<int>("columns");  // written in each row
    QTest::addColumn<QString>("done"); // the message once replaced
    const QString typedDone = "Exportação concluída! \r\nDeseja visualizar a planilha?";
    const QString guessedDone = "Relatório exportado com sucesso";
    QTest::newRow("exportar_excel2: No keeps the file") << true << int(Dialogs::No) << 6 << typedDone;
    QTest::newRow("exportar_excel2: Yes replaces it") << true << int(Dialogs::Yes) << 6 << typedDone;
    QTest::newRow("exportar_excel: No keeps the file") << false << int(Dialogs::No) << 2 << guessedDone;
    QTest::newRow("exportar_excel: Yes replaces it") << false << int(Dialogs::Yes) << 2 << guessedDone;
}

// An export over an existing file asks first; No leaves the user's file byte for byte.
void TestPrintForm::asksBeforeOverwriting()
{
    QFETCH(bool, typed);
    QFETCH(int, answer);
    QFETCH(int, columns);
    QFETCH(QString, done);
    QTemporaryDir dir;
    const QString path = dir.filePath("planilha do usuário.xlsx");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("a user's workbook");
    old.close();
    TQuery q;
    openExportQuery(q);
    TF_Print_Form5 form;
    MessageLog log;
    log.answers = {answer};
    log.answer = Dialogs::No; // do not open the workbook
    if (typed)
        form.exportar_excel2(q, path);
    else
        form.exportar_excel(q, path, 2);
    QCOMPARE(log.shown[0].text, QString("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"));
    QCOMPARE(log.shown[0].icon, Dialogs::Icon::Warning);
    QCOMPARE(log.shown[0].buttons, Dialogs::Yes | Dialogs::No);
    if (answer == Dialogs::No) {
        QCOMPARE(log.shown.size(), 1);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("a user's workbook"));
    } else {
        QCOMPARE(log.Texts().mid(1), QStringList({done}));
        const auto cells = XlsxReader(path).Cells(1);
        QCOMPARE(cells["A2"].value, QString("Boi Gordo")); // under the header
        QVERIFY(cells.contains(XlsxWorkbook::CellName(1, columns - 1)));
        QVERIFY(!cells.contains(XlsxWorkbook::CellName(1, columns)));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"planilha do usuário.xlsx"}));
}

void TestPrintForm::excel2FailureNamesCause_data()
{
    QTest::addColumn<QString>("target"); // under the test's folder; see below for the special ones
    QTest::addColumn<bool>("existing");  // a user's file is there, and the user agreed to replace it
    QTest::addColumn<QString>("cause");  // the second line of the message
    QTest::newRow("missing folder") << "nao/existe/saida.xlsx" << false << "^A pasta .*/nao/existe não existe\\.$";
    QTest::newRow("read-only folder")
        << "<read-only>/saida.xlsx" << false
        << "^(Não foi possível criar o arquivo .*saida\\.xlsx: .+|.*/arquivo não é uma pasta\\.)$";
    QTest::newRow("under a regular file") << "<under file>/saida.xlsx" << false << "^.*/arquivo não é uma pasta\\.$";
    QTest::newRow("name too long") << QString(300, QChar('n')) + ".xlsx" << false
                                   << "^Não foi possível criar o arquivo .*nnnn\\.xlsx: .+$";
    QTest::newRow("query fails at row 50,000") << "saida.xlsx" << false << "^integer overflow$";
    QTest::newRow("query fails over a user's file") << "saida.xlsx" << true << "^integer overflow$";
}

// Each failure keeps the message users know and adds its cause on a second line; nothing is left
// behind, and a file that was there stays byte for byte.
void TestPrintForm::excel2FailureNamesCause()
{
    QFETCH(QString, target);
    QFETCH(bool, existing);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    target.replace("<read-only>", ReadOnlyFolder(dir)).replace("<under file>", FolderUnderFile(dir));
    const QString path = target.startsWith('/') ? target : dir.filePath(target);
    if (existing) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    TQuery q;
    if (QTest::currentDataTag() == QByteArray("query fails at row 50,000") || existing) {
        // SQLite fails at run time on abs() of the smallest integer
        q.SQL().Add("with recursive n(i) as (select 1 union all select i + 1 from n where i < 60000) "
                    "select i, case when i = 50000 then abs(-9223372036854775808) else i end v from n");
        q.Open();
    } else {
        openExportQuery(q);
    }
    TF_Print_Form5 form;
    MessageLog log; // Yes: replace the user's file
    form.exportar_excel2(q, path);
    const QStringList texts = log.Texts();
    QCOMPARE(texts.size(), existing ? 2 : 1);
    const QStringList lines = texts.last().split("\r\n");
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0],
             QString("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice."));
    QVERIFY2(QRegularExpression(cause).match(lines[1]).hasMatch(), qPrintable(lines[1]));
    QCOMPARE(log.shown.last().icon, Dialogs::Icon::Information);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
    if (existing) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }
    QVERIFY(m_errors.isEmpty()); // it goes no further
}

void TestPrintForm::excel2CutsLongTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kept"); // UTF-16 units in the cell
    QTest::newRow("40,000 letters") << QString(40000, QChar('x')) << 32767;
    QTest::newRow("exactly 32,767") << QString(32767, QChar('y')) << 32767;
    // a character outside the basic plane at the limit is not split in half
    QTest::newRow("astral character at the limit")
        << QString(32766, QChar('z')) + QString::fromUtf8("😀") + "fim" << 32766;
}

void TestPrintForm::excel2CutsLongTexts()
{
    QFETCH(QString, text);
    QFETCH(int, kept);
    m_demo->Exec("create table talma.texto_longo (id INTEGER, texto VARCHAR2(4000))");
    m_demo->Exec("insert into talma.texto_longo values (1, 'curto')");
    m_demo->Exec("insert into talma.texto_longo values (2, ?)", {text});
    QTemporaryDir dir;
    const QString path = dir.filePath("longo.xlsx");
    TQuery q;
    q.SQL().Add("select id, texto from talma.texto_longo order by id");
    q.Open();
    TF_Print_Form5 form;
    MessageLog log;
    log.answer = Dialogs::No;
    form.exportar_excel2(q, path);
    QStringList expected;
    if (kept < text.size())
        expected << "O texto da célula B3 passava de 32.767 caracteres, o máximo de uma célula: foram gravados os "
                    "primeiros 32.767.";
    expected << "Exportação concluída! \r\nDeseja visualizar a planilha?";
    QCOMPARE(log.Texts(), expected);
    if (kept < text.size())
        QCOMPARE(log.shown[0].icon, Dialogs::Icon::Warning);
    const auto cells = XlsxReader(path).Cells(1);
    QCOMPARE(cells["B2"].value, QString("curto"));
    QCOMPARE(cells["B3"].value, text.left(kept));
}

void TestPrintForm::excel2FileMode_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("existingMode"); // -1: no file there
    QTest::addColumn<int>("mode");
    QTest::newRow("new file, umask 022") << 022 << -1 << 0644;
    QTest::newRow("new file, umask 027") << 027 << -1 << 0640;
    QTest::newRow("replaces a 0664 file") << 022 << 0664 << 0664;
    QTest::newRow("replaces a 0600 file") << 002 << 0600 << 0600;
}

// Colleagues open the workbook as they open any file made in that folder.
void TestPrintForm::excel2FileMode()
{
    QFETCH(int, mask);
    QFETCH(int, existingMode);
    QFETCH(int, mode);
    QTemporaryDir dir;
    const QString path = dir.filePath("modo.xlsx");
    const QByteArray native = QFile::encodeName(path);
    if (existingMode >= 0) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        QCOMPARE(::chmod(native.constData(), mode_t(existingMode)), 0);
    }
    const mode_t previous = ::umask(mode_t(mask));
    TQuery q;
    openExportQuery(q);
    TF_Print_Form5 form;
    MessageLog log;
    log.answers = {Dialogs::Yes};
    log.answer = Dialogs::No;
    form.exportar_excel2(q, path);
    ::umask(previous);
    struct stat info {};
    QCOMPARE(::stat(native.constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 07777), mode);
    QCOMPARE(XlsxReader(path).SheetNames().size(), 2);
}

// The export reads the query forward and keeps none of the rows it read: afterwards the query holds
// what it held after opening.
void TestPrintForm::excel2KeepsNoRows()
{
    TQuery q;
    q.SQL().Add("with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) select i, 'linha ' || "
                "i t from n");
    q.Open();
    const int fetched = q.FetchedRows();
    TF_Print_Form5 form;
    MessageLog log;
    log.answer = Dialogs::No;
    QTemporaryDir dir;
    form.exportar_excel2(q, dir.filePath("linhas.xlsx"));
    QCOMPARE(q.FetchedRows(), fetched);
    QVERIFY(q.Active());
    QCOMPARE(q.RecNo(), 0);
    const auto cells = XlsxReader(dir.filePath("linhas.xlsx")).Cells(1);
    QCOMPARE(cells["B3001"].value, QString("linha 3000"));
    QVERIFY(!cells.contains("A3002"));
}

void TestPrintForm::forwardWalk_data()
{
    QTest::addColumn<int>("prefetched"); // rows the query had read before the walk
    QTest::newRow("just opened") << 0;
    QTest::newRow("a grid read 40 rows") << 40;
    QTest::newRow("all read") << 500;
}

void TestPrintForm::forwardWalk()
{
    QFETCH(int, prefetched);
    TQuery q;
    q.SQL().Add("with recursive n(i) as (select 1 union all select i + 1 from n where i < 500) select i from n");
    q.Open();
    q.FetchMore(prefetched);
    const int cached = q.FetchedRows();
    int scrolls = 0;
    connect(&q, &TQuery::scrolled, this, [&] { ++scrolls; });
    QList<int> seen;
    int mostCached = 0;
    ForwardWalk::Run(q, [&] {
        seen << q.Fields(0).AsInteger();
        mostCached = qMax(mostCached, q.FetchedRows());
    });
    QList<int> all;
    for (int i = 1; i <= 500; ++i)
        all << i;
    QCOMPARE(seen, all);
    QVERIFY2(mostCached <= cached + 1, qPrintable(QString::number(mostCached)));
    QVERIFY(q.Active());
    if (cached < 500) { // opened again: at its first row, the result read anew
        QCOMPARE(q.RecNo(), 0);
        QCOMPARE(q.RecordCount(), 500);
    } else {
        QVERIFY(q.Eof());
    }
    QVERIFY(scrolls < 5); // views did not follow the walk row by row
}

void TestPrintForm::forwardWalkFailureClosesQuery()
{
    TQuery q;
    q.SQL().Add("with recursive n(i) as (select 1 union all select i + 1 from n where i < 500) "
                "select case when i = 300 then abs(-9223372036854775808) else i end from n");
    q.Open();
    int visited = 0;
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, ForwardWalk::Run(q, [&] { ++visited; }));
    QCOMPARE(visited, 299);
    QVERIFY(!q.Active());
}

void TestPrintForm::excelGuessesNumbersAndDates()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("guess.xlsx");
    TQuery q;
    openExportQuery(q);
    TF_Print_Form5 form;
    MessageLog log;
    form.exportar_excel(q, path, 0);
    QCOMPARE(log.shown.size(), 1);
    QCOMPARE(log.shown[0].text, QString("Relatório exportado com sucesso"));
    XlsxReader book(path);
    QCOMPARE(book.SheetNames().size(), 1);
    const auto cells = book.Cells(1);
    QCOMPARE(cells["E1"].value, QString("texto_num"));
    QCOMPARE(cells["E2"].type, QString("n"));
    QCOMPARE(cells["E2"].value.toDouble(), 12.5);
    QCOMPARE(cells["F2"].type, QString("n"));
    QCOMPARE(cells["F2"].value.toDouble(), 44190.0);
    QCOMPARE(cells["E3"].value, QString("abc"));
    QCOMPARE(cells["A2"].value, QString("Boi Gordo"));
    // widths: header length + 3, value length + 10 when longer (the file adds the cell padding)
    const auto widths = book.ColumnWidths(1);
    QCOMPARE(qFloor(widths.value("A")), QString("Boi Gordo").size() + 10);
    QCOMPARE(qFloor(widths.value("E")), QString("texto_num").size() + 3);
}

// Both exports, written to a file and read back: one cell per value.
static QHash<QString, XlsxCell> exported(TQuery &q, bool guessed, const QString &path)
{
    TF_Print_Form5 form;
    MessageLog log;
    log.answer = Dialogs::No;
    if (guessed)
        form.exportar_excel(q, path, 0);
    else
        form.exportar_excel2(q, path);
    return XlsxReader(path).Cells(1);
}

// A cell as the tables below expect it: "n:<number>" or "t:<text>".
static QString cellText(const XlsxCell &cell)
{
    return cell.type == QLatin1String("n") ? QStringLiteral("n:") + cell.value : QStringLiteral("t:") + cell.value;
}

void TestPrintForm::exportsKeepValueTypes_data()
{
    QTest::addColumn<QString>("column");      // declared type of the one column
    QTest::addColumn<QStringList>("values");  // SQL literals, one row each
    QTest::addColumn<QStringList>("guessed"); // exportar_excel's cells
    QTest::addColumn<QStringList>("typed");   // exportar_excel2's cells
    // under the Brazilian locale a fraction is no longer text beside whole numbers of its column
    QTest::newRow("fractions") << "NUMBER" << QStringList{"12.5", "3", "-0.25"}
                               << QStringList{"n:12.5", "n:3", "n:-0.25"} << QStringList{"n:12.5", "n:3", "n:-0.25"};
    QTest::newRow("whole beyond 2^53") << "INTEGER" << QStringList{"9007199254740993", "-9007199254740995", "7"}
                                       << QStringList{"t:9007199254740993", "t:-9007199254740995", "n:7"}
                                       << QStringList{"t:9007199254740993", "t:-9007199254740995", "n:7"};
    QTest::newRow("not finite in text") << "VARCHAR2(20)" << QStringList{"'nan'", "'inf'", "'-Infinity'"}
                                        << QStringList{"t:nan", "t:inf", "t:-Infinity"}
                                        << QStringList{"t:nan", "t:inf", "t:-Infinity"};
    QTest::newRow("numbers in text") << "VARCHAR2(20)" << QStringList{"'7,25'", "'1.234,5'", "'1e999'"}
                                     << QStringList{"n:7.25", "t:1.234,5", "t:1e999"}
                                     << QStringList{"t:7,25", "t:1.234,5", "t:1e999"};
    // 4 November 2018 began at 01:00 in Sao Paulo: its 00:30 stays 00:30
    QTest::newRow("date-times") << "DATE"
                                << QStringList{"'2018-11-04 00:30:00'", "'2018-11-04'", "'2024-05-17 06:45:10'"}
                                << QStringList{"n:43408.0208333333", "n:43408", "n:45429.2813657407"}
                                << QStringList{"n:43408.0208333333", "n:43408", "n:45429.2813657407"};
}

// Numbers stay numbers, exactly or as their digits; text that is no finite number under the
// locale's rules stays text; no cell is unreadable.
void TestPrintForm::exportsKeepValueTypes()
{
    QFETCH(QString, column);
    QFETCH(QStringList, values);
    QFETCH(QStringList, guessed);
    QFETCH(QStringList, typed);
    m_demo->Exec(QStringLiteral("create table talma.valor_teste (n INTEGER, v %1)").arg(column));
    for (int i = 0; i < values.size(); ++i)
        m_demo->Exec(QStringLiteral("insert into talma.valor_teste values (%1, %2)").arg(i).arg(values[i]));
    QTemporaryDir dir;
    for (const bool guess : {true, false}) {
        TQuery q;
        q.SQL().Add("select v from talma.valor_teste order by n");
        q.Open();
        const auto cells = exported(q, guess, dir.filePath(guess ? "guessed.xlsx" : "typed.xlsx"));
        const QStringList &expected = guess ? guessed : typed;
        for (int i = 0; i < expected.size(); ++i) {
            QString cell = cellText(cells.value(QStringLiteral("A%1").arg(i + 2)));
            if (cell.startsWith("n:") && expected[i].contains('.')) // a date-time's fraction, to 10 places
                cell = "n:" + QString::number(cell.mid(2).toDouble(), 'f', 10).remove(QRegularExpression("0+$"));
            QCOMPARE(cell, expected[i]);
        }
    }
}

void TestPrintForm::exportsCarcassesReadBack_data()
{
    QTest::addColumn<bool>("guessed");
    QTest::newRow("exportar_excel") << true;
    QTest::newRow("exportar_excel2") << false;
}

// Every value of the demo carcasses comes back from the workbook as the row holds it: numbers as
// numbers, slaughter dates as the same day, text as text (or, guessed, as the number it reads as).
void TestPrintForm::exportsCarcassesReadBack()
{
    QFETCH(bool, guessed);
    QTemporaryDir dir;
    TQuery q;
    q.SQL().Add("select * from talma_pec.carcaca order by id_carcaca");
    q.Open();
    const auto cells = exported(q, guessed, dir.filePath("carcacas.xlsx"));
    q.First();
    int checked = 0;
    QVERIFY(q.FieldCount() <= 26);
    for (int row = 2; !q.Eof(); ++row, q.Next()) {
        for (int i = 0; i < q.FieldCount(); ++i, ++checked) {
            const TField &f = q.Fields(i);
            const QString ref = QChar('A' + i) + QString::number(row);
            const XlsxCell cell = cells.value(ref);
            const QString where = f.FieldName() + QStringLiteral(" row ") + QString::number(row);
            bool textNumber = false;
            const double asNumber = FormatSettings().ToFloat(f.AsString(), &textNumber);
            if (f.IsNull()) {
                // exportar_excel2 writes 0 for a null number or date
                QVERIFY2(cells.contains(ref) == (!guessed && f.DataType() != TFieldType::String), qPrintable(where));
            } else if (f.DataType() == TFieldType::DateTime) {
                QCOMPARE(cell.type, QString("n"));
                QCOMPARE(cell.value.toDouble(), DateTime::ToDays(f.AsDateTime()));
                QCOMPARE(f.AsDateTime().date(), QDate(2024, 5, 17));
            } else if (f.DataType() == TFieldType::Float || f.DataType() == TFieldType::Integer) {
                QVERIFY2(cell.type == "n", qPrintable(where));
                QCOMPARE(cell.value.toDouble(), f.AsFloat());
            } else if (guessed && textNumber) {
                QVERIFY2(cell.type == "n", qPrintable(where));
                QCOMPARE(cell.value.toDouble(), asNumber);
            } else {
                QVERIFY2(cell.type != "n", qPrintable(where));
                QCOMPARE(cell.value, f.AsString());
            }
        }
    }
    QVERIFY(checked > 50);
}

void TestPrintForm::emptyQueryWritesASoundWorkbook_data()
{
    QTest::addColumn<bool>("guessed"); // exportar_excel, else exportar_excel2
    QTest::addColumn<QStringList>("sheets");
    QTest::addColumn<QStringList>("header");
    QTest::newRow("exportar_excel: no header") << true << QStringList({"Sheet1"}) << QStringList();
    QTest::newRow("exportar_excel2: the header")
        << false << QStringList({"Relatório", "Sheet2"}) << QStringList({"nome", "valor"});
}

// An export of no rows is a workbook a spreadsheet opens (the reader refuses a broken one), not an
// empty or half-written file.
void TestPrintForm::emptyQueryWritesASoundWorkbook()
{
    QFETCH(bool, guessed);
    QFETCH(QStringList, header);
    QTemporaryDir dir;
    const QString path = dir.filePath("vazio.xlsx");
    TQuery q;
    q.SQL().Add("select nome, valor from talma.export_teste where 1 = 0");
    q.Open();
    TF_Print_Form5 form;
    MessageLog log;
    log.answer = Dialogs::No;
    if (guessed)
        form.exportar_excel(q, path, 0);
    else
        form.exportar_excel2(q, path);
    QCOMPARE(log.Texts(), QStringList({guessed ? "Relatório exportado com sucesso"
                                               : "Exportação concluída! \r\nDeseja visualizar a planilha?"}));
    XlsxReader book(path);
    QTEST(book.SheetNames(), "sheets");
    const auto cells = book.Cells(1);
    QCOMPARE(cells.size(), header.size());
    for (int i = 0; i < header.size(); ++i)
        QCOMPARE(cells[XlsxWorkbook::CellName(0, i)].value, header[i]);
    for (int sheet = 2; sheet <= book.SheetNames().size(); ++sheet)
        QVERIFY(book.Cells(sheet).isEmpty());
}

// A disk with room for the workbook but its last block: the export fails, naming the file and the
// system's reason, and the user's older file stays byte for byte, nothing left beside it.
void TestPrintForm::exportsKeepOlderFileOnFullDisk_data()
{
    QTest::addColumn<bool>("typed");
    QTest::newRow("exportar_excel2") << true;
    QTest::newRow("exportar_excel") << false;
}

void TestPrintForm::exportsKeepOlderFileOnFullDisk()
{
    QFETCH(bool, typed);
    SmallDisk disk;
    if (!disk.IsMounted())
        QSKIP(qPrintable(disk.Error()));
    TQuery q;
    openManyRows(q);
    QTemporaryDir scratch; // the workbook's size, written where there is room
    QCOMPARE(exportTo(typed, q, scratch.filePath("amostra.xlsx")), QString());
    const qint64 size = QFileInfo(scratch.filePath("amostra.xlsx")).size();
    const QString path = disk.FilePath("planilha.xlsx");
    const QByteArray older("a planilha da semana passada");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(older) == older.size());
    }
    disk.LeaveRoom((size - 512) / SmallDisk::Block * SmallDisk::Block); // no room for the last block
    const QString cause = exportTo(typed, q, path);
    QCOMPARE(cause, QString("Não foi possível gravar o arquivo %1: %2").arg(path, qt_error_string(ENOSPC)));
    QCOMPARE(bytesOf(path), older);
    QCOMPARE(entries(disk.Path()), QStringList({"enchimento-1", "planilha.xlsx"}));
}

// A FIFO or a device under the workbook's name is refused, and stays what it was.
void TestPrintForm::exportsRefuseSpecialFiles_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addColumn<bool>("fifo");
    QTest::newRow("exportar_excel2 onto a FIFO") << true << true;
    QTest::newRow("exportar_excel2 onto a device") << true << false;
    QTest::newRow("exportar_excel onto a FIFO") << false << true;
    QTest::newRow("exportar_excel onto a device") << false << false;
}

void TestPrintForm::exportsRefuseSpecialFiles()
{
    QFETCH(bool, typed);
    QFETCH(bool, fifo);
    QTemporaryDir dir;
    const QString path = dir.filePath("planilha.xlsx");
    if (!MakeSpecialFile(path, fifo))
        QSKIP("no device nodes can be made here");
    TQuery q;
    openExportQuery(q);
    QCOMPARE(exportTo(typed, q, path), QString("%1 não é um arquivo comum; ele fica como está.").arg(path));
    QVERIFY(IsSpecialFile(path, fifo));
    QCOMPARE(entries(dir.path()), QStringList{"planilha.xlsx"});
}

// An export killed at any step of its file work (test-export-host, stopped by StepFault): nothing
// under the workbook's name but the older file, byte for byte (or nothing, where there was none); the
// run that is not killed writes the workbook. Beside it, nothing but what one step may leave: a kill
// between the two calls that replace an older file (link the written file under a temporary name,
// rename that over the target) leaves the complete workbook under the temporary name.
void TestPrintForm::exportKilledLeavesOlderFile_data()
{
    QTest::addColumn<QString>("exportName");
    QTest::addColumn<bool>("older");
    QTest::newRow("exportar_excel2, a new file") << "typed" << false;
    QTest::newRow("exportar_excel, over an older file") << "guessed" << true;
}

void TestPrintForm::exportKilledLeavesOlderFile()
{
    QFETCH(QString, exportName);
    QFETCH(bool, older);
    QTemporaryDir dir;
    const QString path = dir.filePath("planilha.xlsx");
    const QByteArray olderBytes("a planilha da semana passada");
    if (older) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(olderBytes) == olderBytes.size());
    }
    const QRegularExpression temporary("^planilha\\.xlsx\\.[A-Za-z0-9]{6}$");
    auto besideTarget = [&] {
        QStringList others = entries(dir.path());
        others.removeOne("planilha.xlsx");
        return others;
    };
    for (int step = 1;; ++step) {
        QVERIFY2(step < 100, "the export never ends");
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("LD_PRELOAD", TALMA_STEP_FAULT);
        env.insert("TALMA_STEP_UNDER", dir.path());
        env.insert("TALMA_STEP_AT", QString::number(step));
        env.insert("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0");
        host.setProcessEnvironment(env);
        host.start(TALMA_EXPORT_HOST, {exportName, m_demo->Folder(), path, "6000"});
        QVERIFY(host.waitForFinished(300000));
        if (host.exitStatus() == QProcess::NormalExit) { // every step has had its turn
            QVERIFY2(host.exitCode() == 0, host.readAllStandardError().constData());
            QCOMPARE(XlsxReader(path).Cells(1).value("B6001").value, QString("linha 6000"));
            break;
        }
        QCOMPARE(QFile::exists(path), older);
        if (older)
            QCOMPARE(bytesOf(path), olderBytes);
        for (const QString &other : besideTarget()) {
            QVERIFY2(older && temporary.match(other).hasMatch(), qPrintable(other));
            QCOMPARE(XlsxReader(dir.filePath(other)).Cells(1).value("B6001").value, QString("linha 6000"));
            QVERIFY(QFile::remove(dir.filePath(other)));
        }
    }
    QVERIFY(besideTarget().isEmpty());
}

void TestPrintForm::openSpreadsheet_data()
{
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<bool>("office");
    QTest::addColumn<int>("officeTries");
    QTest::addColumn<int>("warnings");
    QTest::newRow("desktop opens it") << true << false << 0 << 0;
    QTest::newRow("office second") << false << true << 1 << 0;
    QTest::newRow("neither") << false << false << 1 << 1;
}

void TestPrintForm::openSpreadsheet()
{
    QFETCH(bool, desktop);
    QFETCH(bool, office);
    QFETCH(int, officeTries);
    QFETCH(int, warnings);
    QStringList opened;
    int tries = 0;
    SpreadsheetOpener::SetAttempts(
        [&](const QString &p) {
            opened << p;
            return desktop;
        },
        [&](const QString &) {
            ++tries;
            return office;
        });
    QTemporaryDir dir;
    MessageLog log; // answers Yes: open the workbook
    const QString written = exportThenOpen(dir);
    QCOMPARE(opened, QStringList({written}));
    QCOMPARE(tries, officeTries);
    QCOMPARE(int(log.shown.size()), 1 + warnings);
    if (warnings) {
        QCOMPARE(log.shown[1].title, QString(".:: Advertência ::."));
        QCOMPARE(log.shown[1].text, QString("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique "
                                            "se algum destes softwares estão instalado!"));
    }
}

void TestPrintForm::launchVerdict_data()
{
    QTest::addColumn<QString>("script"); // the program's body; empty: no such program
    QTest::addColumn<bool>("started");
    QTest::newRow("a launcher without a program for the file") << "echo 'no method available' >&2; exit 3" << false;
    QTest::newRow("a program that cannot start") << "exec /nao/existe \"$@\"" << false;
    QTest::newRow("no such program") << "" << false;
    QTest::newRow("a launcher that hands the file over") << "exit 0" << true;
    QTest::newRow("a program that keeps running") << "sleep 5" << true;
}

// What a launcher says decides, not merely that it started; one still running has the file.
void TestPrintForm::launchVerdict()
{
    QFETCH(QString, script);
    QFETCH(bool, started);
    QTemporaryDir dir;
    const QString program = dir.filePath("abre");
    if (!script.isEmpty())
        QVERIFY(writeScript(program, script));
    QCOMPARE(SpreadsheetOpener::Launch(program, {dir.filePath("planilha.xlsx")}), started);
}

// The desktop's launcher and LibreOffice both start and fail at once: the user is told.
void TestPrintForm::failingLauncherWarns()
{
    QTemporaryDir bin;
    for (const char *name : {"xdg-open", "libreoffice", "soffice"})
        QVERIFY(writeScript(bin.filePath(name), "exit 4"));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ":" + path);
    QTemporaryDir dir;
    MessageLog log; // answers Yes: open the workbook
    exportThenOpen(dir);
    qputenv("PATH", path);
    QCOMPARE(log.Texts().size(), 2);
    QCOMPARE(log.shown[1].title, QString(".:: Advertência ::."));
}

void TestPrintForm::officeUrl_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("url");
    QTest::newRow("backslashes") << "C:\\Dados\\Relatório.xlsx"
                                 << "file:///C:/Dados/Relatório.xlsx";
    QTest::newRow("unix path") << "/tmp/a.xlsx"
                               << "file:////tmp/a.xlsx";
}

void TestPrintForm::officeUrl()
{
    QFETCH(QString, path);
    QFETCH(QString, url);
    QCOMPARE(SpreadsheetOpener::OfficeUrl(path), url);
}

void TestPrintForm::pdfExport_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("new file") << false << int(Dialogs::No) << true;
    QTest::newRow("existing, keep it") << true << int(Dialogs::No) << false;
    QTest::newRow("existing, replace it") << true << int(Dialogs::Yes) << true;
}

void TestPrintForm::pdfExport()
{
    QFETCH(bool, exists);
    QFETCH(int, answer);
    QFETCH(bool, written);
    QTemporaryDir dir;
    const QString path = dir.filePath("relatorio.pdf");
    if (exists) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    CodeSheet::Sheet sheet(3);
    sheet.report.DeviceType = "Screen";
    TF_Print_Form5 form;
    MessageLog log;
    log.answer = answer;
    form.exportar_pdf(sheet.report, path);
    QStringList expected;
    if (exists)
        expected << "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?";
    if (written)
        expected << "Relatório exportado com sucesso";
    QCOMPARE(log.Texts(), expected);
    QCOMPARE(IsPdf(path), written);
    if (written) {
        QCOMPARE(PdfTools::PageCount(path), 1);
        QCOMPARE(log.shown.last().icon, Dialogs::Icon::Information);
        // the report is left on the file device, its print dialog on again for the next print
        QCOMPARE(sheet.report.DeviceType, QString("PDFFile"));
        QVERIFY(sheet.report.ShowPrintDialog);
    }
}

void TestPrintForm::badFolderFails_data()
{
    QTest::addColumn<QString>("file"); // what is exported, by its file's name
    QTest::addColumn<bool>("readOnly");
    for (const QString file : {"planilha.xlsx", "relatorio.pdf"}) {
        QTest::addRow("%s, missing folder", qPrintable(file)) << file << false;
        QTest::addRow("%s, read-only folder", qPrintable(file)) << file << true;
    }
}

// An export into a folder it cannot write fails, reports no success and leaves nothing there.
void TestPrintForm::badFolderFails()
{
    QFETCH(QString, file);
    QFETCH(bool, readOnly);
    QTemporaryDir dir;
    const QString folder = readOnly ? ReadOnlyFolder(dir) : dir.filePath("nao/existe");
    const QString path = folder + "/" + file;
    TQuery q;
    openExportQuery(q);
    CodeSheet::Sheet sheet(3);
    TF_Print_Form5 form;
    MessageLog log;
    if (file.endsWith(".pdf"))
        QVERIFY_THROWS_EXCEPTION(Exception, form.exportar_pdf(sheet.report, path));
    else
        QVERIFY_THROWS_EXCEPTION(Exception, form.exportar_excel(q, path, 0));
    QVERIFY(log.shown.isEmpty()); // no success reported
    QVERIFY(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A run that fails on its second page writes nothing: the file it was to replace stays as it was.
void TestPrintForm::pdfFailureMidwayLeavesNoPartFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("relatorio.pdf");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    CodeSheet::Sheet sheet(75);
    int headers = 0;
    sheet.report.HeaderBand.BeforePrint = [&] {
        if (++headers == 2)
            throw EDatabaseError("conexão perdida");
    };
    TF_Print_Form5 form;
    MessageLog log; // replace it: Yes
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, form.exportar_pdf(sheet.report, path));
    QCOMPARE(log.Texts(), QStringList({"O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"}));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"relatorio.pdf"}));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
}

void TestPrintForm::printAfterPdfExportAsks_data()
{
    QTest::addColumn<bool>("fromPreview"); // the preview's Imprime, or the report form's
    QTest::newRow("report form") << false;
    QTest::newRow("preview") << true;
}

// A PDF export prints without the print dialog; the report's next print shows it again (cancelled
// here: nothing goes to the printer).
void TestPrintForm::printAfterPdfExportAsks()
{
    QFETCH(bool, fromPreview);
    QTemporaryDir dir;
    CodeSheet::Sheet sheet(3);
    TF_Print_Form5 form;
    MessageLog log;
    int dialogs = 0;
    PrintDialog::SetHandler([&](QPrinter &) {
        ++dialogs;
        return false;
    });
    const auto restore = qScopeGuard([] { PrintDialog::SetHandler({}); });
    form.exportar_pdf(sheet.report, dir.filePath("relatorio.pdf"));
    QCOMPARE(dialogs, 0);
    QString failure; // a print that went on without the dialog, to a printer this machine may lack
    try {
        if (fromPreview) {
            TppViewer viewer;
            sheet.report.DeviceType = "Screen";
            viewer.SetReport(&sheet.report);
            viewer.Print();
        } else {
            sheet.report.DeviceType = "Printer";
            sheet.report.Print();
        }
    } catch (const std::exception &e) {
        failure = ExceptionMessage(e);
    }
    QCOMPARE(dialogs, 1);
    QCOMPARE(failure, QString());
}

void TestPrintForm::previewShowsAndReleases()
{
    CodeSheet::Sheet sheet(75);
    TF_Print_Form5 form;
    const int owned = Application->OwnedCount();
    QPointer<TF_Preview> shown;
    int pageNo = 0;
    int ownedWhileShown = 0;
    ModalAnswer answer([&](QWidget *modal) {
        shown = qobject_cast<TF_Preview *>(modal);
        if (!shown || !QTest::qWaitFor([&] { return shown->Executed; }))
            return;
        pageNo = shown->ppViewer1->AbsolutePageNo();
        ownedWhileShown = Application->OwnedCount();
        shown->B_Sair->click();
    });
    form.Preview(form.B_Visualiza, &sheet.report);
    QCOMPARE(answer.Answered(), QStringList({"F_Preview"}));
    QCOMPARE(pageNo, 1);
    QCOMPARE(ownedWhileShown, owned + 1); // the application owns the window while it shows
    QVERIFY(!shown);                      // released once closed
    QCOMPARE(Application->OwnedCount(), owned);
}

// The window is released also when Execute fails: here the exception presentation itself fails (on a
// page number no page can have), which ends the modal loop and leaves Execute with that failure.
void TestPrintForm::previewReleasedWhenExecuteFails()
{
    CodeSheet::Sheet sheet(3);
    Application->SetOnException([](QObject *, const std::exception &) { throw Exception("apresentação falhou"); });
    TF_Print_Form5 form;
    const int owned = Application->OwnedCount();
    QPointer<TF_Preview> shown;
    ModalAnswer answer([&](QWidget *modal) {
        shown = qobject_cast<TF_Preview *>(modal);
        if (!shown || !QTest::qWaitFor([&] { return shown->Executed; }))
            return;
        shown->NumEdit1->SetValue(1e12);
        QTest::keyClick(shown->NumEdit1, Qt::Key_Return);
    });
    QVERIFY_THROWS_EXCEPTION(Exception, form.Preview(form.B_Visualiza, &sheet.report));
    QCOMPARE(answer.Answered(), QStringList({"F_Preview"}));
    QVERIFY(!shown);
    QCOMPARE(Application->OwnedCount(), owned);
}

QTEST_MAIN(TestPrintForm)
#include "test_printform.moc"
