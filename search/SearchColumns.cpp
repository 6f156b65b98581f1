/*
 * Pairs result columns with grid columns by one shift: 0 with multiple selection, 1 without, which
 * keeps grid column 0 free. DistributeColumns lays out a whole result, and ResultColumn finds the
 * column whose values are returned; each throws when a column has no counterpart.
 */
#include "search/SearchColumns.h"

#include "platform/AsciiCase.h"
#include "platform/Exceptions.h"

#include <QCoreApplication>

namespace {
// The messages below in the session's language: the catalogue's context SearchColumns.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(SearchColumns)
};
} // namespace

TSearchColumns DistributeColumns(const QStringList &columns, bool multiple, const QString &activeField, int gridColumns)
{
    TSearchColumns d;
    for (int i = 0; i < gridColumns; ++i) {
        d.Bindings.append(QString());
        d.Visible.append(false);
    }
    const int offset = multiple ? 0 : 1;
    const int last = gridColumns - 1; // the active flag's, never shown
    d.Bindings[last] = activeField;
    for (int i = 0; i < columns.size(); ++i) {
        // Only the result's name is converted to capitals, so activeField must arrive in capitals
        // to match.
        const QString name = UpperAsciiOnly(columns[i]);
        if (name == activeField)
            d.ActivePosition = i;
        if (multiple && name == QLatin1String("SEL"))
            d.SelPosition = i;
        // With eleven grid columns and no multiple selection, i = 10 gives 10 + 1 = 11 and is
        // refused.
        if (i + offset >= gridColumns)
            throw Exception(
                Words::tr("The grid has no column for the result column %1 (%2)").arg(i + 1).arg(columns[i]));
        d.Bindings[i + offset] = columns[i];
    }
    if (multiple && d.SelPosition != 0)
        throw Exception(Words::tr("With multiple selection the first result column must be SEL"));
    d.Choices = columns;
    if (d.ActivePosition >= 0)
        d.Choices.removeAt(d.ActivePosition);
    // Counted before SEL leaves the list below, because SEL is a shown column.
    d.Shown = int(d.Choices.size());
    for (int i = 0; i < columns.size(); ++i)
        d.Visible[i + offset] = i != d.ActivePosition && i + offset < last;
    if (d.SelPosition >= 0)
        d.Choices.removeFirst(); // SEL, first
    return d;
}

int ResultColumn(int resultField, bool multiple, int count)
{
    const int column = multiple ? resultField : resultField - 1;
    if (column < 0 || column >= count)
        throw Exception(Words::tr("The result has no column %1").arg(resultField));
    return column;
}
