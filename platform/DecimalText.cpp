/*
 * Turns numbers into decimal digits with a power of ten, and computes on those digits instead of
 * on the binary value. ParseDecimal builds that form from text, and DecimalOf reaches it by
 * printing a double and parsing the result. Parsing and rounding both end in normalized, because
 * comparison, ToInt64 and PlainText rely on each number having a single form.
 */
#include "platform/DecimalText.h"

#include <QLocale>
#include <cmath>

namespace {

// ASCII digits only, since ParseDecimal stores each as one char; QChar::isDigit would also accept
// other scripts.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Strips leading and trailing zeros (moving the exponent) and gives zero its one form.
Decimal normalized(Decimal d)
{
    // "0.0500" arrives as digits 00500 with exponent -4 and leaves as 5 with exponent -2. Only
    // trailing zeros move the exponent.
    qsizetype lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0')
        ++lead;
    d.digits.remove(0, lead);
    qsizetype trail = 0;
    while (trail < d.digits.size() && d.digits[d.digits.size() - 1 - trail] == '0')
        ++trail;
    d.digits.chop(trail);
    d.exponent += int(trail);
    if (d.digits.isEmpty())
        return Decimal{};
    return d;
}

// An exponent of more than this many digits is beyond any double: refused as no number.
constexpr int kMaxExponentDigits = 6;

} // namespace

std::optional<Decimal> ParseDecimal(QStringView text, QChar point)
{
    Decimal d;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        d.negative = text[i++] == QLatin1Char('-');
    int fractionDigits = 0;
    int digitCount = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++digitCount)
        d.digits.append(char(text[i].unicode()));
    if (i < text.size() && text[i] == point) {
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++digitCount, ++fractionDigits)
            d.digits.append(char(text[i].unicode()));
    }
    if (digitCount == 0)
        return std::nullopt;
    int exponent = 0;
    if (i < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            negativeExponent = text[i++] == QLatin1Char('-');
        int expDigits = 0;
        for (; i < text.size() && isDigit(text[i]); ++i, ++expDigits)
            exponent = exponent * 10 + (text[i].unicode() - '0');
        if (expDigits == 0 || expDigits > kMaxExponentDigits)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != text.size())
        return std::nullopt;
    // "-12.50e3" has digits 1250 and two fraction digits, so the exponent is 3 - 2 = 1, normalized
    // to 125 with exponent 2.
    d.exponent = exponent - fractionDigits;
    return normalized(d);
}

Decimal DecimalOf(double d, int significant)
{
    const QString text = QString::number(d, 'e', significant > 0 ? significant - 1 : QLocale::FloatingPointShortest);
    return ParseDecimal(text).value_or(Decimal{});
}

double ToDouble(const Decimal &d, bool *exact)
{
    // The text holds no decimal point, so the point of the C locale, which strtod follows, does
    // not matter.
    const QByteArray text = (d.negative ? "-" : "") + (d.digits.isEmpty() ? QByteArray("0") : d.digits) + 'e' +
                            QByteArray::number(d.exponent);
    const double value = std::strtod(text.constData(), nullptr);
    // 9007199254740993 reads back as 9007199254740992 and is not exact; 0.1 is, as its shortest
    // form is 0.1 again.
    if (exact)
        *exact = std::isfinite(value) && DecimalOf(value) == d;
    return value;
}

std::optional<qint64> ToInt64(const Decimal &d)
{
    if (d.exponent < 0)
        return std::nullopt; // normalized: a negative exponent means a fraction
    // No qint64 has more than 19 digits. Testing this first keeps a huge exponent from being
    // written out as zeros; toLongLong then refuses 19-digit numbers out of range.
    if (d.digits.size() + d.exponent > 19)
        return std::nullopt;
    const QByteArray text =
        (d.negative ? "-" : "") + (d.digits.isEmpty() ? QByteArray("0") : d.digits) + QByteArray(d.exponent, '0');
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

Decimal Rounded(const Decimal &d, int decimals)
{
    if (d.exponent >= -decimals)
        return d;
    // 1.995 to 2 places has digits 1995 and exponent -3: keep is 4 - 3 + 2 = 3, and the 5 after
    // 199 carries it to 200, normalized to 2.
    const qsizetype keep = d.digits.size() + d.exponent + decimals; // digits left of the cut
    if (keep < 0)
        return Decimal{};
    QByteArray kept = d.digits.left(keep);
    // keep may be 0: 0.006 to 2 places keeps no digit, and the carry alone gives 0.01.
    if (d.digits[keep] >= '5') {
        qsizetype i = kept.size() - 1;
        for (; i >= 0 && kept[i] == '9'; --i)
            kept[i] = '0';
        if (i >= 0)
            kept[i] = char(kept[i] + 1);
        else
            kept.prepend('1');
    }
    return normalized(Decimal{d.negative, kept, -decimals});
}

QString PlainText(const Decimal &d)
{
    if (d.digits.isEmpty())
        return QStringLiteral("0");
    QString text = QString::fromLatin1(d.digits);
    if (d.exponent >= 0) {
        text += QString(d.exponent, QLatin1Char('0'));
    } else {
        // Digits 25 with exponent -1 put the point at 1, "2.5"; digit 1 with exponent -7 gives -6,
        // so six zeros follow "0.".
        const qsizetype point = text.size() + d.exponent;
        if (point > 0)
            text.insert(point, QLatin1Char('.'));
        else
            text = QStringLiteral("0.") + QString(-point, QLatin1Char('0')) + text;
    }
    return d.negative ? QLatin1Char('-') + text : text;
}

QString NumberText(double d)
{
    if (!std::isfinite(d))
        return QString::number(d);
    // [-2^63, 2^63): the whole numbers a 64-bit integer holds
    if (d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
        return QString::number(qint64(d));
    return PlainText(DecimalOf(d, 15));
}

bool FitsDouble(qint64 n)
{
    const double d = double(n);
    // The largest qint64 becomes 2^63 as a double, and casting that back is undefined, so the
    // range is tested first.
    return d >= -9223372036854775808.0 && d < 9223372036854775808.0 && qint64(d) == n;
}
