#pragma once
// The export dialog of a report form: the user picks "Excel" or "PDF" and a target path, and
// "&Salvar" writes the report form's query as a workbook or its report as a PDF file. The dialog
// stays open after an export, so the user can export again.
#include "forms/C_Consult_Form5.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TF_Print_Form5;
class TQuery;
class TSaveDialog;
class TppReport;

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget *parent = nullptr);
    ~TF_RelatorioExportar() override;

    // A dialog owned by the application, its creation handler run.
    static TF_RelatorioExportar *Create();

    QLabel *Label1;
    QComboBox *cxComboFormaExportar;
    QLabel *Label11;
    QLineEdit *caminho;
    QToolButton *b_arquivo; // a flat button with a picture only
    TSaveDialog *SaveDialog1;

    // Set by the caller before the dialog is shown.
    TQuery *Q_Registro = nullptr;
    TppReport *ppRelatorio = nullptr;
    int NumeroTotalColunas = 0; // the workbook written here holds every field regardless

    void b_arquivoClick(QObject *Sender);
    void B_LocalizaClick(QObject *Sender);

protected:
    void FormCreate(QObject *Sender) override;
    void FormShow(QObject *Sender) override;
};

// The dialog of the running export, and the hidden print form whose exports it uses; each lives as
// long as its dialog.
extern TF_RelatorioExportar *F_RelatorioExportar;
extern TF_Print_Form5 *F_Print_Form5;
