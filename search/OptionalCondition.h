#pragma once
// The first lookup dialog compares a column of the caller's statement with the typed text
// ("UPPER(NOME) LIKE :WordSearch"). An empty text must list every row, those whose column is null
// too, which no pattern does: each such comparison becomes "(UPPER(NOME) LIKE :WordSearch OR
// :WordSearch IS NULL)", and the dialog binds null for an empty text.
#include <QString>

namespace OptionalCondition {

// The statement with every "<operand> [NOT] LIKE :param [ESCAPE 'c']" made optional as above. The
// operand runs back to the nearest AND, OR, WHERE, HAVING, ON, WHEN, THEN, ELSE, SELECT, comma or
// unmatched "(" (a NOT before it goes inside the parentheses with it); comparisons already optional
// are left as they are, so rewriting twice changes nothing.
QString Rewrite(const QString &sql, const QString &param);

} // namespace OptionalCondition
