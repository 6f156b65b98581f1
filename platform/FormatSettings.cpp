#include "platform/FormatSettings.h"

namespace {
TFormatSettings make(const QLocale &l, const QString &shortDate)
{
    TFormatSettings s;
    s.locale = l;
    s.DecimalSeparator = l.decimalPoint().at(0);
    s.ThousandSeparator = l.groupSeparator().isEmpty() ? QChar(' ') : l.groupSeparator().at(0);
    s.ShortDateFormat = shortDate;
    return s;
}
} // namespace

TFormatSettings &FormatSettings()
{
    static TFormatSettings s = make(QLocale::system(), QLocale::system().dateFormat(QLocale::ShortFormat));
    return s;
}

void SetFormatLocale(const QLocale &locale)
{
    const QString date = FormatSettings().ShortDateFormat;
    FormatSettings() = make(locale, date);
}

double TFormatSettings::ToFloat(const QString &text, bool *ok) const
{
    // Only the decimal separator of the settings is a decimal point; group separators make no number.
    QString t = text.trimmed();
    if (DecimalSeparator != QLatin1Char('.') && t.contains(QLatin1Char('.'))) {
        *ok = false;
        return 0;
    }
    t.replace(DecimalSeparator, QLatin1Char('.'));
    return t.toDouble(ok);
}

QDate TFormatSettings::ToDate(const QString &text) const
{
    // the short date format, also with one-digit day or month
    QString loose = ShortDateFormat;
    loose.replace(QLatin1String("dd"), QLatin1String("d")).replace(QLatin1String("MM"), QLatin1String("M"));
    return QDate::fromString(text.trimmed(), loose);
}
