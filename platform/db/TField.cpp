/*
 * Turns the raw values of a query's column into the types callers ask for. The field stores no
 * data: reads and writes go through the owning query at its current row, so during an edit they
 * see the edit buffer. Most readers start from Value(), which normalises date-times, and then
 * apply their own rule for null and for values that do not fit.
 */
#include "platform/db/TField.h"

#include "platform/DateTime.h"
#include "platform/DecimalText.h"
#include "platform/Exceptions.h"
#include "platform/QuotedValue.h"
#include "platform/db/TQuery.h"

#include <climits>
#include <cmath>

QVariant TField::Value() const { return Convert(m_query->currentValue(m_index), m_type); }

QVariant TField::Convert(const QVariant &raw, TFieldType type)
{
    // Date-times leave as wall-clock values (DateTime.h), however the driver tagged them.
    if (raw.isNull())
        return raw;
    if (raw.typeId() == QMetaType::QDateTime)
        return DateTime::Wall(raw.toDateTime());
    if (type == TFieldType::DateTime && raw.typeId() == QMetaType::QString) {
        const QDateTime dt = DateTime::Parse(raw.toString());
        // Text that does not parse as a date stays as it is, so it can still be displayed.
        return dt.isValid() ? QVariant(dt) : raw;
    }
    if (type == TFieldType::DateTime && raw.typeId() == QMetaType::QDate)
        return DateTime::Wall(raw.toDate());
    return raw;
}

bool TField::IsNull() const { return m_query->currentValue(m_index).isNull(); }

QString TField::AsString() const { return Text(Value()); }

QString TField::Text(const QVariant &v)
{
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberText(v.toDouble());
    case QMetaType::QDateTime:
        return DateTime::DisplayText(v.toDateTime());
    case QMetaType::QByteArray:
        // Bytes are read as UTF-8 text, the reverse of what AsBytes() does with a string.
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

void TField::Refuse(const QVariant &value, const QString &what) const
{
    if (IsSecretName(m_name))
        throw EDatabaseError(QStringLiteral("The value of field '%1' is not %2").arg(m_name, what));
    throw EDatabaseError(QStringLiteral("%1 is not %2").arg(QuotedValue(value.toString()), what));
}

int TField::AsInteger() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    bool ok = false;
    // The limit is tested before rounding so that llround gets a value it can represent, and the
    // negated form also refuses NaN. 2147483647.4 rounds to 2147483647 and is accepted;
    // 2147483647.5 passes this test but rounds to 2147483648, which the second check refuses.
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    const double d = v.toDouble(&ok);
    // a value beyond 32 bits is refused, never wrapped round
    if (!ok || !(std::fabs(d) < 2147483648.5))
        Refuse(v, QStringLiteral("a valid integer value"));
    const qint64 n = std::llround(d);
    if (n < INT_MIN || n > INT_MAX)
        Refuse(v, QStringLiteral("a valid integer value"));
    return int(n);
}

double TField::AsFloat() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QDateTime)
        return DateTime::ToDays(v.toDateTime());
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        Refuse(v, QStringLiteral("a valid floating point value"));
    return d;
}

QDateTime TField::AsDateTime() const
{
    const QVariant v = Value();
    // Null has no date of its own, so callers get 30 December 1899; IsNull() tells it from a
    // stored date.
    if (v.isNull())
        return DateTime::Wall(QDate(1899, 12, 30));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    // Numbers are taken as a count of days, the counterpart of AsFloat() on a date-time.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return DateTime::FromDays(v.toDouble());
    const QDateTime dt = DateTime::Parse(v.toString());
    if (!dt.isValid())
        Refuse(v, QStringLiteral("a valid date and time"));
    return dt;
}

bool TField::AsBoolean() const
{
    const QVariant v = Value();
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString s = v.toString().trimmed();
    // Text that is not a number converts to 0, so "1" and "TRUE" are true while "0", "yes" and an
    // empty string are false.
    return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || (s.toDouble() != 0);
}

QByteArray TField::AsBytes() const
{
    // Takes the raw value and skips Convert(), so date text comes out as it was stored.
    const QVariant v = m_query->currentValue(m_index);
    if (v.isNull())
        return {};
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

void TField::SetValue(const QVariant &value) { m_query->setCurrentValue(m_index, value); }
