#include "platform/db/TField.h"

#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/db/TQuery.h"

#include <cmath>

QVariant TField::Value() const { return Convert(m_query->currentValue(m_index), m_type); }

QVariant TField::Convert(const QVariant &raw, TFieldType type)
{
    if (type == TFieldType::DateTime && !raw.isNull() && raw.typeId() == QMetaType::QString) {
        const QDateTime dt = DateTime::Parse(raw.toString());
        return dt.isValid() ? QVariant(dt) : raw;
    }
    if (type == TFieldType::DateTime && raw.typeId() == QMetaType::QDate)
        return QDateTime(raw.toDate(), QTime(0, 0));
    return raw;
}

bool TField::IsNull() const { return m_query->currentValue(m_index).isNull(); }

QString TField::AsString() const { return Text(Value()); }

QString TField::Text(const QVariant &v)
{
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        const QString date = dt.date().toString(DateTime::ShortDateFormat());
        return dt.time() == QTime(0, 0) ? date : date + QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

int TField::AsInteger() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw EDatabaseError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
    return int(std::llround(d));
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
        throw EDatabaseError(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
    return d;
}

QDateTime TField::AsDateTime() const
{
    const QVariant v = Value();
    if (v.isNull())
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return DateTime::FromDays(v.toDouble());
    const QDateTime dt = DateTime::Parse(v.toString());
    if (!dt.isValid())
        throw EDatabaseError(QStringLiteral("'%1' is not a valid date and time").arg(v.toString()));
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
    return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || (s.toDouble() != 0);
}

QByteArray TField::AsBytes() const
{
    const QVariant v = m_query->currentValue(m_index);
    if (v.isNull())
        return {};
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

void TField::SetValue(const QVariant &value) { m_query->setCurrentValue(m_index, value); }
