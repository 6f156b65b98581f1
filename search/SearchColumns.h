#pragma once
// How the result columns of a report search meet the eleven columns of the dialog's grid: which grid
// column shows which result column, which grid columns are shown, which names the search-column list
// offers, and which column holds the values returned.
#include <QList>
#include <QStringList>

struct TColunasPesquisa {
    QStringList Vinculos;  // per grid column, the result column it shows (empty: none)
    QList<bool> Visiveis;  // per grid column
    QStringList Lista;     // the search-column list: without the active flag and SEL
    int PosicaoAtivo = -1; // of the active-flag column among the result columns
    int PosicaoSel = -1;   // of SEL, with multiple selection
    int Mostradas = 0;     // result columns shown (SEL included)
};

// Grid column 0 is the tick column and the last one holds the active flag, hidden. With multiple
// selection result column i goes to grid column i, and SEL must be the first result column;
// without, the tick column is hidden and result column i goes to grid column i + 1. The last grid
// column is bound to the active flag unless a result column lands on it; either way it stays hidden,
// as does the grid column of the active flag. A result column beyond the grid is refused.
TColunasPesquisa DistribuiColunas(const QStringList &colunas, bool multipla, const QString &nomeCampoAtivo,
                                  int colunasGrade);

// The 0-based result column whose values are returned: ResultField counts from 0 with multiple
// selection (SEL first, so 1 is the first column after it) and from 1 without. Refused when the
// result has no such column.
int ColunaResultado(int resultField, bool multipla, int quantidade);
