#pragma once
// The base of every report form: a toolbar with "&Visualiza", "&Imprime" and "&Sair", a click guard
// that drops a second click while the first one's work runs, Enter moving between fields, and the
// report services (preview, spreadsheet and PDF export, export dialog).
#include "platform/ui/Controls.h"
#include "platform/ui/TForm.h"

class TQuery;
class TppReport;
class TsiLang;

class TF_Print_Form5 : public TForm {
    Q_OBJECT
public:
    using Handler = void (TF_Print_Form5::*)(QObject *sender);
    // The click handlers the layout binds to the two report buttons; a descendant may bind its own.
    struct ClickBindings {
        Handler visualiza = &TF_Print_Form5::B_VisualizaClick;
        Handler imprime = &TF_Print_Form5::B_ImprimeClick;
    };

    explicit TF_Print_Form5(QWidget *parent = nullptr);
    TF_Print_Form5(QWidget *parent, ClickBindings bindings);

    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TBevel *Bevel_Panel;
    TSpeedButton *B_Visualiza;
    TSpeedButton *B_Imprime;
    TSpeedButton *B_Exportar;
    TSpeedButton *B_Envia;
    TSpeedButton *B_Sair;
    TToolDivider *ToolButton1;
    TsiLang *siLang_F_Print_Form5;

    bool BotaoClicado = false;
    Handler EventoVisualizaFilho = nullptr;
    Handler EventoImprimeFilho = nullptr;

    void FormShow(QObject *sender) override;
    virtual void B_VisualizaClick(QObject *sender);
    virtual void B_ImprimeClick(QObject *sender);
    void B_SairClick(QObject *sender);
    void ToolButton6Click(QObject *sender);
    void B_ConfiguraClick(QObject *sender);
    void VisualizaProtegido(QObject *sender);
    void ImprimeProtegido(QObject *sender);

    // Report services.
    // Shows the report in a new preview window, released afterwards whatever happens.
    void Preview(QObject *Sender, TppReport *Report);
    void exportar_excel(TQuery &Q_Registro, const QString &caminho, int NumeroTotalColunas);
    void exportar_excel2(TQuery &Q_Registro, const QString &caminho);
    // Prints the report into a PDF file, asking first when the file exists; failures go to the caller.
    void exportar_pdf(TppReport &ppRelatorio, const QString &caminho);
    // Opens the export dialog for this query and report, modally.
    void exportar_relatorio(TQuery &Q_Registro, TppReport &ppRelatorio, int NumeroTotalColunas);
    void abrir_planilha(const QString &caminho);

    // The warning that texts too long for a cell were cut, naming the cells.
    static QString CutCellsMessage(const QStringList &cells);

    // A message dialog titled and captioned in the form's language, over parent (when none, the
    // window the user sees: this form, or the one using it while it stays hidden).
    int MessageDlg(const QString &text, int kind, int buttons, QWidget *parent = nullptr);

protected:
    // Enter moves the focus as report forms do, Esc closes the form; true when the key was consumed.
    bool FormKeyPress(QObject *sender, QKeyEvent *key) override;
    TSpeedButton *addToolButton(const QString &name, const QString &caption, const QString &hint, const QIcon &glyph);

private:
    using TForm::FormCreate;
    void FormCreate(ClickBindings bindings);
    // The window message boxes are centred on: this form when shown, else the active window.
    QWidget *messageOwner();
    void runGuarded(Handler saved, QObject *sender);
    void buildTranslations();
    // The question before replacing an existing file; true when there is none or the user agrees.
    // A folder at the path throws, saying so.
    bool mayWrite(const QString &caminho);
};
