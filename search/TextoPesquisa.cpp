/*
 * Trims search text and lowers A to Z one character for one, so a position found in the lowered
 * copy is also valid in the original.
 */
#include "search/TextoPesquisa.h"

namespace TextoPesquisa {

QString Trim(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= ' ')
        ++first;
    while (last > first && text[last - 1].unicode() <= ' ')
        --last;
    return text.mid(first, last - first);
}

QString LowerAsciiOnly(const QString &text)
{
    QString s = text;
    for (QChar &c : s)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() - 'A' + 'a');
    return s;
}

} // namespace TextoPesquisa
