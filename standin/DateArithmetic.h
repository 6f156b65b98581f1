#pragma once
// Oracle's + and - on dates, as the stand-in server's functions "date_plus" and "date_minus" (the
// database layer writes SYSDATE - 1 as "date_minus"("sysdate"(), 1)): a date plus or minus a
// number of days is a date, a date minus a date is the days between them, numbers add as numbers.
// SQLite keeps dates as text and would otherwise do arithmetic on the text.
#include <sqlite3.h>

namespace DateArithmetic {

void Plus(sqlite3_context *ctx, int argc, sqlite3_value **argv);
void Minus(sqlite3_context *ctx, int argc, sqlite3_value **argv);

} // namespace DateArithmetic
