/*
 * Quotes names and values for SQL text, and searches or extends a query held as a list of lines.
 */
#include "forms/SqlClauses.h"

#include "platform/TStrings.h"

namespace SqlClauses {

QString QuotedName(const QString &name)
{
    QString inner = name;
    // Doubling inner quotes keeps them part of the name: a"b becomes "a""b".
    return QLatin1Char('"') + inner.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString Literal(const QString &value)
{
    QString inner = value;
    return QLatin1Char('\'') + inner.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

int LastLineContaining(const TStrings &lines, const QString &text)
{
    // Going backwards, the first hit is the last match.
    for (int i = lines.Count() - 1; i >= 0; --i)
        if (lines[i].contains(text))
            return i;
    return -1;
}

void AppendOrderBy(TStrings &sql, const QString &fieldName)
{
    sql.Add(OrderByMarker);
    sql.Add(QStringLiteral("ORDER BY ") + QuotedName(fieldName));
}

} // namespace SqlClauses
