/*
 * Adds a row of buttons to the single-record form and re-sorts a grid by editing the text of its
 * query. The constructor lines the buttons up behind the exit button made by the base class and
 * wires only the search button. A title click reaches the query through the column's grid,
 * replaces the sorting at the end of its text and opens it again. The print dialog and its printer
 * are created together on first request and live until the form is destroyed.
 */
#include "forms/C_Consult_Form5.h"

#include "forms/Hourglass.h"
#include "platform/db/SqlClauses.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TDBGrid.h"

#include <QPrintDialog>
#include <QPrinter>

TF_Consult_Form5::TF_Consult_Form5(QWidget *parent)
    : TF_Single_Form5(parent), ToolButton1(new TToolDivider(ToolBar1, QStringLiteral("ToolButton1"))),
      B_Localiza(new TSpeedButton(ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"))),
      b_detalhe(new TSpeedButton(ToolBar1, QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"))),
      b_imprime(new TSpeedButton(ToolBar1, QStringLiteral("b_imprime"), QStringLiteral("&Imprime"))),
      b_grafico(new TSpeedButton(ToolBar1, QStringLiteral("b_grafico"), QStringLiteral("&Gráfico")))
{
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowTitle(QStringLiteral("F_Consult_Form5"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    B_Sair->SetHint(QStringLiteral("Fechar a janela"), true);
    // the form shows no hints of its own, so the search button's hint stays hidden
    B_Localiza->SetHint(QStringLiteral("Localiza um registro"), false);
    b_detalhe->SetHint(QStringLiteral("Exibir detalhes do item selecionado"), true);
    b_imprime->SetHint(QStringLiteral("Imprimir os dados da consulta"), true);
    b_grafico->SetHint(QStringLiteral("Exibir o gráfico da consulta"), true);
    b_grafico->setVisible(false);
    // Moving the anchor along after each insertion keeps the listed order; inserting every item
    // after B_Sair would reverse it.
    QWidget *previous = B_Sair;
    for (QWidget *w :
         {static_cast<QWidget *>(ToolButton1), static_cast<QWidget *>(B_Localiza), static_cast<QWidget *>(b_detalhe),
          static_cast<QWidget *>(b_imprime), static_cast<QWidget *>(b_grafico)}) {
        ToolBar1->InsertAfter(previous, w);
        previous = w;
    }
    OnClick(B_Localiza, [this] { B_LocalizaClick(B_Localiza); });
}

TF_Consult_Form5::~TF_Consult_Form5()
{
    // The dialog goes first because it was built on the printer. Both pointers are null if no
    // dialog was ever asked for, which delete accepts.
    delete m_printDialog;
    delete m_printer;
}

QPrintDialog *TF_Consult_Form5::PrintDialog1()
{
    if (!m_printDialog) {
        m_printer = new QPrinter;
        m_printDialog = new QPrintDialog(m_printer, this);
        m_printDialog->setObjectName(QStringLiteral("PrintDialog1"));
    }
    return m_printDialog;
}

void TF_Consult_Form5::B_LocalizaClick(QObject *)
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(TDBGridColumn *Column)
{
    THourglass hourglass;
    const QString field = Column->FieldName;
    TQuery *query = Column->Grid()->DataSet();
    TStrings &sql = query->SQL();
    // the last ORDER BY marker; one on the very first line counts as none
    const int last = qMax(SqlClauses::LastLineContaining(sql, SqlClauses::OrderByMarker), 0);
    if (last != 0) {
        while (sql.Count() > last)
            sql.Delete(sql.Count() - 1);
    } else {
        sql.Add(SqlClauses::WhereMarker);
    }
    SqlClauses::AppendOrderBy(sql, field);
    query->Open();
}
