/*
 * Gives SQLite an addition and a subtraction that follow Oracle's rules for DATE values, with a
 * number counting as days. Plus and Minus first have both arguments sorted by kind, which also
 * settles nulls and unreadable values, and then choose the result from the pair of kinds. A
 * resulting date goes back as text, and a difference or plain sum as a floating-point number.
 */
#include "standin/DateArithmetic.h"

#include "platform/DateTime.h"

#include <QString>
#include <cmath>

namespace DateArithmetic {

namespace {

// One operand: null, a date (text as dates are kept) or a number (a text that reads as one too, as
// Oracle converts it).
struct Operand {
    enum Kind { Null, Date, Number, Invalid } kind = Null;
    QDateTime date;
    double number = 0;
};

Operand read(sqlite3_value *v)
{
    Operand o;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return o;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        o.kind = Operand::Number;
        o.number = sqlite3_value_double(v);
        return o;
    case SQLITE_TEXT: {
        const QString text =
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
        // The date reading is tried first, so a text that parses as a date is never taken for a
        // number.
        o.date = DateTime::Parse(text);
        bool ok = false;
        if (o.date.isValid())
            o.kind = Operand::Date;
        else if (o.number = text.trimmed().toDouble(&ok); ok)
            o.kind = Operand::Number;
        else
            o.kind = Operand::Invalid;
        return o;
    }
    default:
        o.kind = Operand::Invalid;
        return o;
    }
}

// Fractions of a day become seconds: 0.25 adds 21,600. The time is written even when it is
// midnight.
void resultDate(sqlite3_context *ctx, const QDateTime &date, double days)
{
    // a DATE keeps whole seconds
    const QByteArray text =
        date.addSecs(std::llround(days * 86400.0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because text is
    // destroyed on return.
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context *ctx, const char *message) { sqlite3_result_error(ctx, message, -1); }

// Reads both operands; false when the result is already set (a null or a refused operand).
bool operands(sqlite3_context *ctx, sqlite3_value **argv, Operand &a, Operand &b)
{
    a = read(argv[0]);
    b = read(argv[1]);
    // Tested before null, so a null beside an unreadable text gives the error and not a null.
    if (a.kind == Operand::Invalid || b.kind == Operand::Invalid) {
        resultError(ctx, "ORA-01722: invalid number");
        return false;
    }
    if (a.kind == Operand::Null || b.kind == Operand::Null) {
        sqlite3_result_null(ctx);
        return false;
    }
    return true;
}

} // namespace

// A date may stand on either side of a number. Two integers also give a floating-point result: 2
// and 3 make 5.0.
void Plus(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Operand a, b;
    if (!operands(ctx, argv, a, b))
        return;
    if (a.kind == Operand::Date && b.kind == Operand::Date)
        resultError(ctx, "ORA-00975: date + date not allowed");
    else if (a.kind == Operand::Date)
        resultDate(ctx, a.date, b.number);
    else if (b.kind == Operand::Date)
        resultDate(ctx, b.date, a.number);
    else
        sqlite3_result_double(ctx, a.number + b.number);
}

void Minus(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Operand a, b;
    if (!operands(ctx, argv, a, b))
        return;
    // Counts from b to a, so a later left date gives a positive result: 36 hours are 129,600
    // seconds, or 1.5 days.
    if (a.kind == Operand::Date && b.kind == Operand::Date)
        sqlite3_result_double(ctx, double(b.date.secsTo(a.date)) / 86400.0);
    else if (a.kind == Operand::Date)
        resultDate(ctx, a.date, -b.number);
    else if (b.kind == Operand::Date)
        resultError(ctx, "ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
    else
        sqlite3_result_double(ctx, a.number - b.number);
}

} // namespace DateArithmetic
