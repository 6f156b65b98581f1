#pragma once
// The search condition the lookup dialogs write into their query text: one WHERE line between the
// WHERE and ORDER BY marker lines, comparing a result column with the typed value. The value is
// always written as an SQL string literal, so nothing the user types can change the statement.
#include <QString>

class TStrings;

// How letter case is treated: both sides in capitals, both in small letters, or as typed.
enum class TCaixa { Maiusculas, Minusculas, Identico };

namespace CondicaoPesquisa {

// The value without leading and trailing blanks and control characters.
QString Apara(const QString &valor);

// The comparison text for an operator of the comparison list and a value: LIKE with % wildcards for
// "Contendo", "Iniciado" and "Finalizado", otherwise the operator itself, then the value as a string
// literal (apostrophes doubled) and a blank.
QString Predicado(const QString &operador, const QString &valor);

// Replaces the condition left by an earlier search (the lines from the last WHERE marker up to the
// last ORDER BY marker) by the WHERE marker and "WHERE <column expression> <predicate>". The column is
// a result column name, quoted; with Maiusculas or Minusculas both sides change case (letters a to z
// only for the value, every letter for the column, as the database does).
void Escreve(TStrings &sql, const QString &coluna, const QString &operador, const QString &valor, TCaixa caixa);

} // namespace CondicaoPesquisa
