// The export dialog: its layout and hidden print form, the empty-path message, the paths the two
// formats write to (through the save dialog or typed), failures, and opening it from a report form.
#include "forms/C_Print_Form5.h"
#include "forms/U_RelatorioExportar.h"
#include "platform/Exceptions.h"
#include "platform/app/Application.h"
#include "platform/ui/TSaveDialog.h"
#include "tests/support/DemoDb.h"
#include "tests/support/MessageLog.h"
#include "tests/support/Modal.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/TargetFiles.h"
#include "tests/support/XlsxReader.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
// Expected texts are compared whole, so accents and the \r\n inside the second one count. A PDF
// export ends with this plain notice.
const QString kExported = QStringLiteral("Relatório exportado com sucesso");
// An Excel export ends with a question instead, which needs an answer; the tests answer No so that
// no workbook is opened.
const QString kDone = QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?");
} // namespace

class TestExportDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void layout();
    void printFormLivesWithDialog();
    void showStartsWithExcel();
    void emptyPath();
    void pdfPaths_data();
    void pdfPaths();
    void excelTypedPathUsedExactly();
    void shortcuts_data();
    void shortcuts();
    void messagesCentredOnDialog();
    void saveDialogCancelKeepsPath();
    void saveDialogExtensionFollowsFormat_data();
    void saveDialogExtensionFollowsFormat();
    void extensionFollowsFormatWhenSaving_data();
    void extensionFollowsFormatWhenSaving();
    void folderTargetSaidAtOnce_data();
    void folderTargetSaidAtOnce();
    void pdfFailureGoesToPresentation_data();
    void pdfFailureGoesToPresentation();
    void exportarRelatorioOpensDialog();

private:
    // A dialog for the sheet's query and report, shown and active.
    TF_RelatorioExportar *openDialog();

    // Members are destroyed from the last to the first, so the dialog goes before the sheet whose
    // query and report it points to. Keep this order when adding members.
    std::unique_ptr<LoadedLibrary> m_library;
    std::unique_ptr<CodeSheet::Sheet> m_sheet;
    std::unique_ptr<TF_RelatorioExportar> m_dialog;
    QTemporaryDir m_dir;
    // Texts of the exceptions handed to the Application's handler, in order of arrival. An empty
    // list means that no failure took that way.
    QStringList m_errors;
    std::optional<QString> m_saveAnswer; // what the user gives the save dialog
    QStringList m_saveDefaults;          // the default extension each time it opened
};

void TestExportDialog::initTestCase()
{
    m_library = std::make_unique<LoadedLibrary>();
    // The handler answers in place of a real save dialog. It returns the name just as the test
    // gave it, so an extension found later in the path was added by the program and not by the
    // test. An empty optional counts as a cancel.
    TSaveDialog::SetHandler([this](const TSaveDialog &d) {
        m_saveDefaults << d.DefaultExt;
        return m_saveAnswer;
    });
}

void TestExportDialog::cleanupTestCase()
{
    // The handler captured this object, so it is taken out while the object still exists.
    TSaveDialog::SetHandler({});
    m_library.reset();
}

void TestExportDialog::init()
{
    m_sheet = std::make_unique<CodeSheet::Sheet>(4);
    m_errors.clear();
    // A test that sets no answer therefore gets a cancelled save dialog, whatever the test before
    // it chose.
    m_saveAnswer.reset();
    m_saveDefaults.clear();
    // Collecting the texts here keeps a failure from opening an error window that would wait for a
    // user. The lambda captures this object and is removed again in cleanup().
    Application->SetOnException([this](QObject *, const std::exception &e) { m_errors << ExceptionMessage(e); });
}

void TestExportDialog::cleanup()
{
    // The dialog holds plain pointers into the sheet, so it must be gone before the sheet is.
    // cleanup() also runs after a failed test, which keeps one failure from leaking a dialog into
    // the next test.
    m_dialog.reset();
    m_sheet.reset();
    Application->SetOnException({});
}

// Showing the dialog selects Excel again, so a test that wants PDF has to choose it after this
// call. The returned pointer stays owned by m_dialog and is valid until cleanup().
TF_RelatorioExportar *TestExportDialog::openDialog()
{
    m_dialog.reset(TF_RelatorioExportar::Create());
    // Query and report are lent: the sheet keeps owning both, and the dialog just gets their
    // addresses.
    m_dialog->Q_Registro = m_sheet->query;
    m_dialog->ppRelatorio = &m_sheet->report;
    m_dialog->show();
    m_dialog->activateWindow();
    // This warns instead of using QVERIFY, whose plain return does not fit a function that returns
    // a pointer. The test goes on and fails at its own focus check if activation mattered to it.
    if (!QTest::qWaitForWindowActive(m_dialog.get()))
        qWarning("the export dialog did not become active");
    return m_dialog.get();
}

void TestExportDialog::layout()
{
    TF_RelatorioExportar *d = openDialog();
    QCOMPARE(d->objectName(), QString("F_RelatorioExportar"));
    QCOMPARE(d->windowTitle(), QString("Exportar"));
    QCOMPARE(d->size(), QSize(489, 168));
    QCOMPARE(d->B_Localiza->text(), QString("S&alvar")); // Alt+S is "&Sair"'s
    QCOMPARE(d->B_Localiza->Hint(), QString("Salvar"));
    QVERIFY(d->B_Localiza->isVisible() && d->B_Sair->isVisible());
    // These three buttons exist as members of the dialog but must not show, leaving save and leave
    // as the visible pair checked above.
    QVERIFY(!d->b_detalhe->isVisible() && !d->b_imprime->isVisible() && !d->b_grafico->isVisible());
    QCOMPARE(d->Label1->text(), QString("Formato"));
    QCOMPARE(d->Label11->text(), QString("Caminho"));
    QCOMPARE(d->cxComboFormaExportar->geometry(), QRect(75, 74, 219, 21));
    QCOMPARE(d->caminho->geometry(), QRect(75, 104, 331, 21));
    QCOMPARE(d->b_arquivo->geometry(), QRect(412, 103, 20, 22));
    QCOMPARE(d->cxComboFormaExportar->count(), 2);
    QCOMPARE(d->cxComboFormaExportar->itemText(0), QString("Excel"));
    QCOMPARE(d->cxComboFormaExportar->itemText(1), QString("PDF"));
    // The default extension has to agree with the format that is selected at the start, which is
    // Excel.
    QCOMPARE(d->SaveDialog1->DefaultExt, QString("xlsx"));
    // Enter walks from the format to the path
    d->cxComboFormaExportar->setFocus();
    // Focus may arrive after some events have been handled, so the check retries. Sending Enter
    // earlier could reach a control that does not have the focus yet.
    QTRY_VERIFY(d->cxComboFormaExportar->hasFocus());
    QTest::keyClick(d->cxComboFormaExportar, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), d->caminho);
}

void TestExportDialog::printFormLivesWithDialog()
{
    // A baseline is taken because the Application may already own other objects; the test looks at
    // the difference and not at an absolute count.
    const int owned = Application->OwnedCount();
    TF_RelatorioExportar *d = TF_RelatorioExportar::Create();
    // A QPointer turns null when its object is destroyed. That lets the end of the test ask
    // whether the form is gone without touching freed memory.
    QPointer<TF_Print_Form5> form = F_Print_Form5;
    QVERIFY(form);
    QVERIFY(!form->isVisible());
    QCOMPARE(Application->OwnedCount(), owned + 2); // the dialog and its print form
    // A form made through the Application could end up as its main form. The hidden print form
    // must not take that role.
    QVERIFY(Application->MainForm() != form);
    delete d;
    // Two separate things are checked: the form object itself was destroyed, and the global that
    // pointed to it was cleared rather than left dangling.
    QVERIFY(!form);
    QVERIFY(!F_Print_Form5);
    QCOMPARE(Application->OwnedCount(), owned);
}

void TestExportDialog::showStartsWithExcel()
{
    // openDialog() is not used here because the format has to change before the dialog is shown.
    // Index 1 is PDF; after show() the list must read Excel again, so the choice made earlier does
    // not survive. No query or report is set, as showing needs neither.
    m_dialog.reset(TF_RelatorioExportar::Create());
    m_dialog->cxComboFormaExportar->setCurrentIndex(1);
    m_dialog->show();
    QCOMPARE(m_dialog->cxComboFormaExportar->currentText(), QString("Excel"));
    QCOMPARE(m_dialog->caminho->text(), QString());
}

void TestExportDialog::emptyPath()
{
    TF_RelatorioExportar *d = openDialog();
    // The focus starts somewhere else, so finding it in the path box at the end proves that the
    // failed save moved it there.
    d->cxComboFormaExportar->setFocus();
    MessageLog log;
    d->B_Localiza->click();
    QCOMPARE(log.Texts(), QStringList({"Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"}));
    QCOMPARE(log.shown[0].icon, Dialogs::Icon::Information);
    // The message must belong to the dialog, since its parent decides which window it stands over
    // and blocks.
    QCOMPARE(log.shown[0].parent, d);
    QTRY_COMPARE(QApplication::focusWidget(), d->caminho);
    QVERIFY(m_errors.isEmpty());
    QVERIFY(QDir(m_dir.path()).isEmpty());
}

void TestExportDialog::pdfPaths_data()
{
    QTest::addColumn<bool>("throughDialog");
    // Both names are bare file names; the test puts its own temporary folder in front of them.
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("written");
    QTest::newRow("save dialog, no extension") << true << "relatorio"
                                               << "relatorio.pdf";
    QTest::newRow("save dialog, own extension") << true << "relatorio.pdf"
                                                << "relatorio.pdf";
    QTest::newRow("typed, no extension") << false << "relatorio"
                                         << "relatorio.pdf";
    QTest::newRow("typed, ending in .pdf") << false << "relatorio.pdf"
                                           << "relatorio.pdf";
    // The ending is recognised whatever its case and is kept as typed, so no second .pdf is added.
    QTest::newRow("typed, ending in .PDF") << false << "relatorio.PDF"
                                           << "relatorio.PDF";
    // The part after the last dot is "12", which is not the PDF ending. It therefore counts as
    // part of the name, and "lote 15.12" becomes "lote 15.12.pdf" rather than "lote 15.pdf".
    QTest::newRow("typed, a dot in the name") << false << "lote 15.12"
                                              << "lote 15.12.pdf";
}

void TestExportDialog::pdfPaths()
{
    QFETCH(bool, throughDialog);
    QFETCH(QString, given);
    QFETCH(QString, written);
    // A fresh folder for each row lets the listing below prove that exactly one file was written.
    QTemporaryDir dir;
    TF_RelatorioExportar *d = openDialog();
    d->cxComboFormaExportar->setCurrentIndex(1);
    if (throughDialog) {
        // The answer has to be in place before the click, because the handler reads it while the
        // save dialog is being opened.
        m_saveAnswer = dir.filePath(given);
        d->b_arquivo->click();
        QCOMPARE(m_saveDefaults, QStringList({"pdf"}));
    } else {
        d->caminho->setText(dir.filePath(given));
    }
    MessageLog log;
    d->B_Localiza->click();
    // Comparing the whole listing also catches a leftover temporary file or a second copy under
    // the name without extension.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({written}));
    QVERIFY(IsPdf(dir.filePath(written)));
    // A single message means that there was no overwrite question and no offer to open the file,
    // unlike an Excel export.
    QCOMPARE(log.Texts(), QStringList({kExported}));
    QVERIFY(d->isVisible()); // open for another export
    QVERIFY(m_errors.isEmpty());
}

// With "Excel" the path is used as it stands, and a second export asks before it replaces the first.
void TestExportDialog::excelTypedPathUsedExactly()
{
    QTemporaryDir dir;
    TF_RelatorioExportar *d = openDialog();
    // No .xlsx is added to a typed name in Excel format, whereas a typed PDF name does gain its
    // ending.
    d->caminho->setText(dir.filePath("planilha"));
    MessageLog log;
    log.answer = Dialogs::No; // do not open the workbook
    d->B_Localiza->click();
    // The query gets other data between the two exports, so the file's content tells which export
    // wrote it.
    m_sheet->query->Close();
    m_sheet->query->SQL().SetText(CodeSheet::Rows(2));
    m_sheet->query->Open();
    // The second save asks twice: first whether to overwrite, then whether to view the result. The
    // Yes is for the first question; the No set earlier still stands for the second.
    log.answers = {Dialogs::Yes}; // replace it
    d->B_Localiza->click();
    QCOMPARE(
        log.Texts(),
        QStringList({kDone, "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?", kDone}));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"planilha"}));
    // Row 1 holds the column titles, so two records fill rows 2 and 3. B4 must be missing: the old
    // file was replaced and not written over cell by cell.
    const auto cells = XlsxReader(dir.filePath("planilha")).Cells(1);
    QCOMPARE(cells["B1"].value, QString("COD_BARRA"));
    QCOMPARE(cells["B3"].value, QString("xF52"));
    QVERIFY(!cells.contains("B4")); // the second export's two rows
}

void TestExportDialog::shortcuts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("open");
    // The path is left empty, so the message about it shows that the save button was really
    // clicked, without writing a file.
    QTest::newRow("Alt+A saves") << int(Qt::Key_A)
                                 << QStringList(
                                        {"Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"})
                                 << true;
    QTest::newRow("Alt+S leaves") << int(Qt::Key_S) << QStringList() << false;
}

// "&Sair" keeps its letter and the save button takes the next free one of "Salvar": each fires.
void TestExportDialog::shortcuts()
{
    QFETCH(int, key);
    QFETCH(QStringList, messages);
    QFETCH(bool, open);
    TF_RelatorioExportar *d = openDialog();
    QCOMPARE(d->B_Localiza->text(), QString("S&alvar"));
    QCOMPARE(d->B_Sair->text(), QString("&Sair"));
    MessageLog log;
    d->cxComboFormaExportar->setFocus();
    // The key goes to the focused list and not to the button, so it has to find the button through
    // its caption's letter.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
    // a button's letter clicks it the way a click looks: pressed, then released a moment later
    QTRY_COMPARE(d->isVisible(), open);
    QTRY_COMPARE(log.Texts(), messages);
}

// The export's message boxes stand over the dialog the user sees, not over the hidden print form.
void TestExportDialog::messagesCentredOnDialog()
{
    TF_RelatorioExportar *d = openDialog();
    // move() places the top left corner. With a size of 489 by 168 the dialog's centre lies about
    // 40 + 244 right of and 60 + 84 below the screen's centre. A box centred on the screen would
    // be some 428 pixels off and fail the limit of 40 below.
    d->move(d->screen()->availableGeometry().center() + QPoint(40, 60));
    QTRY_VERIFY(d->isActiveWindow());
    QTemporaryDir dir;
    d->caminho->setText(dir.filePath("planilha.xlsx"));
    QRect box;
    QStringList texts;
    // The real message box is needed here because its position is what is tested. The callback
    // runs while the click on the save button is still waiting for the box.
    ModalAnswer answer([&](QWidget *modal) {
        auto *message = qobject_cast<QMessageBox *>(modal);
        if (!message)
            return;
        if (!QTest::qWaitForWindowExposed(message))
            qWarning("the message box was not exposed");
        // The frame is read once the box is on screen and before the click on No closes it.
        box = message->frameGeometry();
        texts << message->text();
        message->button(QMessageBox::No)->click(); // do not open the workbook
    });
    d->B_Localiza->click();
    QCOMPARE(texts, QStringList({kDone}));
    const QPoint offset = box.center() - d->frameGeometry().center();
    QVERIFY2(offset.manhattanLength() < 40, qPrintable(QString("%1,%2").arg(offset.x()).arg(offset.y())));
}

void TestExportDialog::saveDialogCancelKeepsPath()
{
    TF_RelatorioExportar *d = openDialog();
    d->caminho->setText("/tmp/digitado");
    d->b_arquivo->click(); // no answer: cancelled
    QCOMPARE(d->caminho->text(), QString("/tmp/digitado"));
    // The cancelled dialog did open once; the path was not kept merely because the click did
    // nothing.
    QCOMPARE(m_saveDefaults.size(), 1);
    // with "Excel" selected a picked name lands in the path all the same
    m_saveAnswer = QString("/tmp/escolhido.xls");
    d->b_arquivo->click();
    QCOMPARE(d->caminho->text(), QString("/tmp/escolhido.xls"));
}

// The save dialog's default extension follows the format, and is added only to a name without one.
void TestExportDialog::saveDialogExtensionFollowsFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("path");
    QTest::newRow("Excel, no extension") << 0 << "/tmp/relatorio"
                                         << "/tmp/relatorio.xlsx";
    QTest::newRow("Excel, own extension") << 0 << "/tmp/relatorio.xls"
                                          << "/tmp/relatorio.xls";
    QTest::newRow("PDF, no extension") << 1 << "/tmp/relatorio"
                                       << "/tmp/relatorio.pdf";
    QTest::newRow("PDF, own extension") << 1 << "/tmp/relatorio.pdf"
                                        << "/tmp/relatorio.pdf";
    // Format 2 is not an entry of the list. It stands for choosing PDF, Excel and PDF again, after
    // which the extension must be that of the last choice.
    QTest::newRow("PDF after Excel") << 2 << "/tmp/relatorio"
                                     << "/tmp/relatorio.pdf";
}

void TestExportDialog::saveDialogExtensionFollowsFormat()
{
    QFETCH(int, format);
    QFETCH(QString, picked);
    QFETCH(QString, path);
    TF_RelatorioExportar *d = openDialog();
    if (format == 2) { // chosen back and forth
        d->cxComboFormaExportar->setCurrentIndex(1);
        d->cxComboFormaExportar->setCurrentIndex(0);
    }
    d->cxComboFormaExportar->setCurrentIndex(format == 0 ? 0 : 1);
    m_saveAnswer = picked;
    d->b_arquivo->click();
    QCOMPARE(m_saveDefaults, QStringList({format == 0 ? "xlsx" : "pdf"}));
    QCOMPARE(d->caminho->text(), path);
}

void TestExportDialog::extensionFollowsFormatWhenSaving_data()
{
    QTest::addColumn<int>("pickedWith"); // the format chosen when the file was picked; -1: typed
    QTest::addColumn<QString>("given");
    QTest::addColumn<int>("savedWith");
    QTest::addColumn<QString>("written");
    // Picking with Excel already puts relatorio.xlsx in the path. Saving as PDF must swap that
    // ending and not append to it, so relatorio.xlsx.pdf would be wrong.
    QTest::newRow("picked with Excel, saved as PDF") << 0 << "relatorio" << 1 << "relatorio.pdf";
    QTest::newRow("picked with PDF, saved as Excel") << 1 << "relatorio" << 0 << "relatorio.xlsx";
    QTest::newRow("picked with Excel, saved as Excel") << 0 << "relatorio" << 0 << "relatorio.xlsx";
    // The other format's ending is recognised in capitals too, and the new one is written in small
    // letters.
    QTest::newRow("typed for Excel, saved as PDF") << -1 << "relatorio.XLSX" << 1 << "relatorio.pdf";
    QTest::newRow("typed for PDF, saved as Excel") << -1 << "relatorio.pdf" << 0 << "relatorio.xlsx";
    // The ending .xls is not the one Excel format gives here, so it is treated as part of the name
    // and .pdf is appended.
    QTest::newRow("another extension, saved as PDF") << -1 << "relatorio.xls" << 1 << "relatorio.xls.pdf";
}

// Whatever the order (a file picked, then the format changed), the file takes the extension of the
// format chosen when saving, and holds that format.
void TestExportDialog::extensionFollowsFormatWhenSaving()
{
    QFETCH(int, pickedWith);
    QFETCH(QString, given);
    QFETCH(int, savedWith);
    QFETCH(QString, written);
    QTemporaryDir dir;
    TF_RelatorioExportar *d = openDialog();
    if (pickedWith >= 0) {
        d->cxComboFormaExportar->setCurrentIndex(pickedWith);
        m_saveAnswer = dir.filePath(given);
        d->b_arquivo->click();
    } else {
        d->caminho->setText(dir.filePath(given));
    }
    // The format changes after the path is filled, which is the order under test; the path box may
    // still show the other ending.
    d->cxComboFormaExportar->setCurrentIndex(savedWith);
    MessageLog log;
    log.answer = Dialogs::No; // do not open the workbook
    d->B_Localiza->click();
    // One file in the folder also means that nothing was written under the name with the earlier
    // extension.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({written}));
    if (savedWith == 1) {
        QVERIFY(IsPdf(dir.filePath(written)));
        QCOMPARE(log.Texts(), QStringList({kExported}));
    } else {
        QCOMPARE(XlsxReader(dir.filePath(written)).SheetNames(), QStringList({"Relatório", "Sheet2"}));
        QCOMPARE(log.Texts(), QStringList({kDone}));
    }
    QVERIFY(m_errors.isEmpty());
}

void TestExportDialog::folderTargetSaidAtOnce_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("Excel") << 0;
    QTest::newRow("PDF") << 1;
}

// A folder where the file should go is no file to replace: the user is told at once that it is a
// folder, never first asked whether to overwrite it, and the folder stays as it was.
void TestExportDialog::folderTargetSaidAtOnce()
{
    QFETCH(int, format);
    QTemporaryDir dir;
    // The folder must bear the name the export will finally use. A typed "relatorio" becomes
    // relatorio.pdf for PDF but stays as it is for Excel, so the two formats need different folder
    // names.
    const QString folder = dir.filePath(format == 1 ? "relatorio.pdf" : "relatorio");
    // The inner folder gives the target some content, so the listing at the end can show that it
    // was not emptied or replaced.
    QVERIFY(QDir().mkpath(folder + "/dentro"));
    TF_RelatorioExportar *d = openDialog();
    d->cxComboFormaExportar->setCurrentIndex(format);
    d->caminho->setText(format == 1 ? dir.filePath("relatorio") : folder);
    MessageLog log;
    d->B_Localiza->click();
    // Excel reports through a message box, while a PDF failure may arrive as an exception. Joining
    // both lists checks that the user is told once in total, whichever way is used.
    QStringList told = log.Texts() + m_errors;
    QCOMPARE(told.size(), 1);
    if (format == 0)
        QCOMPARE(told[0], "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
                          "OpenOffice.\r\n" +
                              folder + " é uma pasta.");
    else
        QVERIFY2(told[0].contains(folder) && told[0].contains("pasta"), qPrintable(told[0]));
    QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList({"dentro"}));
    QVERIFY(d->isVisible());
}

void TestExportDialog::pdfFailureGoesToPresentation_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("missing folder") << false;
    QTest::newRow("read-only folder") << true;
}

void TestExportDialog::pdfFailureGoesToPresentation()
{
    QFETCH(bool, readOnly);
    QTemporaryDir dir;
    // The missing folder is just a path that is never created; the export must not create it on
    // its own.
    const QString folder = readOnly ? ReadOnlyFolder(dir) : dir.filePath("nao/existe");
    TF_RelatorioExportar *d = openDialog();
    d->cxComboFormaExportar->setCurrentIndex(1);
    d->caminho->setText(folder + "/relatorio");
    MessageLog log;
    d->B_Localiza->click();
    // The failure has to travel out of the click to the Application's handler. The text names the
    // final file, with the .pdf that was added to the typed name.
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors[0].contains("relatorio.pdf"), qPrintable(m_errors[0]));
    QVERIFY(log.shown.isEmpty()); // no success reported
    QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
    QVERIFY(d->isVisible());
}

void TestExportDialog::exportarRelatorioOpensDialog()
{
    TF_Print_Form5 form;
    // The count is taken after the calling form exists, so the two extra objects seen later are
    // the dialog and its own print form.
    const int owned = Application->OwnedCount();
    bool checked = false;
    // exportar_relatorio() does not return until the dialog closes, so the checks run in this
    // callback while it is open.
    ModalAnswer answer([&](QWidget *modal) {
        QCOMPARE(modal, F_RelatorioExportar);
        QCOMPARE(F_RelatorioExportar->Q_Registro, m_sheet->query);
        QCOMPARE(F_RelatorioExportar->ppRelatorio, &m_sheet->report);
        QCOMPARE(F_RelatorioExportar->NumeroTotalColunas, 7);
        // The dialog must work with a print form of its own and not borrow the form it was opened
        // from.
        QVERIFY(F_Print_Form5 && F_Print_Form5 != &form);
        QCOMPARE(Application->OwnedCount(), owned + 2);
        // A failed QCOMPARE leaves just the lambda. This flag is set after the last check, so the
        // test body can tell that the callback ran through.
        checked = true;
        F_RelatorioExportar->B_Sair->click();
    });
    form.exportar_relatorio(*m_sheet->query, m_sheet->report, 7);
    QVERIFY(checked);
    QCOMPARE(answer.Answered(), QStringList({"F_RelatorioExportar"}));
    // Once the call returns, the dialog and its print form are destroyed and their globals
    // cleared, ready for the next export.
    QVERIFY(!F_RelatorioExportar);
    QVERIFY(!F_Print_Form5);
    QCOMPARE(Application->OwnedCount(), owned);
}

// The slots run in the order they are declared. The .moc include that follows is needed because a
// class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestExportDialog)
#include "test_exportdialog.moc"
