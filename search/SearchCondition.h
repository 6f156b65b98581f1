#pragma once
// The condition a lookup dialog writes for the column, comparison, letter case and value the user
// chose. The value always enters the statement as a literal (apostrophes doubled, control characters
// dropped), never as statement text. Text columns are compared in the chosen letter case with both
// sides mapped by the server's own Upper or Lower, so accented letters match the way the server maps
// the column; numbers and dates are compared as numbers and dates, never through a text function.
#include "platform/db/TDatabase.h"
#include "platform/db/TField.h"

#include <QLocale>
#include <QString>

namespace SearchCondition {

enum class TLetterCase { Upper, Lower, AsTyped };

// The comparison and the value in their literal form: "LIKE '%v%' ", "= 'v' ", ... (the value
// cleaned; % and _ stay wildcards in the three LIKE forms).
QString Predicate(const QString &comparison, const QString &value);

// The condition on the column, ending in a blank; empty when the cleaned value is empty (no
// condition: every row, those whose column is NULL included). A number compared with a number
// column is read by the marks of `numbers` (the session's locale). Throws SearchText::ERefused for a
// value the column cannot be compared with (not a number or one the locale reads ambiguously, not a
// date) or one the server cannot take.
QString Condition(const QString &column, TFieldType type, const QString &comparison, const QString &value,
                  TLetterCase letterCase, SqlDialect dialect, const QLocale &numbers);

} // namespace SearchCondition
