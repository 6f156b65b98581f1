#pragma once
// The restriction of a report search to active or inactive records through a 0/1 flag column.
#include <QString>
#include <QStringList>

namespace ActiveFilter {

// The flag column: the caller's (its nomeCampoAtivo), or ATIVO when the caller named none and the
// result has a column of that name (a to z compared in capitals); none otherwise.
QString FieldName(const QString &activeField, const QStringList &columns);

// The condition on the flag: equal to 1 when only active records are wanted, to 0 when only
// inactive ones are, and none when both are.
QString Condition(const QString &field, bool active, bool inactive);

} // namespace ActiveFilter
