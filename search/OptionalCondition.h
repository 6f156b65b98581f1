#pragma once
// The first lookup dialog compares a column of the caller's statement with the typed text
// ("UPPER(NOME) LIKE :WordSearch"). An empty text must list every row, those whose column is null
// too, which no pattern does: each such comparison becomes "(UPPER(NOME) LIKE :WordSearch OR
// :WordSearch IS NULL)", and the dialog binds null for an empty text.
//
// Oracle takes a condition only where a condition stands, never inside an expression, and a null
// bound where the caller wraps the parameter (UPPER(:WordSearch), :WordSearch || '%') matches
// nothing. So a statement is rewritten only when every use of the parameter is the pattern of a
// whole predicate "<operand> [NOT] LIKE :param [ESCAPE 'c']" standing where a condition stands:
// after WHERE, HAVING, ON, WHEN, AND, OR, NOT or an opening parenthesis of a condition, and before
// AND, OR, a closing parenthesis, THEN, the next clause or the statement's end.
#include <QString>
#include <optional>

namespace OptionalCondition {

// The statement with each such predicate made optional as above (a NOT before the operand goes
// inside the parentheses with it; predicates already optional stay as they are, so rewriting twice
// changes nothing). nullopt when any use of the parameter is not such a predicate: the statement is
// then to be run as written, and an empty text searched with a pattern of wildcards only.
std::optional<QString> Rewrite(const QString &sql, const QString &param);

} // namespace OptionalCondition
