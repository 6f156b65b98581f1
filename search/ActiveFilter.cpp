#include "search/ActiveFilter.h"

#include "platform/AsciiCase.h"
#include "platform/db/SqlClauses.h"

namespace ActiveFilter {

QString FieldName(const QString &activeField, const QStringList &columns)
{
    if (!activeField.isEmpty())
        return activeField;
    const QString usual = QStringLiteral("ATIVO");
    for (const QString &column : columns)
        if (UpperAsciiOnly(column) == usual)
            return usual;
    return QString();
}

QString Condition(const QString &field, bool active, bool inactive)
{
    if (active == inactive)
        return QString();
    // the name is quoted, so a caller's name can only ever name a column
    return SqlClauses::QuotedName(field) + (active ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "));
}

} // namespace ActiveFilter
