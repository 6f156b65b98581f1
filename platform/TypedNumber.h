#pragma once
// A number as a person types it under a locale's marks, read the one way it can mean. Brazilian
// hands write "2.990" for two thousand nine hundred and ninety and "1.000,50" for a thousand and a
// half; "2.99" there (a thousands mark before two digits) could only be a misreading, so it is no
// number at all rather than a guess.
#include "platform/DecimalText.h"

#include <QLocale>
#include <QStringView>
#include <optional>

// "[+-]", the whole part either plain digits or grouped in threes by the locale's thousands mark
// (a first group of one to three digits), then optionally the locale's decimal mark and digits.
// nullopt for anything else: another mark, a group of other than three digits, blanks, exponents.
std::optional<Decimal> ReadTypedNumber(QStringView text, const QLocale &locale);

// A number written with the locale's marks, to show users the form expected: "1.000,50".
QString TypedNumberExample(const QLocale &locale);
