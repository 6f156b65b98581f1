#pragma once
// The marker lines that divide a rewritable query text: conditions go after the WHERE marker, the
// ordering follows the ORDER BY marker and runs to the end of the text.
#include <QString>

class TStrings;

namespace SqlClauses {

inline const QString WhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString OrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// A name as a quoted, case-sensitive SQL identifier: in double quotes, inner double quotes doubled.
QString QuotedName(const QString &name);
// A value as an SQL string literal: in apostrophes, inner apostrophes doubled. Whatever the value
// holds (apostrophes, semicolons, comment dashes), it stays inside the literal.
QString Literal(const QString &value);
// Index of the last line that contains text anywhere in it; -1 when none does.
int LastLineContaining(const TStrings &lines, const QString &text);
// Appends the ORDER BY marker and an ascending ORDER BY on the field.
void AppendOrderBy(TStrings &sql, const QString &fieldName);

// Where the statement's own WHERE and ORDER BY stand: the first of each outside every parenthesis
// (an inline view or a subquery keeps its clauses), read by the SQL tokenizer, so words inside
// literals, quoted names, comments or longer names never count. Positions are 0-based character
// offsets into the text: where a clause's keyword starts and where it ends; -1 when absent.
struct TopLevelClauses {
    qsizetype whereStart = -1;
    qsizetype whereEnd = -1;
    qsizetype orderByStart = -1;
    qsizetype orderByEnd = -1;
};
TopLevelClauses FindTopLevel(const QString &sql);

} // namespace SqlClauses
