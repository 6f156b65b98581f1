#pragma once
// Numbers as decimal text, exactly: how the system writes a number into text (all digits, no
// exponent, no trailing zeros), rounding to cents on the decimal digits rather than on the binary
// double, and checks that a text or a 64-bit integer survives a trip through a double unchanged.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <optional>

// A finite decimal number: (negative ? -1 : 1) × digits × 10^exponent. Normalized: digits has no
// leading or trailing zeros, and zero is empty digits, not negative, exponent 0.
struct Decimal {
    bool negative = false;
    QByteArray digits;
    int exponent = 0;
    bool operator==(const Decimal &) const = default;
};

// "[+-]digits[<point>digits][e[+-]digits]" with at least one digit before or after the point, no
// blanks, no group separators; nullopt for anything else ("nan", "inf", "1.234,5", "").
std::optional<Decimal> ParseDecimal(QStringView text, QChar point = QLatin1Char('.'));
// The shortest decimal that reads back as d, or d to `significant` digits. d must be finite.
Decimal DecimalOf(double d, int significant = 0);
// The nearest double; *exact tells whether it reads back as the same decimal (nullptr: not asked).
// Infinite when the decimal is beyond the range of a double.
double ToDouble(const Decimal &d, bool *exact = nullptr);
// The whole number, when the decimal is one and fits 64 bits.
std::optional<qint64> ToInt64(const Decimal &d);
// Rounded to `decimals` places, halves away from zero.
Decimal Rounded(const Decimal &d, int decimals);
// All digits, no exponent, no trailing zeros: "100000", "12345678000195", "0.0000001", "-2.5".
QString PlainText(const Decimal &d);

// A number as the system shows it in text: whole numbers with all their digits, others to 15
// significant digits (the system's display precision), in PlainText's form. "nan", "inf" and
// "-inf" for values that are no finite number.
QString NumberText(double d);
// Whether a double holds this whole number exactly (beyond 2^53 not every one is).
bool FitsDouble(qint64 n);
