#pragma once
// Date-times as the system exchanges them: day counts since 30 December 1899, the fraction being the
// time of day. Wall-clock time: values carry no time zone (kept as UTC-spec QDateTime so that no
// local-time rule shifts or invalidates them).
#include <QDateTime>

namespace DateTime {
double ToDays(const QDateTime &dt);
QDateTime FromDays(double days);
// Text as a database returns it ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", ISO with T) or invalid.
QDateTime Parse(const QString &text);
// The library's short date format.
inline QString ShortDateFormat() { return QStringLiteral("dd/MM/yyyy"); }
}
