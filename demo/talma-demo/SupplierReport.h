#pragma once
// A report form as the system's report screens are built on the print form: the cattle suppliers of
// the demo, with the print form's preview, print and export buttons all shown.
#include "forms/C_Print_Form5.h"

class TDataSource;
class TppBDEPipeline;

class TF_RFornecedorGado : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_RFornecedorGado(QWidget *parent = nullptr);

    TQuery *Q_Relatorio;
    TDataSource *Ds_Relatorio;
    TppBDEPipeline *ppBDEPipeline1;
    TppReport *ppReport1;

    // The columns the export writes: code, name, farm, town, state.
    static constexpr int Colunas = 5;

    void B_VisualizaClick(QObject *sender) override;
    void B_ImprimeClick(QObject *sender) override;
    void B_ExportarClick(QObject *sender);

private:
    void buildReport();
    void refresh();
};
