/*
 * Lays out a three-column bar-code report and runs it from a form's two report buttons. The
 * constructor links query, data source, pipeline and report, then buildReport fills the report's
 * bands with elements bound to the query's columns by name. The query is not opened there: a click
 * opens it afresh and sends the same report object to the screen or the printer. While the report
 * runs, the page header's event fills in the logo and the user.
 */
#include "reports/U_RGabaritoClassificacaoFinal.h"

#include "forms/U_Preview.h"
#include "library/GlobalVars.h"
#include "library/SystemBrand.h"
#include "platform/app/TsiLang.h"
#include "platform/db/TQuery.h"
#include "platform/report/ReportStyle.h"
#include "platform/report/TppBDEPipeline.h"
#include "platform/report/TppReport.h"
#include "reports/GabaritoQuery.h"

#include <QFrame>
#include <QToolButton>
#include <memory>

TF_RGabaritoClassificacaoFinal *F_RGabaritoClassificacaoFinal = nullptr;

using ReportStyle::A4Page;
using ReportStyle::Font;
using ReportStyle::Text;

TF_RGabaritoClassificacaoFinal::TF_RGabaritoClassificacaoFinal(QWidget *parent)
    // both report buttons run B_VisualizaClick, which tells them apart by the sender
    : TF_Print_Form5(parent, ClickBindings{&TF_Print_Form5::B_VisualizaClick, &TF_Print_Form5::B_VisualizaClick})
{
    setObjectName(QStringLiteral("F_RGabaritoClassificacaoFinal"));
    const QString caption = QStringLiteral("Gabarito Classificação Final");
    setWindowTitle(caption);
    siLang_F_Print_Form5->AddCaption(QString(), {caption, caption, caption});
    setFixedSize(467, 217);
    Panel_ToolBar->setFixedWidth(467);
    ToolBar1->setFixedWidth(467);
    // a modeless template closing must never end the host's event loop
    setAttribute(Qt::WA_QuitOnClose, false);

    // Rows flow from Q_Relatorio through Ds_Relatorio and ppBDEPipeline1 to ppReport1, so each
    // object is made before the one that refers to it. All four take the form as parent.
    Q_Relatorio = new TQuery(this);
    Q_Relatorio->setObjectName(QStringLiteral("Q_Relatorio"));
    Q_Relatorio->SQL().Assign(GabaritoQuerySQL());
    Ds_Relatorio = new TDataSource(this, Q_Relatorio);
    Ds_Relatorio->setObjectName(QStringLiteral("Ds_Relatorio"));
    ppBDEPipeline1 = new TppBDEPipeline(this);
    ppBDEPipeline1->setObjectName(QStringLiteral("ppBDEPipeline1"));
    ppBDEPipeline1->UserName = QStringLiteral("BDEPipeline1");
    ppBDEPipeline1->DataSource = Ds_Relatorio;
    ppReport1 = new TppReport(this);
    ppReport1->setObjectName(QStringLiteral("ppReport1"));
    ppReport1->DataPipeline = ppBDEPipeline1;
    // Dereferences ppReport1, so it can run only once the report exists.
    buildReport();
}

// The global is cleared only while it still points to this form: if a second form has taken its
// place, destroying the first leaves that pointer as it is.
TF_RGabaritoClassificacaoFinal::~TF_RGabaritoClassificacaoFinal()
{
    if (F_RGabaritoClassificacaoFinal == this)
        F_RGabaritoClassificacaoFinal = nullptr;
}

void TF_RGabaritoClassificacaoFinal::buildReport()
{
    TppReport &r = *ppReport1;
    A4Page(r, 6350, QStringLiteral("Report")); // 6.35 mm margins
    // Lengths are in thousandths of a millimetre: A4's 210000 less two margins of 6350 leaves
    // 197300, and three columns of 65766 take 197298 of it.
    r.Columns = 3;
    r.ColumnWidth = 65766;

    TppBand &header = r.HeaderBand;
    header.Height = 19315;
    // Kept in a member because its picture is set only at print time. With the aspect ratio off,
    // any logo is drawn to the box's own shape, 42.069 by 17.198 mm.
    ppImage2 = header.Add<TppImage>(QStringLiteral("ppImage2"), 794, 0, 42069, 17198);
    ppImage2->Stretch = true;
    ppImage2->MaintainAspectRatio = false;
    header.Add<TppLine>(QStringLiteral("ppLine3"), 1058, 18521, 196586, 265)->Weight = 0.75;
    Text(header.Add<TppLabel>(QStringLiteral("ppLabel2"), 130471, 12965, 66379, 5842), Font("Arial", 14, true),
         TppAlignment::taRightJustified)
        ->Caption = QStringLiteral("Gabarito Classificação Final");
    header.BeforePrint = [this] { ppHeaderBand2BeforePrint(ppReport1); };

    r.ColumnHeaderBand.Height = 0;

    // A group ends where CODIGO_GRUPO changes from one row to the next, so this relies on the
    // query ordering by that column first; unsorted rows would split a group over several pages. A
    // group without rows gets no page.
    TppGroup *group = r.AddGroup(QStringLiteral("CODIGO_GRUPO"));
    group->NewPage = true;
    group->OutlineField = QStringLiteral("DESCRICAO_GRUPO"); // the outline names groups as their headers do
    group->HeaderBand.Height = 9525;
    Text(group->HeaderBand.Add<TppDBText>(QStringLiteral("ppDBText1"), 1852, 2381, 45508, 4191),
         Font("Arial", 10, true))
        ->DataField = QStringLiteral("DESCRICAO_GRUPO");
    group->FooterBand.Height = 0;

    TppBand &detail = r.DetailBand;
    // The page's 284300 of printable height, less the header, footer and group header, leaves
    // 249110: room for ten of these bands in a column.
    detail.Height = 23813;
    Text(detail.Add<TppDBText>(QStringLiteral("ppDBText2"), 3440, 1588, 60325, 3704), Font("Arial", 9))->DataField =
        QStringLiteral("DESCRICAO");
    auto *code = detail.Add<TppDBBarCode>(QStringLiteral("ppDBBarCode2"), 2117, 6085, 30226, 15610);
    code->DataField = QStringLiteral("COD_BARRA");
    // A narrow bar is 0.254 mm and a wide one three times that, 0.762 mm.
    code->BarWidth = 254;
    code->WideBarRatio = 3;
    code->PrintHumanReadable = true;
    code->Font = Font("Courier New", 8);

    r.ColumnFooterBand.Height = 0;
    r.ColumnFooterBand.AlignToBottom = true;

    // The footer's texts vary with the user, the locale and the page: each prints whole, growing
    // beside its box when it must (TextFit.h), instead of being cut at the box's edge.

    TppBand &footer = r.FooterBand;
    footer.Height = 6350;
    // The width is read once, here, so the page setup at the top of this method has to come first.
    footer.Add<TppLine>(QStringLiteral("ppLine4"), 0, 794, r.PrinterSetup.PrintableWidth(), 265)->Weight = 0.75;
    Text(footer.Add<TppLabel>(QStringLiteral("ppLabel3"), 3440, 1852, 53636, 3852), Font("Verdana", 9))->Caption =
        SystemBrand();
    ppLabel4 = Text(footer.Add<TppLabel>(QStringLiteral("ppLabel4"), 65088, 2117, 20638, 3704), Font("Arial", 9));
    ppLabel4->UserName = QStringLiteral("NomeUsuario1");
    ppLabel4->Caption = QStringLiteral("NomeUsuario");
    Text(footer.Add<TppLabel>(QStringLiteral("ppLabel5"), 114829, 1588, 14552, 4233), Font("Arial", 10))->Caption =
        QStringLiteral("Emissão:");
    Text(footer.Add<TppSystemVariable>(QStringLiteral("ppSystemVariable4"), 131498, 1588, 16933, 4233),
         Font("Arial", 10))
        ->VarType = TppVarType::vtPrintDate;
    Text(footer.Add<TppSystemVariable>(QStringLiteral("ppSystemVariable6"), 150813, 1852, 13758, 3969),
         Font("Arial", 10))
        ->VarType = TppVarType::vtPrintTime;
    Text(footer.Add<TppLabel>(QStringLiteral("ppLabel9"), 177800, 1588, 8202, 4233), Font("Arial", 10))->Caption =
        QStringLiteral("Pag.:");
    Text(footer.Add<TppSystemVariable>(QStringLiteral("ppSystemVariable5"), 184415, 1588, 8202, 4233),
         Font("Arial", 10), TppAlignment::taRightJustified)
        ->VarType = TppVarType::vtPageNo;
    // Runs after the last footer element is added, since one added below would keep its fixed box.
    // The cast passes over elements that are not text.
    for (const auto &element : footer.Elements())
        if (auto *label = dynamic_cast<TppTextComponent *>(element.get()))
            label->AutoSize = true;
}

// Also sets the user's label, which sits in the footer, replacing the placeholder caption given in
// buildReport. Without a logo the picture becomes an empty image, so none from an earlier run
// remains.
void TF_RGabaritoClassificacaoFinal::ppHeaderBand2BeforePrint(QObject *)
{
    const std::unique_ptr<QImage> logo = GetLogotipoEmpresa();
    ppImage2->Picture = logo ? *logo : QImage();
    ppLabel4->Caption = GetUsuarioBanco();
}

void TF_RGabaritoClassificacaoFinal::RefreshData()
{
    Q_Relatorio->Close();
    Q_Relatorio->Open();
}

// The data is refreshed before the sender is looked at, so both outputs start from newly read
// rows; a sender that is neither button gets the inherited handling and the refresh, but no
// output. DeviceType is set in each branch because the report object is reused and would otherwise
// keep the previous click's target.
void TF_RGabaritoClassificacaoFinal::B_VisualizaClick(QObject *sender)
{
    TF_Print_Form5::B_VisualizaClick(sender);
    RefreshData();
    if (sender == B_Visualiza) {
        ppReport1->DeviceType = QStringLiteral("Screen");
        // The preview form is destroyed when this block ends, also if Execute throws.
        const std::unique_ptr<TF_Preview> F_Preview(new TF_Preview(this));
        F_Preview->Execute(ppReport1);
    } else if (sender == B_Imprime) {
        ppReport1->DeviceType = QStringLiteral("Printer");
        ppReport1->Print();
    }
}
