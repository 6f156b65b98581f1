#include "forms/C_Print_Form5.h"

#include "forms/EnterKey.h"
#include "forms/SpreadsheetExport.h"
#include "forms/SpreadsheetOpener.h"
#include "forms/U_Preview.h"
#include "forms/U_RelatorioExportar.h"
#include "library/Application.h"
#include "library/TsiLang.h"
#include "library/U_Datamodule_Library.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/report/TppReport.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <memory>

namespace {

// Clears a flag when the work it guards ends, whichever way it ends.
struct FlagReset {
    bool &flag;
    ~FlagReset() { flag = false; }
};

// Restores the cursor on every path out.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TF_Print_Form5::TF_Print_Form5(QWidget *parent) : TF_Print_Form5(parent, ClickBindings{}) {}

TF_Print_Form5::TF_Print_Form5(QWidget *parent, ClickBindings bindings) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Print_Form5"));
    setWindowTitle(QStringLiteral("Relatorio"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(481, 199);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    setFont(f);

    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setGeometry(0, 0, width(), 37);
    Panel_ToolBar->setAutoFillBackground(true);
    QPalette white = Panel_ToolBar->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel_ToolBar->setPalette(white);
    Panel_TopToolBar = new QFrame(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setGeometry(0, 0, width(), 5);
    ToolBar1 = new QWidget(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setGeometry(0, 5, width(), 30);
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setGeometry(0, 34, width(), 3);

    B_Visualiza = addToolButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"), QStringLiteral("Exibir o relatório em vídeo"), 0);
    B_Imprime = addToolButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"), 65);
    B_Exportar = addToolButton(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"), QStringLiteral("Exportar"), 130);
    B_Envia = addToolButton(QStringLiteral("B_Envia"), QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"), 195);
    B_Sair = addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"), 260);
    B_Exportar->hide();
    B_Envia->hide();
    ToolButton1 = new QFrame(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setFrameShape(QFrame::VLine);
    ToolButton1->setGeometry(325, 0, 8, 26);

    connect(B_Sair, &QToolButton::clicked, this, [this] { Application->Guard(B_Sair, [this] { B_SairClick(B_Sair); }); });

    siLang_F_Print_Form5 = new TsiLang(this);
    siLang_F_Print_Form5->setObjectName(QStringLiteral("siLang_F_Print_Form5"));
    buildTranslations();
    siLang_F_Print_Form5->Apply(siLang_F_Print_Form5->Language());

    qApp->installEventFilter(this); // key preview: the form sees every key first
    FormCreate(bindings);
}

QToolButton *TF_Print_Form5::addToolButton(const QString &name, const QString &caption, const QString &hint, int x)
{
    auto *b = new QToolButton(ToolBar1);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setGeometry(x, 0, 65, 26);
    b->setCursor(Qt::PointingHandCursor);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    f.setBold(true);
    b->setFont(f);
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    b->setPalette(p);
    return b;
}

void TF_Print_Form5::buildTranslations()
{
    TsiLang *t = siLang_F_Print_Form5;
    t->AddCaption(QString(), {QStringLiteral("Relatorio"), QStringLiteral("Reporte"), QStringLiteral("Report")});
    t->AddCaption(QStringLiteral("B_Visualiza"), {QStringLiteral("&Visualiza"), QStringLiteral("&Ver"), QStringLiteral("&View")});
    t->AddCaption(QStringLiteral("B_Imprime"), {QStringLiteral("&Imprime"), QStringLiteral("&Imprime"), QStringLiteral("&Print")});
    t->AddCaption(QStringLiteral("B_Envia"), {QStringLiteral("&Envia"), QStringLiteral("&Envia"), QStringLiteral("&Send")});
    t->AddCaption(QStringLiteral("B_Sair"), {QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("E&xit")});
    t->AddHint(QStringLiteral("B_Visualiza"), {QStringLiteral("Exibir o relatório em vídeo"), QStringLiteral("Vea el informe en video"), QStringLiteral("View the report on video")});
    t->AddHint(QStringLiteral("B_Imprime"), {QStringLiteral("Imprimir o relatório"), QStringLiteral("Imprimir el informe"), QStringLiteral("Print the report")});
    t->AddHint(QStringLiteral("B_Envia"), {QStringLiteral("Enviar E-mail"), QStringLiteral("Enviar correo"), QStringLiteral("Send E-mail")});
    t->AddHint(QStringLiteral("B_Sair"), {QStringLiteral("Fechar a janela"), QStringLiteral("Cierre la ventana"), QStringLiteral("Close the window")});
    const QList<QStringList> dialog = {
        {QStringLiteral("Warning"), QStringLiteral("Warning"), QStringLiteral("Advertencia"), QStringLiteral("Warning")},
        {QStringLiteral("Error"), QStringLiteral("Error"), QStringLiteral("Error"), QStringLiteral("Error")},
        {QStringLiteral("Information"), QStringLiteral("Information"), QStringLiteral("Información"), QStringLiteral("Information")},
        {QStringLiteral("Confirm"), QStringLiteral("Confirm"), QStringLiteral("Confirmar"), QStringLiteral("Confirm")},
        {QStringLiteral("Yes"), QStringLiteral("&Yes"), QStringLiteral("&Sí"), QStringLiteral("&Yes")},
        {QStringLiteral("No"), QStringLiteral("&No"), QStringLiteral("&No"), QStringLiteral("&No")},
        {QStringLiteral("OK"), QStringLiteral("OK"), QStringLiteral("OK"), QStringLiteral("OK")},
        {QStringLiteral("Cancel"), QStringLiteral("Cancel"), QStringLiteral("Cancelar"), QStringLiteral("Cancel")},
        {QStringLiteral("Abort"), QStringLiteral("&Abort"), QStringLiteral("&Abortar"), QStringLiteral("&Abort")},
        {QStringLiteral("Retry"), QStringLiteral("&Retry"), QStringLiteral("&Reintente"), QStringLiteral("&Retry")},
        {QStringLiteral("Ignore"), QStringLiteral("&Ignore"), QStringLiteral("&Pasar por alto"), QStringLiteral("&Ignore")},
        {QStringLiteral("All"), QStringLiteral("&All"), QStringLiteral("&Todo"), QStringLiteral("&All")},
        {QStringLiteral("NoToAll"), QStringLiteral("N&o to All"), QStringLiteral("N&o a todo"), QStringLiteral("N&o to All")},
        {QStringLiteral("YesToAll"), QStringLiteral("Yes to &All"), QStringLiteral("Sí &a todo"), QStringLiteral("Yes to &All")},
        {QStringLiteral("Help"), QStringLiteral("&Help"), QStringLiteral("&Ayudar"), QStringLiteral("&Help")},
    };
    for (const QStringList &row : dialog)
        t->AddDialogText(row[0], row.mid(1));
}

void TF_Print_Form5::FormCreate(ClickBindings bindings)
{
    QCoreApplication::processEvents();
    EventoVisualizaFilho = bindings.visualiza;
    EventoImprimeFilho = bindings.imprime;
    connect(B_Visualiza, &QToolButton::clicked, this, [this] {
        Application->Guard(B_Visualiza, [this] { VisualizaProtegido(B_Visualiza); });
    });
    connect(B_Imprime, &QToolButton::clicked, this, [this] {
        Application->Guard(B_Imprime, [this] { ImprimeProtegido(B_Imprime); });
    });
    BotaoClicado = false;
}

void TF_Print_Form5::runGuarded(Handler saved, QObject *sender)
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus(); // completes pending input in an edit
    if (BotaoClicado)
        throw EAbort();
    BotaoClicado = true;
    FlagReset reset{BotaoClicado};
    if (saved)
        (this->*saved)(sender);
}

void TF_Print_Form5::VisualizaProtegido(QObject *sender) { runGuarded(EventoVisualizaFilho, sender); }
void TF_Print_Form5::ImprimeProtegido(QObject *sender) { runGuarded(EventoImprimeFilho, sender); }

void TF_Print_Form5::FormShow(QObject *) {}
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

void TF_Print_Form5::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        Application->Guard(this, [this] { FormShow(this); });
    }
}

bool TF_Print_Form5::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && w->window() == this && (w == this || isAncestorOf(w)))
            return FormKeyPress(static_cast<QKeyEvent *>(event));
    }
    return QDialog::eventFilter(watched, event);
}

bool TF_Print_Form5::FormKeyPress(QKeyEvent *event)
{
    if (!EnterMovesFocus(focusWidget(), event))
        return false;
    focusNextChild();
    return true;
}

int TF_Print_Form5::MessageDlg(const QString &text, int kind, int buttons, QWidget *parent)
{
    static const QHash<int, QString> titles = {{int(Dialogs::Icon::Warning), QStringLiteral("Warning")},
                                               {int(Dialogs::Icon::Error), QStringLiteral("Error")},
                                               {int(Dialogs::Icon::Information), QStringLiteral("Information")},
                                               {int(Dialogs::Icon::Question), QStringLiteral("Confirm")}};
    const QHash<int, QString> captions = {{Dialogs::Yes, siLang_F_Print_Form5->DialogText(QStringLiteral("Yes"))},
                                          {Dialogs::No, siLang_F_Print_Form5->DialogText(QStringLiteral("No"))},
                                          {Dialogs::Ok, siLang_F_Print_Form5->DialogText(QStringLiteral("OK"))},
                                          {Dialogs::Cancel, siLang_F_Print_Form5->DialogText(QStringLiteral("Cancel"))}};
    return Dialogs::MessageBox(parent ? parent : this, siLang_F_Print_Form5->DialogText(titles.value(kind)), text,
                               Dialogs::Icon(kind), buttons, captions);
}

void TF_Print_Form5::exportar_excel2(TQuery &Q_Registro, const QString &caminho)
{
    try {
        SpreadsheetExport::WriteTyped(Q_Registro, caminho);
        const int answer = Dialogs::MessageBox(this, QStringLiteral(".:: Processo Concluído ::."),
                                               QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                                               Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No);
        if (answer == Dialogs::Yes)
            abrir_planilha(caminho);
    } catch (...) {
        MessageDlg(QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice."),
                   int(Dialogs::Icon::Information), Dialogs::Ok);
    }
}

bool TF_Print_Form5::mayWrite(const QString &caminho)
{
    return !QFileInfo::exists(caminho)
           || MessageDlg(QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"),
                         int(Dialogs::Icon::Warning), Dialogs::Yes | Dialogs::No) == Dialogs::Yes;
}

void TF_Print_Form5::exportar_excel(TQuery &Q_Registro, const QString &caminho, int NumeroTotalColunas)
{
    if (!mayWrite(caminho))
        return;
    {
        WaitCursor cursor;
        SpreadsheetExport::WriteGuessed(Q_Registro, caminho, NumeroTotalColunas);
    }
    MessageDlg(QStringLiteral("Relatório exportado com sucesso"), int(Dialogs::Icon::Information), Dialogs::Ok);
}

void TF_Print_Form5::exportar_pdf(TppReport &ppRelatorio, const QString &caminho)
{
    if (!mayWrite(caminho))
        return;
    ppRelatorio.DeviceType = QStringLiteral("PDFFile");
    ppRelatorio.TextFileName = caminho;
    ppRelatorio.ShowPrintDialog = false;
    ppRelatorio.Print(); // the file appears only once it is complete
    MessageDlg(QStringLiteral("Relatório exportado com sucesso"), int(Dialogs::Icon::Information), Dialogs::Ok);
}

void TF_Print_Form5::Preview(QObject *, TppReport *Report)
{
    auto *F_Preview = new TF_Preview;
    Application->Own(F_Preview);
    const std::unique_ptr<TF_Preview> release(F_Preview);
    F_Preview->Execute(Report);
}

void TF_Print_Form5::exportar_relatorio(TQuery &Q_Registro, TppReport &ppRelatorio, int NumeroTotalColunas)
{
    F_RelatorioExportar = TF_RelatorioExportar::Create();
    const std::unique_ptr<TF_RelatorioExportar> release(F_RelatorioExportar);
    F_RelatorioExportar->Q_Registro = &Q_Registro;
    F_RelatorioExportar->ppRelatorio = &ppRelatorio;
    F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
    F_RelatorioExportar->ShowModal();
    Application->RethrowPending();
}

void TF_Print_Form5::abrir_planilha(const QString &caminho)
{
    if (SpreadsheetOpener::OpenWithDesktop(caminho) || SpreadsheetOpener::OpenWithOffice(caminho))
        return;
    Dialogs::MessageBox(this, QStringLiteral(".:: Advertência ::."),
                        QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes softwares estão instalado!"),
                        Dialogs::Icon::Warning, Dialogs::Ok);
}
