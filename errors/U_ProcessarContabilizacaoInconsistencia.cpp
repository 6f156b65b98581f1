/*
 * Lists accounting inconsistencies in a grid with a row count and prints the same rows as a
 * report. One query feeds both: the grid reads it through the data source, the report through a
 * pipeline on that same source. The constructor builds everything and opens the query as its last
 * step. FormCreate then works out the company name and the period, which reach the report's labels
 * just before printing.
 */
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"

#include "forms/Glyphs.h"
#include "library/GlobalVars.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "platform/db/TQuery.h"
#include "platform/report/TppBDEPipeline.h"
#include "platform/report/TppReport.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TGridFooter.h"

#include <QHeaderView>

// Set and reset by TF_Erro::ProcessInconsistencies around each showing; null at other times.
TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia = nullptr;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent), DS_Inconsistencia(new TDataSource(this)), Q_Inconsistencia(new TQuery(this)),
      ToolButton1(new TToolDivider(ToolBar1, QStringLiteral("ToolButton1"))),
      B_Imprime(new TSpeedButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"))),
      Relatorio(new TppReport(this)), Q_Relatorio(new TppBDEPipeline(this)),
      cxGrid1(new TPanel(this, QStringLiteral("cxGrid1"))),
      cxGrid1DBTableView1(new TDBGrid(cxGrid1, QStringLiteral("cxGrid1DBTableView1"))),
      cxGrid1Footer(new TGridFooter(cxGrid1, QStringLiteral("cxGrid1Footer"), cxGrid1DBTableView1))
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(885, 560);

    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    DS_Inconsistencia->DataSet = Q_Inconsistencia;
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    // Besides all the table's columns, the select adds "descricao", the first 250 characters of
    // descricao_erro. The grid's last column shows that shortened text.
    Q_Inconsistencia->SQL().Assign({
        QStringLiteral("select i.*,"),
        QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
        QStringLiteral("  from talma_fis.inconsistencia_contabilizacao i"),
        QStringLiteral("order by i.data,"),
        QStringLiteral("         i.especie"),
        QStringLiteral(" "),
    });

    // Each call places a control directly after another, so the toolbar runs exit button, divider,
    // print button. The divider has to go in first, as the print button is placed relative to it.
    ToolBar1->InsertAfter(B_Sair, ToolButton1);
    ToolBar1->InsertAfter(ToolButton1, B_Imprime);
    B_Imprime->SetHint(QStringLiteral("Imprimir o relatório"), true);
    B_Sair->SetGlyph(Glyphs::Sair());
    B_Imprime->SetGlyph(Glyphs::Imprime());
    OnClick(B_Imprime, [this] { B_ImprimeClick(B_Imprime); });

    Relatorio->setObjectName(QStringLiteral("Relatorio"));
    Q_Relatorio->setObjectName(QStringLiteral("Q_Relatorio"));
    // Shares the grid's data source, so the report prints the rows of the query that is already
    // open.
    Q_Relatorio->DataSource = DS_Inconsistencia;
    Relatorio->DataPipeline = Q_Relatorio;
    // Called by the report when it is about to print, the moment at which the labels are filled.
    Relatorio->BeforePrint = [this] { RelatorioBeforePrint(Relatorio); };
    buildReport();

    Align(cxGrid1, TAlign::Client);
    // The footer takes a strip of fixed height at the bottom and the grid gets the rest of the
    // panel.
    cxGrid1->Align(cxGrid1Footer, TAlign::Bottom, TGridFooter::Height);
    cxGrid1->Align(cxGrid1DBTableView1, TAlign::Client);
    TDBGrid *view = cxGrid1DBTableView1;
    view->SetDataSource(DS_Inconsistencia);
    const Qt::Alignment centred = Qt::AlignCenter;
    // Kept in a variable because the footer places its count under this column.
    TDBGridColumn *empresa = view->AddColumn(QStringLiteral("cxGrid1DBTableView1CODIGO_EMPRESA"),
                                             QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 76, centred);
    view->AddColumn(QStringLiteral("cxGrid1DBTableView1DATA"), QStringLiteral("DATA"), QStringLiteral("Data"), 74,
                    centred);
    view->AddColumn(QStringLiteral("cxGrid1DBTableView1CHAVE"), QStringLiteral("CHAVE"), QStringLiteral("Chave"), 69,
                    centred);
    view->AddColumn(QStringLiteral("cxGrid1DBTableView1ESPECIE"), QStringLiteral("ESPECIE"), QStringLiteral("Espécie"),
                    126, centred);
    view->AddColumn(QStringLiteral("cxGrid1DBTableView1DOCUMENTO"), QStringLiteral("DOCUMENTO"),
                    QStringLiteral("Documento"), 146, centred);
    // The width of 0 has no effect on screen: the header stretches its last section over the space
    // left. This column must stay last, or another one would be stretched in its place.
    view->AddColumn(QStringLiteral("cxGrid1DBTableView1DESCRICAO"), QStringLiteral("DESCRICAO"),
                    QStringLiteral("Descrição"), 0, centred);
    view->horizontalHeader()->setStretchLastSection(true);
    // Shows the number of rows with the text "Total:", not a sum of the company codes.
    cxGrid1Footer->SetCount(empresa, QStringLiteral("Total:"));

    // the stored query is active: it opens while the form is built, and a failure fails the creation
    Q_Inconsistencia->Open();
}

// Prepares the two texts for the report's heading; the base form's own set-up runs first.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject *Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    sEmpresaContabil = GetNomeEmpresa(GetEmpresaAtual().toDouble());
    // Both ends of the period are the server's current date without its time, written in the
    // configured short format and joined with " a ".
    const QString format = FormatSettings().ShortDateFormat;
    const QString first = DateTime::FromDays(GetDataHoraServidor()).date().toString(format);
    const QString second = DateTime::FromDays(GetDataHoraServidor()).date().toString(format);
    sPeriodoContabil = first + QStringLiteral(" a ") + second;
}

// Prints from the query as it stands, without running it again, so the paper matches the rows in
// the grid.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject *)
{
    Relatorio->DeviceType = QStringLiteral("Printer");
    Relatorio->Print();
}

// Copies the texts at print time because the constructor builds the report before FormCreate has
// filled them.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(QObject *)
{
    pplbEmpresa->Caption = sEmpresaContabil;
    pplbPeriodo->Caption = sPeriodoContabil;
}
