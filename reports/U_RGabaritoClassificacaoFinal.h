#pragma once
// The final classification template: a sheet of Code 39 bar codes, three to a row on A4 pages, one
// page group per classification group, previewed on screen or printed.
#include "forms/C_Print_Form5.h"

class TQuery;
class TDataSource;
class TppBDEPipeline;
class TppReport;
class TppImage;
class TppLabel;

class TF_RGabaritoClassificacaoFinal : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_RGabaritoClassificacaoFinal(QWidget *parent = nullptr);
    ~TF_RGabaritoClassificacaoFinal() override;

    TQuery *Q_Relatorio;
    TDataSource *Ds_Relatorio;
    TppBDEPipeline *ppBDEPipeline1;
    TppReport *ppReport1;
    TppImage *ppImage2; // company logo
    TppLabel *ppLabel4; // database user

    // Both report buttons: refreshes the data, then previews (B_Visualiza) or prints (B_Imprime).
    void B_VisualizaClick(QObject *sender) override;
    // Closes and reopens Q_Relatorio: each sheet shows the tables as they are now.
    void RefreshData();
    // Puts the company's logo and the user's name on every page.
    void ppHeaderBand2BeforePrint(QObject *sender);

private:
    void buildReport();
};

// The form of the last call of the template export.
extern TF_RGabaritoClassificacaoFinal *F_RGabaritoClassificacaoFinal;
