/*
 * Builds a report window with view, print and exit buttons, and offers routines to preview a
 * report or export it to a spreadsheet or PDF. The constructor creates the controls and their
 * translated texts, then FormCreate stores the two handlers it was given and wires the buttons to
 * guarded wrappers. A click passes through runGuarded, where both buttons share BotaoClicado, so
 * one handler runs at a time. The file exports ask mayWrite first, then write, then report through
 * MessageDlg, which takes its title and button texts from siLang_F_Print_Form5.
 */
#include "forms/C_Print_Form5.h"

#include "forms/EnterKey.h"
#include "forms/Glyphs.h"
#include "forms/SpreadsheetExport.h"
#include "forms/SpreadsheetOpener.h"
#include "forms/U_Preview.h"
#include "forms/U_RelatorioExportar.h"
#include "library/U_Datamodule_Library.h"
#include "platform/Exceptions.h"
#include "platform/app/Application.h"
#include "platform/app/Dialogs.h"
#include "platform/app/TsiLang.h"
#include "platform/report/TppReport.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <memory>

namespace {

// Clears a flag when the work it guards ends, whichever way it ends.
struct FlagReset {
    // A reference, not a copy: the flag cleared is the form's own, so it must outlive the guard.
    bool &flag;
    ~FlagReset() { flag = false; }
};

// Restores the cursor on every path out.
struct WaitCursor {
    // Qt stacks override cursors, so each push needs exactly one pop; tying both to a scope keeps
    // the pair matched.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Delegates with default bindings, so both ways of creating the form share one setup.
TF_Print_Form5::TF_Print_Form5(QWidget *parent) : TF_Print_Form5(parent, ClickBindings{}) {}

// The order matters: addToolButton needs ToolBar1, the translations refer to the buttons by object
// name, and FormCreate comes last because it processes pending events and then wires the finished
// buttons.
TF_Print_Form5::TF_Print_Form5(QWidget *parent, ClickBindings bindings) : TForm(parent)
{
    setObjectName(QStringLiteral("F_Print_Form5"));
    setWindowTitle(QStringLiteral("Relatorio"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(481, 199);
    setFont(FormFont());

    const TToolBarStrip strip = AddToolBarStrip(this);
    Panel_ToolBar = strip.Panel_ToolBar;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;
    Bevel_Panel = strip.Bevel_Panel;
    // hidden buttons take no room on the bar: the visible ones stand side by side
    B_Visualiza = addToolButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                QStringLiteral("Exibir o relatório em vídeo"), Glyphs::Visualiza());
    B_Imprime = addToolButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                              QStringLiteral("Imprimir o relatório"), Glyphs::Imprime());
    B_Exportar = addToolButton(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"), QStringLiteral("Exportar"),
                               Glyphs::Exportar());
    B_Envia = addToolButton(QStringLiteral("B_Envia"), QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"),
                            Glyphs::Envia());
    B_Sair = addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                           Glyphs::Sair());
    // Hidden, not left out: the export and e-mail buttons already have their place before the exit
    // button and only need showing.
    B_Exportar->hide();
    B_Envia->hide();
    ToolButton1 = new TToolDivider(ToolBar1, QStringLiteral("ToolButton1"));
    ToolBar1->Add(ToolButton1);
    OnClick(B_Sair, [this] { B_SairClick(B_Sair); });

    siLang_F_Print_Form5 = new TsiLang(this);
    siLang_F_Print_Form5->setObjectName(QStringLiteral("siLang_F_Print_Form5"));
    // The texts must be registered before Apply puts those of the current language on the
    // controls.
    buildTranslations();
    siLang_F_Print_Form5->Apply(siLang_F_Print_Form5->Language());

    SetKeyPreview(true);
    FormCreate(bindings);
}

// Buttons appear on the bar in the order of these calls, since each is added at the end. The
// object name given here is also the key used in buildTranslations, so the two must agree.
TSpeedButton *TF_Print_Form5::addToolButton(const QString &name, const QString &caption, const QString &hint,
                                            const QIcon &glyph)
{
    auto *b = new TSpeedButton(ToolBar1, name, caption);
    b->SetHint(hint, true);
    b->SetGlyph(glyph);
    b->setCursor(Qt::PointingHandCursor);
    ToolBar1->Add(b);
    return b;
}

// Every list holds Portuguese, Spanish and English in that order; a text added here must keep
// these positions.
void TF_Print_Form5::buildTranslations()
{
    TsiLang *t = siLang_F_Print_Form5;
    t->AddCaption(QString(), {QStringLiteral("Relatorio"), QStringLiteral("Reporte"), QStringLiteral("Report")});
    t->AddCaption(QStringLiteral("B_Visualiza"),
                  {QStringLiteral("&Visualiza"), QStringLiteral("&Ver"), QStringLiteral("&View")});
    t->AddCaption(QStringLiteral("B_Imprime"),
                  {QStringLiteral("&Imprime"), QStringLiteral("&Imprime"), QStringLiteral("&Print")});
    t->AddCaption(QStringLiteral("B_Envia"),
                  {QStringLiteral("&Envia"), QStringLiteral("&Envia"), QStringLiteral("&Send")});
    t->AddCaption(QStringLiteral("B_Sair"),
                  {QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("E&xit")});
    t->AddHint(QStringLiteral("B_Visualiza"),
               {QStringLiteral("Exibir o relatório em vídeo"), QStringLiteral("Vea el informe en video"),
                QStringLiteral("View the report on video")});
    t->AddHint(QStringLiteral("B_Imprime"),
               {QStringLiteral("Imprimir o relatório"), QStringLiteral("Imprimir el informe"),
                QStringLiteral("Print the report")});
    t->AddHint(QStringLiteral("B_Envia"),
               {QStringLiteral("Enviar E-mail"), QStringLiteral("Enviar correo"), QStringLiteral("Send E-mail")});
    t->AddHint(QStringLiteral("B_Sair"), {QStringLiteral("Fechar a janela"), QStringLiteral("Cierre la ventana"),
                                          QStringLiteral("Close the window")});
    // Each row starts with a lookup key, followed by the texts for the three language positions.
    // MessageDlg asks for the keys by these exact spellings, so renaming one here breaks the
    // lookup there.
    const QList<QStringList> dialog = {
        {QStringLiteral("Warning"), QStringLiteral("Warning"), QStringLiteral("Advertencia"),
         QStringLiteral("Warning")},
        {QStringLiteral("Error"), QStringLiteral("Error"), QStringLiteral("Error"), QStringLiteral("Error")},
        {QStringLiteral("Information"), QStringLiteral("Information"), QStringLiteral("Información"),
         QStringLiteral("Information")},
        {QStringLiteral("Confirm"), QStringLiteral("Confirm"), QStringLiteral("Confirmar"), QStringLiteral("Confirm")},
        {QStringLiteral("Yes"), QStringLiteral("&Yes"), QStringLiteral("&Sí"), QStringLiteral("&Yes")},
        {QStringLiteral("No"), QStringLiteral("&No"), QStringLiteral("&No"), QStringLiteral("&No")},
        {QStringLiteral("OK"), QStringLiteral("OK"), QStringLiteral("OK"), QStringLiteral("OK")},
        {QStringLiteral("Cancel"), QStringLiteral("Cancel"), QStringLiteral("Cancelar"), QStringLiteral("Cancel")},
        {QStringLiteral("Abort"), QStringLiteral("&Abort"), QStringLiteral("&Abortar"), QStringLiteral("&Abort")},
        {QStringLiteral("Retry"), QStringLiteral("&Retry"), QStringLiteral("&Reintente"), QStringLiteral("&Retry")},
        {QStringLiteral("Ignore"), QStringLiteral("&Ignore"), QStringLiteral("&Pasar por alto"),
         QStringLiteral("&Ignore")},
        {QStringLiteral("All"), QStringLiteral("&All"), QStringLiteral("&Todo"), QStringLiteral("&All")},
        {QStringLiteral("NoToAll"), QStringLiteral("N&o to All"), QStringLiteral("N&o a todo"),
         QStringLiteral("N&o to All")},
        {QStringLiteral("YesToAll"), QStringLiteral("Yes to &All"), QStringLiteral("Sí &a todo"),
         QStringLiteral("Yes to &All")},
        {QStringLiteral("Help"), QStringLiteral("&Help"), QStringLiteral("&Ayudar"), QStringLiteral("&Help")},
    };
    // The row for Yes, for example, registers the key Yes with the three texts &Yes, &Sí and &Yes.
    for (const QStringList &row : dialog)
        t->AddDialogText(row[0], row.mid(1));
}

// Keeps the supplied handlers aside and connects the buttons to the guarded wrappers instead, so
// that a handler started by a click goes through runGuarded.
void TF_Print_Form5::FormCreate(ClickBindings bindings)
{
    QCoreApplication::processEvents();
    EventoVisualizaFilho = bindings.visualiza;
    EventoImprimeFilho = bindings.imprime;
    OnClick(B_Visualiza, [this] { VisualizaProtegido(B_Visualiza); });
    OnClick(B_Imprime, [this] { ImprimeProtegido(B_Imprime); });
    BotaoClicado = false;
}

// Runs a stored handler unless one is already running. A handler may process events, for instance
// in a modal window, and so let a second click in before the first has finished.
void TF_Print_Form5::runGuarded(Handler saved, QObject *sender)
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus(); // completes pending input in an edit
    // A second click is ended by the exception before the guard below exists. If FlagReset were
    // declared above this test, the rejected click would clear the flag of the handler still
    // running.
    if (BotaoClicado)
        throw EAbort();
    BotaoClicado = true;
    FlagReset reset{BotaoClicado};
    // A null handler makes the click do nothing; the flag is still cleared on the way out. An
    // exception from the handler passes on to the caller after the same reset.
    if (saved)
        (this->*saved)(sender);
}

void TF_Print_Form5::VisualizaProtegido(QObject *sender) { runGuarded(EventoVisualizaFilho, sender); }
void TF_Print_Form5::ImprimeProtegido(QObject *sender) { runGuarded(EventoImprimeFilho, sender); }

void TF_Print_Form5::FormShow(QObject *) {}
// The buttons are wired to the guarded wrappers, so code put in this body or the next runs on a
// click only if the method is passed in as a binding.
void TF_Print_Form5::B_VisualizaClick(QObject *) {}
void TF_Print_Form5::B_ImprimeClick(QObject *) {}
void TF_Print_Form5::B_SairClick(QObject *) { close(); }
void TF_Print_Form5::ToolButton6Click(QObject *) { close(); }

void TF_Print_Form5::B_ConfiguraClick(QObject *)
{
    QPrinter printer;
    QPrintDialog PrintDialog1(&printer, this);
    PrintDialog1.setObjectName(QStringLiteral("PrintDialog1"));
    PrintDialog1.setOption(QAbstractPrintDialog::PrintPageRange, true);
    PrintDialog1.exec();
}

// Returning true marks the key as handled. Esc closes the form at once, Enter moves on where
// EnterMovesFocus allows it, and other keys return false and keep their usual effect.
bool TF_Print_Form5::FormKeyPress(QObject *, QKeyEvent *key)
{
    if (key->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (!EnterMovesFocus(focusWidget(), key))
        return false;
    focusNextChild();
    return true;
}

// Picks the parent for message boxes. The export routines can run while this form is hidden, and a
// box owned by a hidden window could open behind the one in use. So a modal window is preferred
// then, next the active window, and the form itself is the last resort.
QWidget *TF_Print_Form5::messageOwner()
{
    if (isVisible())
        return this;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return this;
}

int TF_Print_Form5::MessageDlg(const QString &text, int kind, int buttons, QWidget *parent)
{
    // Maps the icon to the key of its translated title, so a question box is titled by the Confirm
    // entry. A kind outside these four yields an empty key.
    static const QHash<int, QString> titles = {{int(Dialogs::Icon::Warning), QStringLiteral("Warning")},
                                               {int(Dialogs::Icon::Error), QStringLiteral("Error")},
                                               {int(Dialogs::Icon::Information), QStringLiteral("Information")},
                                               {int(Dialogs::Icon::Question), QStringLiteral("Confirm")}};
    // Rebuilt on each call, unlike the static titles, because these texts depend on the language
    // at that moment.
    const QHash<int, QString> captions = {
        {Dialogs::Yes, siLang_F_Print_Form5->DialogText(QStringLiteral("Yes"))},
        {Dialogs::No, siLang_F_Print_Form5->DialogText(QStringLiteral("No"))},
        {Dialogs::Ok, siLang_F_Print_Form5->DialogText(QStringLiteral("OK"))},
        {Dialogs::Cancel, siLang_F_Print_Form5->DialogText(QStringLiteral("Cancel"))}};
    return Dialogs::MessageBox(parent ? parent : messageOwner(), siLang_F_Print_Form5->DialogText(titles.value(kind)),
                               text, Dialogs::Icon(kind), buttons, captions);
}

// Unlike exportar_excel, this version turns failures into a message instead of letting them reach
// the caller, and offers to open the finished file.
void TF_Print_Form5::exportar_excel2(TQuery &Q_Registro, const QString &caminho)
{
    const QString failed = QStringLiteral(
        "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");
    try {
        // Inside the try block because mayWrite throws when the path is a folder; the user then
        // sees that reason in the message below.
        if (!mayWrite(caminho))
            return; // the user's file stays as it was
        // The result names the cells whose text was too long and got shortened. That is a warning,
        // not a failure, so the export goes on to the closing question.
        const QStringList cut = SpreadsheetExport::WriteTyped(Q_Registro, caminho);
        if (!cut.isEmpty())
            MessageDlg(CutCellsMessage(cut), int(Dialogs::Icon::Warning), Dialogs::Ok);
        const int answer =
            Dialogs::MessageBox(messageOwner(), QStringLiteral(".:: Processo Concluído ::."),
                                QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                                Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No);
        if (answer == Dialogs::Yes)
            abrir_planilha(caminho);
    } catch (const std::exception &e) {
        // what went wrong, under the message users know
        MessageDlg(failed + QStringLiteral("\r\n") + ExceptionMessage(e), int(Dialogs::Icon::Information), Dialogs::Ok);
    } catch (...) {
        // Something thrown that is not a std::exception carries no text to show, so the general
        // message stands alone.
        MessageDlg(failed, int(Dialogs::Icon::Information), Dialogs::Ok);
    }
}

// Names at most ten cells: with 12, the first ten are listed, followed by a count of the remaining
// 2. Callers check for an empty list first, since it would produce the plural sentence with no
// cell in it.
QString TF_Print_Form5::CutCellsMessage(const QStringList &cells)
{
    constexpr int Listed = 10;
    QString list = cells.mid(0, Listed).join(QStringLiteral(", "));
    if (cells.size() > Listed)
        list += tr(" e mais %1").arg(cells.size() - Listed);
    return cells.size() == 1 ? tr("O texto da célula %1 passava de 32.767 caracteres, o máximo de uma "
                                  "célula: foram gravados os primeiros 32.767.")
                                   .arg(list)
                             : tr("Os textos das células %1 passavam de 32.767 caracteres, o máximo de uma "
                                  "célula: foram gravados os primeiros 32.767 de cada um.")
                                   .arg(list);
}

// Decides whether an export may go ahead. A new path passes without a question, an existing file
// needs a Yes, and a folder throws. exportar_excel and exportar_pdf do not catch that exception,
// so their callers must expect it.
bool TF_Print_Form5::mayWrite(const QString &caminho)
{
    // a folder is no file to replace: said at once, before any question or any work
    const QFileInfo target(caminho);
    if (target.isDir())
        throw Exception(tr("%1 é uma pasta.").arg(caminho));
    // The question is asked only if the target exists, as the first test ends the expression
    // otherwise. Closing the box with anything but Yes counts as a refusal.
    return !target.exists() ||
           MessageDlg(QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"),
                      int(Dialogs::Icon::Warning), Dialogs::Yes | Dialogs::No) == Dialogs::Yes;
}

void TF_Print_Form5::exportar_excel(TQuery &Q_Registro, const QString &caminho, int NumeroTotalColunas)
{
    if (!mayWrite(caminho))
        return;
    QStringList cut;
    {
        // The inner block ends the wait cursor before the message boxes open; cut is declared
        // outside it so that the list survives.
        WaitCursor cursor;
        cut = SpreadsheetExport::WriteGuessed(Q_Registro, caminho, NumeroTotalColunas);
    }
    if (!cut.isEmpty())
        MessageDlg(CutCellsMessage(cut), int(Dialogs::Icon::Warning), Dialogs::Ok);
    MessageDlg(QStringLiteral("Relatório exportado com sucesso"), int(Dialogs::Icon::Information), Dialogs::Ok);
}

void TF_Print_Form5::exportar_pdf(TppReport &ppRelatorio, const QString &caminho)
{
    if (!mayWrite(caminho))
        return;
    ppRelatorio.DeviceType = QStringLiteral("PDFFile");
    ppRelatorio.TextFileName = caminho;
    // The file needs no print dialog; the report's next print asks again as before, or a print
    // after the export would go, whole, to the default printer without the user choosing.
    const bool dialog = ppRelatorio.ShowPrintDialog;
    // Declared before the setting is changed, so the old value returns even if Print throws. It
    // captures by reference, so the saved value must stay declared above it.
    const auto restore = qScopeGuard([&] { ppRelatorio.ShowPrintDialog = dialog; });
    ppRelatorio.ShowPrintDialog = false;
    ppRelatorio.Print(); // the file appears only once it is complete
    MessageDlg(QStringLiteral("Relatório exportado com sucesso"), int(Dialogs::Icon::Information), Dialogs::Ok);
}

void TF_Print_Form5::Preview(QObject *, TppReport *Report)
{
    auto *F_Preview = new TF_Preview;
    Application->Own(F_Preview);
    // Destroys the preview window when Execute returns or throws.
    const std::unique_ptr<TF_Preview> release(F_Preview);
    F_Preview->Execute(Report);
}

void TF_Print_Form5::exportar_relatorio(TQuery &Q_Registro, TppReport &ppRelatorio, int NumeroTotalColunas)
{
    F_RelatorioExportar = TF_RelatorioExportar::Create();
    const std::unique_ptr<TF_RelatorioExportar> release(F_RelatorioExportar);
    // The dialog receives plain pointers to the caller's query and report, so both must stay alive
    // until ShowModal returns.
    F_RelatorioExportar->Q_Registro = &Q_Registro;
    F_RelatorioExportar->ppRelatorio = &ppRelatorio;
    F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
    F_RelatorioExportar->ShowModal();
    // Called only after the modal dialog has closed. If it throws, the unique_ptr above still
    // destroys the dialog.
    Application->RethrowPending();
}

void TF_Print_Form5::abrir_planilha(const QString &caminho)
{
    bool opened = false;
    {
        WaitCursor cursor; // a program is given a moment to take the file
        // The second way is tried only when the first reports failure, so the file is not opened
        // twice.
        opened = SpreadsheetOpener::OpenWithDesktop(caminho) || SpreadsheetOpener::OpenWithOffice(caminho);
    }
    if (opened)
        return;
    // Reached only when both attempts failed; the wait cursor is already gone, as its block has
    // ended.
    Dialogs::MessageBox(messageOwner(), QStringLiteral(".:: Advertência ::."),
                        QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se "
                                       "algum destes softwares estão instalado!"),
                        Dialogs::Icon::Warning, Dialogs::Ok);
}
