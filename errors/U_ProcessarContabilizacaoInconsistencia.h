#pragma once
// The list of accounting inconsistencies the server recorded for a failed posting: a grid with a
// row count, and a printed report of the whole list. Opened only by the exception form.
#include "forms/C_Form5.h"

class TDBGrid;
class TDataSource;
class TGridFooter;
class TPanel;
class TppBDEPipeline;
class TppLabel;
class TppReport;
class TQuery;

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);

    TDataSource *DS_Inconsistencia;
    TQuery *Q_Inconsistencia;
    TToolDivider *ToolButton1;
    TSpeedButton *B_Imprime;
    TppReport *Relatorio;
    TppBDEPipeline *Q_Relatorio;
    TppLabel *pplbEmpresa;
    TppLabel *pplbPeriodo;
    TPanel *cxGrid1;
    TDBGrid *cxGrid1DBTableView1;
    TGridFooter *cxGrid1Footer; // the view's footer: the row count under the company column

    // The company and period lines of the report header, set at creation.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void B_ImprimeClick(QObject *Sender);
    void RelatorioBeforePrint(QObject *Sender);

protected:
    void FormCreate(QObject *Sender) override;

private:
    void buildReport();
};

extern TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia;
