#include "forms/U_RelatorioExportar.h"

#include "forms/C_Print_Form5.h"
#include "forms/Glyphs.h"
#include "platform/app/Dialogs.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TSaveDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TF_RelatorioExportar *F_RelatorioExportar = nullptr;
TF_Print_Form5 *F_Print_Form5 = nullptr;

namespace {
// A label whose right edge follows its text from a fixed left edge.
QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->adjustSize();
    l->move(left, top);
    return l;
}

const QString kExtension[] = {QStringLiteral(".xlsx"), QStringLiteral(".pdf")}; // by format: Excel, PDF

// The file the chosen format writes: the extension follows the format chosen when saving, whatever
// the user did first. A name ending in the other format's extension (picked while that one was
// chosen) takes this one's; a PDF file's name ends in ".pdf", added when missing, never doubled;
// a workbook is written under any other name as typed.
QString targetPath(int format, const QString &path)
{
    const QString &own = kExtension[format];
    const QString &other = kExtension[1 - format];
    if (path.endsWith(other, Qt::CaseInsensitive))
        return path.chopped(other.size()) + own;
    if (format == 1 && !path.endsWith(own, Qt::CaseInsensitive))
        return path + own;
    return path;
}
} // namespace

TF_RelatorioExportar::TF_RelatorioExportar(QWidget *parent)
    : TF_Consult_Form5(parent), Label1(label(this, QStringLiteral("Label1"), QStringLiteral("Formato"), 24, 78)),
      cxComboFormaExportar(new TComboBox(this)),
      Label11(label(this, QStringLiteral("Label11"), QStringLiteral("Caminho"), 23, 108)), caminho(new QLineEdit(this)),
      b_arquivo(new QToolButton(this)), SaveDialog1(new TSaveDialog(this))
{
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setWindowTitle(QStringLiteral("Exportar"));
    resize(489, 168);

    // "&Sair" keeps Alt+S; the save button takes the next free letter of its caption, as the
    // component library's automatic hot keys give it
    B_Localiza->setText(QStringLiteral("S&alvar"));
    B_Localiza->SetHint(QStringLiteral("Salvar"), false);
    B_Localiza->SetGlyph(Glyphs::Salvar());
    B_Sair->SetGlyph(Glyphs::Sair());
    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);
    OnClick(B_Localiza, [this] { B_LocalizaClick(B_Localiza); });

    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->setGeometry(75, 74, 219, 21);
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});

    caminho->setObjectName(QStringLiteral("caminho"));
    caminho->setGeometry(75, 104, 331, 21);

    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setGeometry(412, 103, 20, 22);
    b_arquivo->setAutoRaise(true);
    b_arquivo->setIcon(Glyphs::Arquivo());
    b_arquivo->setIconSize(QSize(16, 16));
    b_arquivo->setFocusPolicy(Qt::NoFocus);
    OnClick(b_arquivo, [this] { b_arquivoClick(b_arquivo); });

    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->DefaultExt = QStringLiteral("xlsx");
    // the save dialog offers the extension of the format chosen
    connect(cxComboFormaExportar, &QComboBox::currentIndexChanged, this, [this](int format) {
        SaveDialog1->DefaultExt = format == 1 ? QStringLiteral("pdf") : QStringLiteral("xlsx");
    });

    setTabOrder(cxComboFormaExportar, caminho);
}

TF_RelatorioExportar::~TF_RelatorioExportar()
{
    if (F_RelatorioExportar == this)
        F_RelatorioExportar = nullptr;
    TF_Print_Form5 *form = F_Print_Form5;
    F_Print_Form5 = nullptr;
    delete form;
}

TF_RelatorioExportar *TF_RelatorioExportar::Create()
{
    auto *dialog = new TF_RelatorioExportar;
    Application->Own(dialog);
    dialog->AfterConstruction();
    return dialog;
}

void TF_RelatorioExportar::FormCreate(QObject *Sender)
{
    TF_Consult_Form5::FormCreate(Sender);
    // never shown: its export operations do the work
    F_Print_Form5 = new TF_Print_Form5;
    Application->Own(F_Print_Form5);
}

void TF_RelatorioExportar::FormShow(QObject *Sender)
{
    TF_Consult_Form5::FormShow(Sender);
    cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::b_arquivoClick(QObject *)
{
    if (SaveDialog1->Execute(this))
        caminho->setText(SaveDialog1->FileName);
}

void TF_RelatorioExportar::B_LocalizaClick(QObject *Sender)
{
    TF_Consult_Form5::B_LocalizaClick(Sender);
    if (caminho->text().isEmpty()) {
        F_Print_Form5->MessageDlg(
            QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
            int(Dialogs::Icon::Information), Dialogs::Ok, this);
        caminho->setFocus();
        return;
    }
    const int format = cxComboFormaExportar->currentIndex() == 0 ? 0 : 1;
    const QString path = targetPath(format, caminho->text());
    if (format == 0)
        F_Print_Form5->exportar_excel2(*Q_Registro, path);
    else
        F_Print_Form5->exportar_pdf(*ppRelatorio, path);
}
