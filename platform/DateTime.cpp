/*
 * Converts wall-clock date-times to and from day counts and text. Values built here go through
 * Wall, which tags the reading UTC without shifting it. Both parsers share fromMatch, so their
 * patterns must keep the same seven capture groups.
 */
#include "platform/DateTime.h"

#include <QRegularExpression>
#include <cmath>

namespace DateTime {

static const QDate kEpoch(1899, 12, 30);

QDateTime Wall(const QDate &date, const QTime &time) { return QDateTime(date, time, Qt::UTC); }

QDateTime Wall(const QDateTime &dt) { return dt.isValid() ? Wall(dt.date(), dt.time()) : QDateTime(); }

// 31 December 1899 18:00 gives 1.75, and 29 December 1899 06:00 gives -1.25: the day is -1 and the
// quarter day is taken away from it.
double ToDays(const QDateTime &dt)
{
    const double days = double(kEpoch.daysTo(dt.date()));
    const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // before the epoch the fraction counts away from zero, as the day-count convention has it
    return days < 0 ? days - frac : days + frac;
}

QDateTime FromDays(double days)
{
    const double whole = std::trunc(days);
    // The fraction is a time of day on either side of the epoch, so -1.25 comes back as 29
    // December 06:00.
    const double frac = std::fabs(days - whole);
    qint64 ms = qint64(std::llround(frac * 86400000.0));
    QDate date = kEpoch.addDays(qint64(whole));
    // Rounding can reach a full day: 1.9999999999 gives 86400000 ms, which QTime cannot hold, so
    // it becomes midnight of the next day.
    if (ms >= 86400000) {
        ms -= 86400000;
        date = date.addDays(1);
    }
    return Wall(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

namespace {

// Groups: year, month, day, hour, minute, second, milliseconds (without the point).
QDateTime fromMatch(const QRegularExpressionMatch &m)
{
    if (!m.hasMatch())
        return {};
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QString msText = m.captured(7);
    // Padded on the right because the digits are decimals: ".5" means 500 ms, not 5.
    const int ms = msText.isEmpty() ? 0 : msText.leftJustified(3, QLatin1Char('0')).toInt();
    // Groups that did not take part are empty and convert to 0, so a date alone parses as
    // midnight.
    const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    if (!d.isValid() || !t.isValid())
        return {};
    return Wall(d, t);
}

} // namespace

QDateTime Parse(const QString &text)
{
    // Fraction digits after the third are matched but dropped, not rounded.
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3})\\d*)?)?)?$"));
    return fromMatch(re.match(text.trimmed()));
}

// Stricter than Parse: the text is not trimmed, the T and the seconds are required, and a fraction
// must have three digits.
QDateTime ParseIso(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(?:\\.(\\d{3}))?$"));
    return fromMatch(re.match(text));
}

QString IsoText(const QDateTime &dt)
{
    return dt.toString(dt.time().msec() ? QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")
                                        : QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}

bool InYearRange(const QDate &date) { return date.isValid() && date.year() >= 1 && date.year() <= 9999; }

QString DisplayText(const QDateTime &dt)
{
    const QString date = dt.date().toString(ShortDateFormat());
    return dt.time() == QTime(0, 0) ? date : date + QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
}

QVariant AsStoredText(const QVariant &value)
{
    // Null goes through untouched, so it still reaches the driver as null and not as empty text.
    if (value.isNull())
        return value;
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (value.typeId() != QMetaType::QDateTime)
        return value;
    const QDateTime dt = value.toDateTime();
    // The blank between date and time is accepted by Parse but not by ParseIso.
    return dt.toString(dt.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                        : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace DateTime
