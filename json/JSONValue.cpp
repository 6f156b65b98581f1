#include "json/JSONValue.h"

#include "platform/DateTime.h"
#include "platform/Exceptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace {

using enum TJSONTipoCampo;

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
// Beyond this a double no longer converts to a 64-bit whole number.
constexpr double kWholeLimit = 9.2e18;

bool isText(const QVariant &v) { return v.typeId() == QMetaType::QString; }

bool isWholeType(int typeId)
{
    return typeId == QMetaType::Int || typeId == QMetaType::UInt || typeId == QMetaType::LongLong;
}

bool isNumberType(int typeId)
{
    return isWholeType(typeId) || typeId == QMetaType::ULongLong || typeId == QMetaType::Double
        || typeId == QMetaType::Float;
}

bool countsAsNull(const QVariant &value, TJSONTipoCampo type)
{
    if (value.isNull())
        return true;
    if (!isText(value))
        return false;
    const QString text = value.toString();
    return type == tpString ? text.isEmpty() : text.trimmed().isEmpty();
}

[[noreturn]] void refuse(const QVariant &value, const char *what)
{
    throw Exception(QStringLiteral("'%1' is not %2").arg(value.toString(), QLatin1String(what)));
}

QString text(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        const QString date = dt.date().toString(DateTime::ShortDateFormat());
        if (dt.time() == QTime(0, 0))
            return date;
        return date + QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case QMetaType::QDate:
        return value.toDate().toString(DateTime::ShortDateFormat());
    case QMetaType::Double: case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

// Numbers as the database holds them, or their text with a decimal point.
double number(const QVariant &value)
{
    bool ok = false;
    double d = 0;
    if (isNumberType(value.typeId()))
        d = value.toDouble(&ok);
    else if (isText(value))
        d = value.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        refuse(value, "a number");
    return d;
}

qint64 wholeNumber(const QVariant &value)
{
    if (isWholeType(value.typeId()))
        return value.toLongLong();
    const double d = number(value);
    if (d != std::trunc(d) || std::fabs(d) >= kWholeLimit)
        refuse(value, "a whole number");
    return qint64(d);
}

bool boolean(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (isNumberType(value.typeId()))
        return number(value) != 0;
    if (isText(value)) {
        static const QStringList yes{QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("1"), QStringLiteral("TRUE")};
        static const QStringList no{QStringLiteral("N"), QStringLiteral("F"), QStringLiteral("0"), QStringLiteral("FALSE")};
        const QString t = value.toString().trimmed().toUpper();
        if (yes.contains(t))
            return true;
        if (no.contains(t))
            return false;
    }
    refuse(value, "true or false");
}

QDateTime dateTime(const QVariant &value)
{
    QDateTime dt;
    if (value.typeId() == QMetaType::QDateTime)
        dt = value.toDateTime().toLocalTime();
    else if (value.typeId() == QMetaType::QDate)
        dt = QDateTime(value.toDate(), QTime(0, 0));
    else if (isText(value))
        dt = DateTime::Parse(value.toString());
    if (!dt.isValid())
        refuse(value, "a date");
    return dt;
}

QString isoDateTime(const QDateTime &dt)
{
    return dt.toString(dt.time().msec() ? QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")
                                        : QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}

// Rounded to cents, halves away from zero. Going through 15 significant digits first keeps the
// binary error of the scaled amount (1.005 is held as 1.00499999...) from deciding the rounding.
double cents(double amount)
{
    const double scaled = QString::number(amount * 100, 'g', 15).toDouble();
    return std::round(scaled) / 100 + 0.0; // + 0.0 turns -0 into 0
}

QString jsonText(const QJsonValue &value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString expected(TJSONTipoCampo type)
{
    switch (type) {
    case tpString: return QStringLiteral("text");
    case tpNumeric: return QStringLiteral("a number");
    case tpInteger: return QStringLiteral("a whole number");
    case tpBoolean: return QStringLiteral("true or false");
    case tpDate: return QStringLiteral("a date \"yyyy-MM-dd\"");
    case tpDateTime: return QStringLiteral("a date and time (ISO 8601)");
    case tpMoney: return QStringLiteral("an amount");
    }
    return QString();
}

} // namespace

QJsonValue ToJSONValue(const QVariant &value, TJSONTipoCampo type)
{
    if (countsAsNull(value, type))
        return QJsonValue(QJsonValue::Null);
    switch (type) {
    case tpString: return text(value);
    case tpNumeric: return number(value);
    case tpInteger: return wholeNumber(value);
    case tpBoolean: return boolean(value);
    case tpDate: return dateTime(value).date().toString(kDateFormat);
    case tpDateTime: return isoDateTime(dateTime(value));
    case tpMoney: return cents(number(value));
    }
    throw Exception(QStringLiteral("Unknown JSON field kind %1").arg(int(type)));
}

QVariant FromJSONValue(const QJsonValue &value, TJSONTipoCampo type)
{
    if (value.isNull())
        return QVariant();
    const double d = value.toDouble();
    switch (type) {
    case tpString:
        if (value.isString())
            return value.toString();
        break;
    case tpNumeric: case tpMoney:
        if (value.isDouble())
            return d;
        break;
    case tpInteger:
        if (value.isDouble() && d == std::trunc(d) && std::fabs(d) < kWholeLimit)
            return value.toInteger();
        break;
    case tpBoolean:
        if (value.isBool())
            return value.toBool();
        break;
    case tpDate: {
        const QDate date = QDate::fromString(value.toString(), kDateFormat);
        if (date.isValid() && date.toString(kDateFormat) == value.toString())
            return date;
        break;
    }
    case tpDateTime: {
        const QDateTime dt = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        if (dt.isValid())
            return dt.toLocalTime();
        break;
    }
    }
    throw Exception(QStringLiteral("expected %1, found %2").arg(expected(type), jsonText(value)));
}

QString KindName(TJSONTipoCampo type)
{
    static const char *const names[] = {"tpString", "tpNumeric", "tpInteger", "tpBoolean", "tpDate", "tpDateTime", "tpMoney"};
    const auto index = size_t(type);
    return index < std::size(names) ? QLatin1String(names[index]) : QStringLiteral("kind %1").arg(index);
}
