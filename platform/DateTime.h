#pragma once
// Date-times as the system holds them: wall-clock values with no time zone, from the database to
// every output and back. A plant's machine runs on its local time, but a slaughter date read at
// 00:00 must stay 00:00 whatever the machine's zone or its daylight-saving rules. Qt has no
// zone-less QDateTime, so a wall-clock value is kept as a QDateTime tagged UTC whose date and time
// fields are the wall-clock reading: UTC has no gaps or repeats, so no local-time rule shifts or
// invalidates it. Never convert one with toLocalTime()/toUTC(): read its date() and time().
//
// Day counts: days since 30 December 1899, the fraction being the time of day.
#include <QDateTime>
#include <QVariant>

namespace DateTime {
// The wall-clock value of a date and time of day.
QDateTime Wall(const QDate &date, const QTime &time = QTime(0, 0));
// The same reading as a wall-clock value, however dt is tagged (local, UTC or with an offset):
// its own date and time fields are kept, nothing is converted.
QDateTime Wall(const QDateTime &dt);

double ToDays(const QDateTime &dt);
QDateTime FromDays(double days);
// Text as a database returns it ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", ISO with T) or invalid.
QDateTime Parse(const QString &text);
// Exactly "yyyy-MM-ddTHH:mm:ss" with an optional ".zzz" (no zone), as IsoText writes it, or invalid.
QDateTime ParseIso(const QString &text);
// "yyyy-MM-ddTHH:mm:ss", with ".zzz" when there are milliseconds.
QString IsoText(const QDateTime &dt);
// Four-digit years only: the years every text form of the system writes and reads back.
bool InYearRange(const QDate &date);
// The library's short date format.
inline QString ShortDateFormat() { return QStringLiteral("dd/MM/yyyy"); }
// As the system shows a date-time: "dd/MM/yyyy", plus " HH:mm:ss" when the time is not midnight.
QString DisplayText(const QDateTime &dt);
// A parameter value as a driver that stores date-times as text must receive it: a date or a
// date-time becomes "yyyy-MM-dd[ HH:mm:ss[.zzz]]" (its wall-clock reading, no zone suffix); any
// other value is returned unchanged.
QVariant AsStoredText(const QVariant &value);
} // namespace DateTime
