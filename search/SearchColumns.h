#pragma once
// How the result columns of a report search meet the eleven columns of the dialog's grid: which grid
// column shows which result column, which grid columns are shown, which names the search-column list
// offers, and which column holds the values returned.
#include <QList>
#include <QStringList>

struct TSearchColumns {
    QStringList Bindings;    // per grid column, the result column it shows (empty: none)
    QList<bool> Visible;     // per grid column
    QStringList Choices;     // the search-column list: without the active flag and SEL
    int ActivePosition = -1; // of the active-flag column among the result columns
    int SelPosition = -1;    // of SEL, with multiple selection
    int Shown = 0;           // result columns shown (SEL included)
};

// Grid column 0 is the tick column and the last one holds the active flag, hidden. With multiple
// selection result column i goes to grid column i, and SEL must be the first result column;
// without, the tick column is hidden and result column i goes to grid column i + 1. The last grid
// column is bound to the active flag (activeField, the caller's nomeCampoAtivo) unless a result column
// lands on it; either way it stays hidden, as does the grid column of the active flag. A result column
// beyond the grid is refused.
TSearchColumns DistributeColumns(const QStringList &columns, bool multiple, const QString &activeField,
                                 int gridColumns);

// The 0-based result column whose values are returned: ResultField counts from 0 with multiple
// selection (SEL first, so 1 is the first column after it) and from 1 without. Refused when the
// result has no such column.
int ResultColumn(int resultField, bool multiple, int count);
