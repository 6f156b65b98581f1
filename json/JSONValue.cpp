/*
 * Converts one value at a time between QVariant and QJsonValue, steered by the field kind. Writing
 * settles nulls first, then hands the value to the converter of its kind; amounts and numeric text
 * pass through an exact decimal, so rounding and range are judged on decimal digits. A converter
 * reports a misfit through a Refusal, which throws. Reading is stricter than writing: it accepts
 * only the JSON type that the kind is written as, so the text "5" is not read as a number.
 */
#include "json/JSONValue.h"

#include "platform/DateTime.h"
#include "platform/DecimalText.h"
#include "platform/Exceptions.h"
#include "platform/QuotedValue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <limits>

namespace {

using enum TJSONTipoCampo;

// Shared by writer and reader, so a written date reads back by the same pattern.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

bool isText(const QVariant &v) { return v.typeId() == QMetaType::QString; }

// A variant of another integer type, such as Short, counts as neither number nor text, and the
// numeric converters refuse it.
bool isWholeType(int typeId)
{
    return typeId == QMetaType::Int || typeId == QMetaType::UInt || typeId == QMetaType::LongLong ||
           typeId == QMetaType::ULongLong;
}

bool isFractionType(int typeId) { return typeId == QMetaType::Double || typeId == QMetaType::Float; }

// [-2^63, 2^63): the doubles that convert to a 64-bit whole number.
bool inWholeRange(double d) { return d >= -9223372036854775808.0 && d < 9223372036854775808.0; }

// Runs before the converters, so they never meet a null or, outside tpString, a blank text. Zero
// and false are values, not nulls.
bool countsAsNull(const QVariant &value, TJSONTipoCampo type)
{
    if (value.isNull())
        return true;
    if (!isText(value))
        return false;
    const QString text = value.toString();
    return type == tpString ? text.isEmpty() : text.trimmed().isEmpty();
}

// Also supplies the value quoted in refusals, so it has to cope with types that no converter
// accepts; those use QVariant's own conversion, which gives an empty string when there is none.
QString text(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return DateTime::DisplayText(value.toDateTime());
    case QMetaType::QDate:
        return value.toDate().toString(DateTime::ShortDateFormat());
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberText(value.toDouble());
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

// Refusals of a value being written; a secret's value is not quoted.
class Refusal {
public:
    Refusal(const QVariant &value, bool quote) : m_value(value), m_quote(quote) {}
    // Being noreturn lets a converter end in a refusal without a return statement, and lets
    // decimalOf dereference its optional right after the check. The argument completes the
    // sentence "<value> is ...".
    [[noreturn]] void operator()(const QString &what) const
    {
        const QString subject = m_quote ? QuotedValue(text(m_value)) : QStringLiteral("The value");
        throw Exception(QStringLiteral("%1 is %2").arg(subject, what));
    }

private:
    // Held by reference, so the value must outlive the Refusal.
    const QVariant &m_value;
    bool m_quote;
};

// A 64-bit whole number, exactly, from an integer type; nullopt when it does not fit.
std::optional<qint64> integerOf(const QVariant &value)
{
    // Among the whole types only the unsigned 64-bit one can exceed qint64: 9223372036854775807
    // passes and 9223372036854775808 gives nullopt.
    if (value.typeId() == QMetaType::ULongLong) {
        const qulonglong n = value.toULongLong();
        return n <= qulonglong(std::numeric_limits<qint64>::max()) ? std::optional<qint64>(qint64(n)) : std::nullopt;
    }
    return value.toLongLong();
}

// The exact decimal of a number type or of a number's text with a decimal point.
Decimal decimalOf(const QVariant &value, const Refusal &refuse)
{
    // Integers go through their digits and not through a double, so 9007199254740993 (2^53 + 1)
    // arrives intact and exactDouble can refuse it instead of writing a neighbour.
    if (isWholeType(value.typeId())) {
        const auto n = integerOf(value);
        if (!n)
            refuse(QStringLiteral("beyond the range of a number"));
        return *ParseDecimal(QString::number(*n));
    }
    if (isFractionType(value.typeId())) {
        const double d = value.toDouble();
        // Infinity and NaN have no decimal digits, so they must stop before DecimalOf.
        if (!std::isfinite(d))
            refuse(QStringLiteral("not a number"));
        return DecimalOf(d);
    }
    if (isText(value))
        if (const auto d = ParseDecimal(QStringView(value.toString()).trimmed()))
            return *d;
    // Reached by text that is no number and by types that are neither number nor text, such as a
    // bool or a date.
    refuse(QStringLiteral("not a number"));
}

// A JSON number is a double: a decimal that none holds exactly is refused, never rounded.
double exactDouble(const Decimal &decimal, const Refusal &refuse)
{
    bool exact = false;
    const double d = ToDouble(decimal, &exact);
    // Tested ahead of exactness, so that an overflow is reported as a matter of range and not of
    // precision.
    if (!std::isfinite(d))
        refuse(QStringLiteral("beyond the range of a number"));
    if (!exact)
        refuse(QStringLiteral("beyond the precision of a number"));
    return d;
}

double number(const QVariant &value, const Refusal &refuse)
{
    // A finite double is already what JSON holds and is written as it stands. Infinity and NaN
    // miss this shortcut and are refused in decimalOf.
    if (isFractionType(value.typeId()) && std::isfinite(value.toDouble()))
        return value.toDouble();
    return exactDouble(decimalOf(value, refuse), refuse);
}

// Rounded to cents on the decimal digits, halves away from zero: the binary error of a double
// (1.005 is held as 1.00499999...) does not decide the rounding, and no scaling overflows.
double cents(const QVariant &value, const Refusal &refuse)
{
    // Rounding comes before the exactness test, so digits beyond the cents are rounded away and
    // not refused: the text "10.12999" becomes 10.13.
    return exactDouble(Rounded(decimalOf(value, refuse), 2), refuse) + 0.0; // + 0.0 turns -0 into 0
}

qint64 wholeNumber(const QVariant &value, const Refusal &refuse)
{
    if (isWholeType(value.typeId())) {
        if (const auto n = integerOf(value))
            return *n;
        refuse(QStringLiteral("not a whole number"));
    }
    if (isFractionType(value.typeId())) {
        const double d = value.toDouble();
        // The range test has to precede the cast, because converting a double outside the range of
        // qint64 is undefined. The trunc test alone is not enough: 1e300 has no fraction and
        // passes it.
        if (!std::isfinite(d) || d != std::trunc(d) || !inWholeRange(d))
            refuse(QStringLiteral("not a whole number"));
        return qint64(d);
    }
    // text: its digits, never through a double
    if (const auto n = ToInt64(decimalOf(value, refuse)))
        return *n;
    refuse(QStringLiteral("not a whole number"));
}

bool boolean(const QVariant &value, const Refusal &refuse)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // A negative number wraps to a large unsigned value and so still counts as true.
    if (isWholeType(value.typeId()))
        return value.toULongLong() != 0;
    // Without the finite test NaN would compare unequal to 0 and be written as true.
    if (isFractionType(value.typeId()) && std::isfinite(value.toDouble()))
        return value.toDouble() != 0;
    if (isText(value)) {
        static const QStringList yes{QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("1"),
                                     QStringLiteral("TRUE")};
        static const QStringList no{QStringLiteral("N"), QStringLiteral("F"), QStringLiteral("0"),
                                    QStringLiteral("FALSE")};
        // Text must be one of the listed words once trimmed and upper-cased: " s " is true, while
        // the text "2" is refused even though the number 2 is true.
        const QString t = value.toString().trimmed().toUpper();
        if (yes.contains(t))
            return true;
        if (no.contains(t))
            return false;
    }
    refuse(QStringLiteral("not true or false"));
}

// The wall-clock reading of the value (DateTime.h): never converted to another zone.
QDateTime dateTime(const QVariant &value, const Refusal &refuse)
{
    QDateTime dt;
    if (value.typeId() == QMetaType::QDateTime)
        dt = DateTime::Wall(value.toDateTime());
    else if (value.typeId() == QMetaType::QDate)
        dt = DateTime::Wall(value.toDate());
    else if (isText(value))
        dt = DateTime::Parse(value.toString());
    // dt also stays invalid for a type that is neither date nor text, such as a number, so this
    // one test covers unsupported types and unreadable text.
    if (!dt.isValid())
        refuse(QStringLiteral("not a date"));
    // A five-digit year would not fit the four-digit pattern that the reader expects.
    if (!DateTime::InYearRange(dt.date()))
        refuse(QStringLiteral("not a date of the years 1 to 9999"));
    return dt;
}

QString jsonText(const QJsonValue &value)
{
    // A QJsonDocument holds an array or an object, so a single value is wrapped in an array and
    // the brackets are cut off again: 12 becomes [12], then 12.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// The JSON value as a message shows it: a short prefix of a text, or only its kind for a secret.
QString shown(const QJsonValue &value, bool quote)
{
    if (!quote) {
        switch (value.type()) {
        case QJsonValue::Bool:
            return QStringLiteral("true or false");
        case QJsonValue::Double:
            return QStringLiteral("a number");
        case QJsonValue::String:
            return QStringLiteral("text");
        case QJsonValue::Array:
            return QStringLiteral("an array");
        case QJsonValue::Object:
            return QStringLiteral("an object");
        default:
            return QStringLiteral("another value");
        }
    }
    if (value.isString())
        return QuotedValue(value.toString(), QLatin1Char('"'));
    const QString textOf = jsonText(value);
    // A 95-character array shows its first 40 characters, then "… (95 characters)".
    return textOf.size() > 40 ? textOf.left(40) + QStringLiteral("… (%1 characters)").arg(textOf.size()) : textOf;
}

QString expected(TJSONTipoCampo type)
{
    switch (type) {
    case tpString:
        return QStringLiteral("text");
    case tpNumeric:
        return QStringLiteral("a number");
    case tpInteger:
        return QStringLiteral("a whole number");
    case tpBoolean:
        return QStringLiteral("true or false");
    case tpDate:
        return QStringLiteral("a date \"yyyy-MM-dd\"");
    case tpDateTime:
        return QStringLiteral("a date and time \"yyyy-MM-ddTHH:mm:ss\"");
    case tpMoney:
        return QStringLiteral("an amount");
    }
    return QString();
}

// A JSON number as a whole number, exactly: the parser keeps one that fits 64 bits as an integer.
std::optional<qint64> wholeOf(const QJsonValue &value)
{
    const QVariant v = value.toVariant();
    if (v.typeId() == QMetaType::LongLong)
        return v.toLongLong();
    // A number held as a double still counts when it has no fraction: 5.0 gives 5, while 5.5 gives
    // nullopt.
    const double d = value.toDouble();
    if (d == std::trunc(d) && inWholeRange(d))
        return qint64(d);
    return std::nullopt;
}

// A JSON number that a double holds exactly (a whole number beyond 2^53 may not be one).
bool fitsDouble(const QJsonValue &value)
{
    const QVariant v = value.toVariant();
    // A number stored as a double passes at once; one stored as a 64-bit integer needs the test,
    // which 9007199254740993 fails.
    return v.typeId() != QMetaType::LongLong || FitsDouble(v.toLongLong());
}

} // namespace

QJsonValue ToJSONValue(const QVariant &value, TJSONTipoCampo type, bool quoteValue)
{
    if (countsAsNull(value, type))
        return QJsonValue(QJsonValue::Null);
    const Refusal refuse(value, quoteValue);
    switch (type) {
    case tpString:
        return text(value);
    case tpNumeric:
        return number(value, refuse);
    case tpInteger:
        // The qint64 result selects QJsonValue's integer constructor, so all 64 bits are kept
        // without a detour through a double.
        return wholeNumber(value, refuse);
    case tpBoolean:
        return boolean(value, refuse);
    case tpDate:
        return dateTime(value, refuse).date().toString(kDateFormat);
    case tpDateTime:
        return DateTime::IsoText(dateTime(value, refuse));
    case tpMoney:
        return cents(value, refuse);
    }
    // Reached only when type holds a number outside the enum, since each case above returns or
    // throws.
    throw Exception(QStringLiteral("Unknown JSON field kind %1").arg(int(type)));
}

// Each case returns on success and breaks on a mismatch, so misfits of all kinds end in the one
// throw at the bottom. An undefined QJsonValue is not null and ends there too.
QVariant FromJSONValue(const QJsonValue &value, TJSONTipoCampo type, bool quoteValue)
{
    if (value.isNull())
        return QVariant();
    switch (type) {
    case tpString:
        if (value.isString())
            return value.toString();
        break;
    case tpNumeric:
    case tpMoney:
        // An amount is not rounded on reading: 10.129 comes back as 10.129.
        if (value.isDouble() && fitsDouble(value))
            return value.toDouble();
        break;
    case tpInteger:
        if (value.isDouble())
            if (const auto n = wholeOf(value))
                return *n;
        break;
    case tpBoolean:
        if (value.isBool())
            return value.toBool();
        break;
    case tpDate: {
        const QDate date = QDate::fromString(value.toString(), kDateFormat);
        // Formatting the date back and comparing demands the exact written form, however lenient
        // the parser is. A JSON value that is no string gives an empty text here and so an invalid
        // date.
        if (date.isValid() && date.toString(kDateFormat) == value.toString())
            return date;
        break;
    }
    case tpDateTime: {
        const QDateTime dt = DateTime::ParseIso(value.toString());
        if (dt.isValid())
            return dt;
        break;
    }
    }
    throw Exception(QStringLiteral("expected %1, found %2").arg(expected(type), shown(value, quoteValue)));
}

QString KindName(TJSONTipoCampo type)
{
    // The kind's number is the index, so the names must follow the order of the enum, and a new
    // kind needs its name at the matching position. A number past the end, such as 7, gives "kind
    // 7".
    static const char *const names[] = {"tpString", "tpNumeric",  "tpInteger", "tpBoolean",
                                        "tpDate",   "tpDateTime", "tpMoney"};
    const auto index = size_t(type);
    return index < std::size(names) ? QLatin1String(names[index]) : QStringLiteral("kind %1").arg(index);
}
