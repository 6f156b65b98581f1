/*
 * Builds a supplier listing in code and offers it for preview, printing and export. The
 * constructor links query, data source, pipeline and report, then lays out the bands from one
 * column table that serves both headings and data fields. Each of the three button handlers runs
 * the query again through refresh before it hands the report on. A column therefore has to agree
 * in the table, in the select's aliases and in the Colunas count.
 */
#include "demo/talma-demo/SupplierReport.h"

#include "platform/app/TsiLang.h"
#include "platform/db/TQuery.h"
#include "platform/report/ReportStyle.h"
#include "platform/report/TppBDEPipeline.h"
#include "platform/report/TppReport.h"

namespace {

// Columns of the listing: field, title, left edge and width (thousandths of a millimetre).
struct Column {
    const char *field;
    const char *title;
    int left;
    int width;
};
// Each column starts 1000 after the end of the one before: 0 + 16000 + 1000 = 17000, then 17000 +
// 62000 + 1000 = 80000. The last ends at 182000 + 8000 = 190000, the width of the title and the
// rule, so widening one column means moving those after it.
const Column kColumns[] = {
    {"CODIGO", "Código", 0, 16000},
    {"NOME", "Nome", 17000, 62000},
    {"PROPRIEDADE", "Propriedade", 80000, 50000},
    {"MUNICIPIO", "Município", 131000, 50000},
    {"UF", "UF", 182000, 8000},
};

} // namespace

TF_RFornecedorGado::TF_RFornecedorGado(QWidget *parent) : TF_Print_Form5(parent)
{
    setObjectName(QStringLiteral("F_RFornecedorGado"));
    // The captions are given in the order Portuguese, Spanish, English.
    siLang_F_Print_Form5->AddCaption(QString(),
                                     {QStringLiteral("Fornecedores de Gado"), QStringLiteral("Proveedores de Ganado"),
                                      QStringLiteral("Cattle Suppliers")});
    siLang_F_Print_Form5->AddCaption(
        QStringLiteral("B_Exportar"),
        {QStringLiteral("E&xportar"), QStringLiteral("E&xportar"), QStringLiteral("E&xport")});
    // Has to follow the AddCaption calls, so that the new captions are known when the current
    // language is applied.
    siLang_F_Print_Form5->Apply(siLang_F_Print_Form5->Language());
    B_Exportar->show();
    // Connected here because B_ExportarClick is this class's own method, while the preview and
    // print handlers override those of the base form.
    OnClick(B_Exportar, [this] { B_ExportarClick(B_Exportar); });

    Q_Relatorio = new TQuery(this);
    Q_Relatorio->setObjectName(QStringLiteral("Q_Relatorio"));
    // The quoted aliases are the names the detail band's fields look up, so they must match the
    // field names in kColumns exactly.
    Q_Relatorio->SQL().SetText(QStringLiteral("select codigo_fornecedor \"CODIGO\", nome \"NOME\", propriedade "
                                              "\"PROPRIEDADE\", municipio \"MUNICIPIO\", uf \"UF\"\n"
                                              "from talma_pec.fornecedor_gado\norder by nome"));
    Ds_Relatorio = new TDataSource(this, Q_Relatorio);
    ppBDEPipeline1 = new TppBDEPipeline(this);
    ppBDEPipeline1->DataSource = Ds_Relatorio;
    ppReport1 = new TppReport(this);
    ppReport1->setObjectName(QStringLiteral("ppReport1"));
    ppReport1->DataPipeline = ppBDEPipeline1;
    // Comes last because it dereferences ppReport1.
    buildReport();
}

void TF_RFornecedorGado::buildReport()
{
    TppReport &r = *ppReport1;
    ReportStyle::A4Page(r, 10000, QStringLiteral("Fornecedores de Gado"));

    TppBand &header = r.HeaderBand;
    // The headings end at 9500 + 4500 = 14000 and the rule lies at 14500, which leaves some space
    // before the first row.
    header.Height = 16000;
    ReportStyle::Text(header.Add<TppLabel>(QStringLiteral("ppTitulo"), 0, 0, 190000, 7000),
                      ReportStyle::Font("Arial", 14, true))
        ->Caption = QStringLiteral("Fornecedores de Gado");
    // The field name makes each label's object name unique, as in "ppTituloNOME". Titles are read
    // as UTF-8 because they hold accented letters; field names are plain ASCII.
    for (const Column &c : kColumns)
        ReportStyle::Text(
            header.Add<TppLabel>(QStringLiteral("ppTitulo") + QLatin1String(c.field), c.left, 9500, c.width, 4500),
            ReportStyle::Font("Arial", 9, true))
            ->Caption = QString::fromUtf8(c.title);
    header.Add<TppLine>(QStringLiteral("ppLinha"), 0, 14500, 190000, 265)->Weight = 0.75;

    TppBand &detail = r.DetailBand;
    // The height of one row: the text fills 400 to 4400, with 400 left free above and below it.
    detail.Height = 4800;
    for (const Column &c : kColumns)
        ReportStyle::Text(
            detail.Add<TppDBText>(QStringLiteral("ppDB") + QLatin1String(c.field), c.left, 400, c.width, 4000),
            ReportStyle::Font("Arial", 8))
            ->DataField = QLatin1String(c.field);

    TppBand &footer = r.FooterBand;
    footer.Height = 6000;
    ReportStyle::Text(footer.Add<TppSystemVariable>(QStringLiteral("ppData"), 0, 1500, 40000, 4000),
                      ReportStyle::Font("Arial", 8))
        ->VarType = TppVarType::vtPrintDate;
    // The box ends at 170000 + 20000 = 190000, so the right-aligned page number lines up with the
    // right edge of the listing.
    ReportStyle::Text(footer.Add<TppSystemVariable>(QStringLiteral("ppPagina"), 170000, 1500, 20000, 4000),
                      ReportStyle::Font("Arial", 8), TppAlignment::taRightJustified)
        ->VarType = TppVarType::vtPageNo;
}

// Closing first makes Open run the statement again, so the output shows the rows as they are now.
// If Open throws, the calling handler stops before any output.
void TF_RFornecedorGado::refresh()
{
    Q_Relatorio->Close();
    Q_Relatorio->Open();
}

void TF_RFornecedorGado::B_VisualizaClick(QObject *sender)
{
    refresh();
    // The device type must be set on every run, since preview and print share one report object
    // and the last value stays.
    ppReport1->DeviceType = QStringLiteral("Screen");
    Preview(sender, ppReport1);
}

void TF_RFornecedorGado::B_ImprimeClick(QObject *)
{
    refresh();
    ppReport1->DeviceType = QStringLiteral("Printer");
    ppReport1->Print();
}

void TF_RFornecedorGado::B_ExportarClick(QObject *)
{
    refresh();
    // Takes the open query as well as the report; Colunas is the number of columns to write.
    exportar_relatorio(*Q_Relatorio, *ppReport1, Colunas);
}
