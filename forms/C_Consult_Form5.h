#pragma once
// The consultation form: search, details, print and chart buttons, and re-sorting of a result grid by
// a click on a column title, done by rewriting the ORDER BY part of the grid's query text.
#include "forms/C_Form5.h"

class QPrintDialog;
class QPrinter;
class TDBGridColumn;

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget *parent = nullptr);
    ~TF_Consult_Form5() override;

    TToolDivider *ToolButton1;
    TSpeedButton *B_Localiza;
    TSpeedButton *b_detalhe;
    TSpeedButton *b_imprime;
    TSpeedButton *b_grafico;
    // A standard print dialog for descendants (made when first asked for).
    QPrintDialog *PrintDialog1();

    void B_LocalizaClick(QObject *Sender);
    // Bound by descendants to a grid's title click: sorts the grid's query by the clicked column.
    void CliqueTitulo(TDBGridColumn *Column);

private:
    QPrinter *m_printer = nullptr;
    QPrintDialog *m_printDialog = nullptr;
};
