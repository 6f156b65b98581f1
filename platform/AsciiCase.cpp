/*
 * Shifts a to z by their code distance to the capitals: "são" becomes "SãO".
 */
#include "platform/AsciiCase.h"

QString UpperAsciiOnly(const QString &text)
{
    QString s = text;
    for (QChar &c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return s;
}
