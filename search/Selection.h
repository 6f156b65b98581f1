#pragma once
// The ticks of a multi-select search: a 0/1 column of the result, changed only in the query's row
// cache (the query takes cached updates and never writes them anywhere), and the values read back.
#include <QStringList>
#include <set>

class TQuery;

namespace Selecao {

enum class TMarcacao { Marcar, Desmarcar, Inverter };

// Ticks, unticks or inverts every row of the open result, then makes the row that was current
// current again. Nothing happens on an empty or closed result.
void MarcaTodas(TQuery &query, const QString &campoSel, TMarcacao marcacao);

// Ticks the current row.
void MarcaAtual(TQuery &query, const QString &campoSel);

// The text of column coluna (0-based) of every ticked row, in result order; a result of exactly one
// row gives its value, ticked or not.
QStringList Marcados(TQuery &query, const QString &campoSel, int coluna);

// The ticked rows of a result, each by the text of its other columns, to find them again after the
// query is reopened in another order.
using TMarcas = std::set<QStringList>;
TMarcas Marcas(TQuery &query, const QString &campoSel);
// Ticks the rows of the open result that match marcas (every one of equal rows), then makes the
// first row current. Nothing is read when marcas is empty.
void Remarca(TQuery &query, const QString &campoSel, const TMarcas &marcas);

} // namespace Selecao
