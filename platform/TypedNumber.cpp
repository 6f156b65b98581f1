/*
 * Checks typed text against a locale's marks in one pass from left to right, and builds a plain
 * copy without grouping and with '.' as the decimal mark, which ParseDecimal turns into the value.
 */
#include "platform/TypedNumber.h"

namespace {

// ASCII digits only; QChar::isDigit would also take those of other scripts.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The locale's mark, when it is one character (a locale without a thousands mark has none).
QChar mark(const QString &text) { return text.size() == 1 ? text.at(0) : QChar(); }

} // namespace

std::optional<Decimal> ReadTypedNumber(QStringView text, const QLocale &locale)
{
    const QChar point = mark(locale.decimalPoint());
    const QChar group = mark(locale.groupSeparator());
    QString plain; // what ParseDecimal reads: sign, digits, '.' and digits
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        plain += text[i++];
    int run = 0; // digits since the start or the last thousands mark
    bool grouped = false;
    bool whole = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            plain += text[i];
            ++run;
            whole = true;
        } else if (!group.isNull() && text[i] == group) {
            // With '.' as the mark, "1.234.567" passes with runs of 1, 3 and 3, while "1234.567"
            // stops here at a run of 4.
            if (run == 0 || run > 3 || (grouped && run != 3))
                return std::nullopt;
            grouped = true;
            run = 0;
        } else {
            break;
        }
    }
    // No mark follows the last group to check it: "2.99" is refused here with a run of 2.
    if (grouped && run != 3)
        return std::nullopt;
    if (i < text.size() && !point.isNull() && text[i] == point) {
        plain += QLatin1Char('.');
        int decimals = 0;
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++decimals)
            plain += text[i];
        // A decimal mark needs a digit on at least one side: "5," and ",5" go on, "," alone does
        // not.
        if (!whole && decimals == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    return ParseDecimal(plain);
}

QString TypedNumberExample(const QLocale &locale)
{
    return QLatin1Char('1') + locale.groupSeparator() + QStringLiteral("000") + locale.decimalPoint() +
           QStringLiteral("50");
}
