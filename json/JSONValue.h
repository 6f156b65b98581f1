#pragma once
// How a value of each kind is written into a JSON document, and read back.
//
//   kind        written as                                              read back as
//   tpString    string: the text as the system shows it (numbers with   QString
//               all digits, a point, no exponent and no trailing zeros,
//               dates "dd/MM/yyyy" plus " HH:mm:ss" when the time is
//               not midnight)
//   tpNumeric   number                                                  double
//   tpInteger   number without fraction, any 64-bit whole number        qlonglong
//               (a fraction is refused; text is read digit by digit)
//   tpBoolean   true or false, from a number (0 false, other true) or   bool
//               from text S/N, T/F, 1/0, true/false (any case)
//   tpDate      string "yyyy-MM-dd" (a time of day is dropped)          QDate
//   tpDateTime  string "yyyy-MM-ddTHH:mm:ss" (wall-clock time, no      QDateTime (wall-clock,
//               offset), with ".zzz" when there are milliseconds        DateTime.h)
//   tpMoney     number rounded to cents on its decimal digits, halves   double
//               away from zero
//
// A null value gives JSON null whatever the kind, and JSON null reads back as a null QVariant.
// Empty text counts as null (the production server stores the empty string as NULL), and so does
// blank text for every kind but tpString.
//
// Nothing is altered silently, and nothing is written that the reader refuses: a value that does
// not fit its kind, a number (or amount to the cent) that no double holds exactly, a whole number
// beyond 64 bits, a date outside the years 1 to 9999 raise Exception with the reason; callers add
// which field it was. Messages quote a short prefix of the value, or with quoteValue false (a
// secret's field) only its kind.
#include "json/UDeDadosParaJSON.h"

#include <QJsonValue>
#include <QVariant>

QJsonValue ToJSONValue(const QVariant &value, TJSONTipoCampo type, bool quoteValue = true);
QVariant FromJSONValue(const QJsonValue &value, TJSONTipoCampo type, bool quoteValue = true);

// "tpString", "tpNumeric", ... as messages name the kinds.
QString KindName(TJSONTipoCampo type);
