#pragma once
// Letter case of the ASCII letters only. The system capitalises search texts and column names this way:
// a to z become A to Z and every other character, accented and non-Latin letters included, stays as
// typed, so a text matches what the server stores whatever the machine's locale.
#include <QString>

// Letters a to z in capitals; every other character unchanged.
QString UpperAsciiOnly(const QString &text);
