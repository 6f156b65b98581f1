#pragma once
// The ticks of a multi-select search: a 0/1 column of the result, changed only in the query's row
// cache (the query takes cached updates and never writes them anywhere), and the values read back.
#include <QStringList>
#include <set>

class TQuery;

namespace Selection {

enum class TTickAction { Tick, Untick, Invert };

// Ticks, unticks or inverts every row of the open result, then makes the row that was current
// current again. Nothing happens on an empty or closed result.
void TickAll(TQuery &query, const QString &selField, TTickAction action);

// Ticks the current row.
void TickCurrent(TQuery &query, const QString &selField);

// The text of column `column` (0-based) of every ticked row, in result order; a result of exactly one
// row gives its value, ticked or not.
QStringList TickedValues(TQuery &query, const QString &selField, int column);

// The ticked rows of a result, each by the text of its other columns, to find them again after the
// query is reopened in another order.
using TTicks = std::set<QStringList>;
TTicks Ticks(TQuery &query, const QString &selField);
// Ticks the rows of the open result that match ticks (every one of equal rows), then makes the
// first row current. Nothing is read when ticks is empty.
void Retick(TQuery &query, const QString &selField, const TTicks &ticks);

} // namespace Selection
