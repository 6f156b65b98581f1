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
    QString t = text.trimmed();
    t.remove(ThousandSeparator);
    t.replace(DecimalSeparator, QLatin1Char('.'));
    return t.toDouble(ok);
}
