#pragma once
// The ticks of a multi-select search: a 0/1 column of the result, changed only in the query's row
// cache (the query takes cached updates and never writes them anywhere), and the values read back.
#include <QStringList>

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

} // namespace Selecao
