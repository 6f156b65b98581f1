#include "platform/FormatSettings.h"

#include "platform/DecimalText.h"

#include <cmath>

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
    // Only the decimal separator of the settings is a decimal point; group separators, "nan",
    // "inf" and numbers beyond a double's range make no number.
    const auto decimal = ParseDecimal(QStringView(text).trimmed(), DecimalSeparator);
    const double d = decimal ? ToDouble(*decimal) : 0;
    *ok = decimal && std::isfinite(d);
    return *ok ? d : 0;
}

QDate TFormatSettings::ToDate(const QString &text) const
{
    // the short date format, also with one-digit day or month
    QString loose = ShortDateFormat;
    loose.replace(QLatin1String("dd"), QLatin1String("d")).replace(QLatin1String("MM"), QLatin1String("M"));
    return QDate::fromString(text.trimmed(), loose);
}
