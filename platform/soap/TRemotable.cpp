/*
 * Counts the remotable objects alive and converts dates and decimals to and from XML Schema text.
 * Both parsers match the whole trimmed text against a pattern and raise Exception before they
 * assign the member, so a failed read keeps the previous value. An unset date is written as an
 * empty string, which the parser does not accept back.
 */
#include "platform/soap/TRemotable.h"

#include "platform/Exceptions.h"

#include <QRegularExpression>
#include <atomic>

namespace {
// Atomic, so objects created and destroyed on different threads do not lose a count.
std::atomic<int> g_instances{0};
}

TRemotable::TRemotable() { ++g_instances; }

TRemotable::~TRemotable() { --g_instances; }

int TRemotable::InstanceCount() { return g_instances.load(); }

TXSDateTime::TXSDateTime(const QDateTime &value) : m_value(value) {}

QString TXSDateTime::NativeToXS() const
{
    if (!m_value.isValid())
        return QString();
    const bool millis = m_value.time().msec() != 0;
    QString text =
        m_value.toString(millis ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz") : QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    switch (m_value.timeSpec()) {
    case Qt::UTC:
        return text + QLatin1Char('Z');
    case Qt::OffsetFromUTC:
    case Qt::TimeZone: {
        // The sign is written apart from the magnitude: -12600 seconds gives 210 minutes and
        // "-03:30". A named time zone is reduced to its offset here.
        const int offset = m_value.offsetFromUtc();
        const int minutes = qAbs(offset) / 60;
        return text + (offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
               QStringLiteral("%1:%2")
                   .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                   .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    }
    // Local time carries no suffix, and text without one is read back as local time.
    case Qt::LocalTime:
        break;
    }
    return text;
}

void TXSDateTime::XSToNative(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^(-?\d{4,})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)(\.\d+)?(Z|[+-]\d\d:\d\d)?$)"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        throw Exception(QStringLiteral("\"%1\" is not an xs:dateTime").arg(text));
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QString fraction = m.captured(7);
    // Padding then cutting gives milliseconds: ".5" becomes "500", and ".12345" becomes "123",
    // truncated rather than rounded.
    const int msec = fraction.isEmpty() ? 0 : (fraction.mid(1) + QStringLiteral("00")).left(3).toInt();
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), msec);
    // The pattern checks digits only; this refuses month 13 or 30 February.
    if (!date.isValid() || !time.isValid())
        throw Exception(QStringLiteral("\"%1\" is not an xs:dateTime").arg(text));
    const QString zone = m.captured(8);
    if (zone.isEmpty())
        m_value = QDateTime(date, time);
    else if (zone == QLatin1String("Z"))
        m_value = QDateTime(date, time, Qt::UTC);
    else {
        const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
        // "+05:30" gives (5 * 60 + 30) * 60 = 19800 seconds.
        const int seconds = (zone.mid(1, 2).toInt() * 60 + zone.mid(4, 2).toInt()) * 60;
        m_value = QDateTime(date, time, Qt::OffsetFromUTC, sign * seconds);
    }
}

TXSDecimal::TXSDecimal(const QString &text) { SetDecimalString(text); }

void TXSDecimal::SetDecimalString(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)"));
    const QString trimmed = text.trimmed();
    if (!form.match(trimmed).hasMatch())
        throw Exception(QStringLiteral("\"%1\" is not an xs:decimal").arg(text));
    m_text = trimmed;
}
