#pragma once
// The first-generation lookup dialog: the caller prepares the query (comparing a column with the
// parameter WordSearch when the search area is offered), the user narrows the rows by a typed text
// and re-sorts them by a title click, and the caller gets the chosen column of the accepted row
// (and every other column of it through GetResults).
#include "search/C_PesquisaBase.h"

#include <QVariant>

class QLabel;
class QRadioButton;
class TDBGridColumn;

class TF_PesquisaGlobal : public TF_PesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);

    QLabel *Label1;
    QRadioButton *RadioButton1; // "Conteúdo"
    QRadioButton *RadioButton2; // "Iniciado por"
    QRadioButton *RadioButton3; // "Finalizado por"
    QAction *Pesquisar2;

    // Shows the dialog; the value of result column ResultField (1-based) of the accepted row, or null
    // when the user cancels. The query is closed afterwards.
    QVariant Open();
    // A column (1-based) of the last accepted row.
    QVariant GetResults(int index) const;

    void B_PesquisaClick(QObject *Sender) override;
    void Pesquisar2Click(QObject *Sender);
    // The pattern for a typed text, by the checked radio button: the text cleaned and in capitals
    // with its wildcards ("%%" for an empty text with "Conteúdo", "%" with the other two).
    QString Pattern(const QString &text) const;

protected:
    void FormShow(QObject *Sender) override;

private:
    // Binds WordSearch for a typed text: its pattern, or null for an empty text when the statement's
    // comparisons were made optional (every row, those whose column is null too).
    void bindPattern(const QString &text);

    QVariantList Results;
    bool m_optional = false; // the comparisons with WordSearch were made optional at this showing
};

// Re-sorts a grid's query by a clicked column, rewriting its whole text; repeated clicks on the same
// column toggle between ascending and descending.
void OrdenaColuna(TDBGrid *grid, TDBGridColumn *column);

extern TF_PesquisaGlobal *F_PesquisaGlobal;
