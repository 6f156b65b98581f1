#pragma once
// How a value of each kind is written into a JSON document, and read back.
//
//   kind        written as                                              read back as
//   tpString    string: the text as the system shows it (numbers with   QString
//               a point and no ".0", dates "dd/MM/yyyy" plus
//               " HH:mm:ss" when the time is not midnight)
//   tpNumeric   number                                                  double
//   tpInteger   number without fraction (a fraction is refused)         qlonglong
//   tpBoolean   true or false, from a number (0 false, other true) or   bool
//               from text S/N, T/F, 1/0, true/false (any case)
//   tpDate      string "yyyy-MM-dd" (a time of day is dropped)          QDate
//   tpDateTime  string "yyyy-MM-ddTHH:mm:ss" (ISO 8601, local time, no  QDateTime (local)
//               offset), with ".zzz" when there are milliseconds
//   tpMoney     number rounded to two decimals, halves away from zero   double
//
// A null value gives JSON null whatever the kind, and JSON null reads back as a null QVariant.
// Empty text counts as null (the production server stores the empty string as NULL), and so does
// blank text for every kind but tpString. A value that does not fit its kind raises Exception
// with the reason; callers add which field it was.
#include "json/UDeDadosParaJSON.h"

#include <QJsonValue>
#include <QVariant>

QJsonValue ToJSONValue(const QVariant &value, TJSONTipoCampo type);
QVariant FromJSONValue(const QJsonValue &value, TJSONTipoCampo type);

// "tpString", "tpNumeric", ... as messages name the kinds.
QString KindName(TJSONTipoCampo type);
