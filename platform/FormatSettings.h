#pragma once
// The library's format settings: how numbers and dates become text and back. Taken from the
// machine's locale at first use; the short date format is "dd/mm/yyyy" once the library has loaded.
#include <QChar>
#include <QDate>
#include <QLocale>
#include <QString>

struct TFormatSettings {
    QLocale locale;
    QChar DecimalSeparator;
    QChar ThousandSeparator;
    QString ShortDateFormat; // Qt notation: "dd/MM/yyyy"

    // Text under these settings -> finite number; ok false when it is no number.
    double ToFloat(const QString &text, bool *ok) const;
    // Text in the short date format -> date; invalid when it is no date.
    QDate ToDate(const QString &text) const;
    QString TimeFormat() const { return locale.timeFormat(QLocale::LongFormat); }
};

TFormatSettings &FormatSettings();
// Replaces the settings with those of a locale (for example QLocale("pt_BR")).
void SetFormatLocale(const QLocale &locale);
