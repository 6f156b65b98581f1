#include "search/SearchCondition.h"

#include "platform/DateTime.h"
#include "platform/TypedNumber.h"
#include "platform/db/SqlClauses.h"
#include "search/SearchText.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace SearchCondition {

namespace {

// The messages below in the session's language: the catalogue's context SearchCondition.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(SearchCondition)
};

using SearchText::ERefused;

struct TComparison {
    QString word; // LIKE or the operator
    QString body; // the pattern or the value
    bool like = false;
};

TComparison comparisonOf(const QString &comparison, const QString &value)
{
    if (comparison == QLatin1String("Contendo"))
        return {QStringLiteral("LIKE"), QLatin1Char('%') + value + QLatin1Char('%'), true};
    if (comparison == QLatin1String("Iniciado"))
        return {QStringLiteral("LIKE"), value + QLatin1Char('%'), true};
    if (comparison == QLatin1String("Finalizado"))
        return {QStringLiteral("LIKE"), QLatin1Char('%') + value, true};
    return {comparison, value, false};
}

// The literal, refused when longer than the server takes.
QString literal(const QString &body)
{
    const QString l = SqlClauses::Literal(body);
    SearchText::CheckLength(l.mid(1, l.size() - 2));
    return l;
}

QString inCase(TLetterCase letterCase, const QString &expression)
{
    switch (letterCase) {
    case TLetterCase::Upper:
        return QStringLiteral("Upper(") + expression + QLatin1Char(')');
    case TLetterCase::Lower:
        return QStringLiteral("Lower(") + expression + QLatin1Char(')');
    case TLetterCase::AsTyped:
        break;
    }
    return expression;
}

// A number as the user's locale writes it ("1.000,50" in Brazil), written for the statement as
// digits, a point and a sign only, so it cannot carry anything but that number into it. A text the
// locale does not read one way ("2.99" in Brazil) is refused, never read another way.
QString number(const QString &column, const QString &value, const QLocale &numbers)
{
    const std::optional<Decimal> n = ReadTypedNumber(value, numbers);
    if (!n)
        throw ERefused(Words::tr("Informe um número para pesquisar a coluna %1 (por exemplo %2).")
                           .arg(column, TypedNumberExample(numbers)));
    return PlainText(*n);
}

// A date as the grids show it (dd/mm/aaaa, with or without the time) or as the database writes it.
// Wall-clock values: no zone, so no summer-time gap makes a midnight invalid.
QDateTime typedDate(const QString &value)
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?: (\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const auto m = re.match(value);
    if (!m.hasMatch())
        return DateTime::Parse(value);
    const QDate day(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    const QTime time = m.captured(4).isEmpty()
                           ? QTime(0, 0)
                           : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    return day.isValid() && time.isValid() ? QDateTime(day, time, Qt::UTC) : QDateTime();
}

QString date(const QString &column, const QString &value, SqlDialect dialect)
{
    const QDateTime when = typedDate(value);
    if (!when.isValid())
        throw ERefused(Words::tr("Informe uma data (dd/mm/aaaa) para pesquisar a coluna %1.").arg(column));
    const bool withTime = when.time() != QTime(0, 0);
    const QString text = when.toString(withTime ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
    // the stand-in keeps dates as ISO text, which sorts as the dates do
    if (dialect == SqlDialect::Sqlite)
        return SqlClauses::Literal(text);
    return QStringLiteral("TO_DATE(") + SqlClauses::Literal(text) + QStringLiteral(", ") +
           (withTime ? QStringLiteral("'YYYY-MM-DD HH24:MI:SS'") : QStringLiteral("'YYYY-MM-DD'")) + QLatin1Char(')');
}

} // namespace

QString Predicate(const QString &comparison, const QString &value)
{
    const TComparison c = comparisonOf(comparison, SearchText::Clean(value));
    return c.word + QLatin1Char(' ') + literal(c.body) + QLatin1Char(' ');
}

QString Condition(const QString &column, TFieldType type, const QString &comparison, const QString &value,
                  TLetterCase letterCase, SqlDialect dialect, const QLocale &numbers)
{
    const QString v = SearchText::Clean(value);
    if (v.isEmpty())
        return QString();
    const QString name = SqlClauses::QuotedName(column);
    const TComparison c = comparisonOf(comparison, v);
    QString side;
    switch (type) {
    case TFieldType::Integer:
    case TFieldType::Float:
    case TFieldType::DateTime:
        // a pattern over a number or a date matches its text; a comparison compares the values
        if (c.like)
            side = literal(c.body);
        else if (type == TFieldType::DateTime)
            side = date(column, v, dialect);
        else
            side = number(column, v, numbers);
        return name + QLatin1Char(' ') + c.word + QLatin1Char(' ') + side + QLatin1Char(' ');
    default:
        // text (or a type the result did not tell): the server maps both sides to the same case
        return inCase(letterCase, name) + QLatin1Char(' ') + c.word + QLatin1Char(' ') +
               inCase(letterCase, literal(c.body)) + QLatin1Char(' ');
    }
}

} // namespace SearchCondition
