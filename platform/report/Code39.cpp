#include "platform/report/Code39.h"

#include "platform/Exceptions.h"

#include <QtGlobal>

namespace Code39 {

namespace {
// Each pattern lists the nine elements (bar, space, bar, ...): 'w' wide, 'n' narrow.
struct Symbol {
    char ch;
    const char *pattern;
};
constexpr Symbol kSymbols[SymbolCount] = {
    {'0', "nnnwwnwnn"}, {'1', "wnnwnnnnw"}, {'2', "nnwwnnnnw"}, {'3', "wnwwnnnnn"}, {'4', "nnnwwnnnw"},
    {'5', "wnnwwnnnn"}, {'6', "nnwwwnnnn"}, {'7', "nnnwnnwnw"}, {'8', "wnnwnnwnn"}, {'9', "nnwwnnwnn"},
    {'A', "wnnnnwnnw"}, {'B', "nnwnnwnnw"}, {'C', "wnwnnwnnn"}, {'D', "nnnnwwnnw"}, {'E', "wnnnwwnnn"},
    {'F', "nnwnwwnnn"}, {'G', "nnnnnwwnw"}, {'H', "wnnnnwwnn"}, {'I', "nnwnnwwnn"}, {'J', "nnnnwwwnn"},
    {'K', "wnnnnnnww"}, {'L', "nnwnnnnww"}, {'M', "wnwnnnnwn"}, {'N', "nnnnwnnww"}, {'O', "wnnnwnnwn"},
    {'P', "nnwnwnnwn"}, {'Q', "nnnnnnwww"}, {'R', "wnnnnnwwn"}, {'S', "nnwnnnwwn"}, {'T', "nnnnwnwwn"},
    {'U', "wwnnnnnnw"}, {'V', "nwwnnnnnw"}, {'W', "wwwnnnnnn"}, {'X', "nwnnwnnnw"}, {'Y', "wwnnwnnnn"},
    {'Z', "nwwnwnnnn"}, {'-', "nwnnnnwnw"}, {'.', "wwnnnnwnn"}, {' ', "nwwnnnwnn"}, {'$', "nwnwnwnnn"},
    {'/', "nwnwnnnwn"}, {'+', "nwnnnwnwn"}, {'%', "nnnwnwnwn"}, {'*', "nwnnwnwnn"},
};

const char *patternOf(QChar c)
{
    for (const Symbol &s : kSymbols)
        if (c == QLatin1Char(s.ch))
            return s.pattern;
    return nullptr;
}
} // namespace

QString Normalize(const QString &text)
{
    const QString upper = text.toUpper();
    for (int i = 0; i < upper.size(); ++i) {
        const QChar c = upper.at(i);
        if (c == QLatin1Char('*') || !patternOf(c))
            throw Exception(
                QStringLiteral("Code 39 cannot encode the character '%1' of the text \"%2\"").arg(text.at(i), text));
    }
    return upper;
}

QVector<Bar> Encode(const QString &normalized, int narrow, int ratio)
{
    const QString full = QLatin1Char('*') + normalized + QLatin1Char('*');
    QVector<Bar> bars;
    bars.reserve(full.size() * 5);
    int x = 0;
    for (QChar c : full) {
        const char *p = patternOf(c);
        for (int e = 0; e < 9; ++e) {
            const int w = p[e] == 'w' ? narrow * ratio : narrow;
            if (e % 2 == 0)
                bars.append({x, w});
            x += w;
        }
        x += 2 * narrow;
    }
    return bars;
}

int Width(const QString &normalized, int narrow, int ratio)
{
    const int perChar = 6 * narrow + 3 * narrow * ratio + 2 * narrow;
    return int(normalized.size() + 2) * perChar - 2 * narrow;
}

int SymbolIndex(QChar c)
{
    for (int i = 0; i < SymbolCount; ++i)
        if (c == QLatin1Char(kSymbols[i].ch))
            return i;
    return -1;
}

QVector<Bar> SymbolBars(int index, int ratio)
{
    QVector<Bar> bars;
    int x = 0;
    for (int e = 0; e < 9; ++e) {
        const int w = kSymbols[index].pattern[e] == 'w' ? ratio : 1;
        if (e % 2 == 0)
            bars.append({x, w});
        x += w;
    }
    return bars;
}

int Overrun(const QString &normalized, int left, int right, int narrow, int ratio)
{
    return qMax(0, left + Width(normalized, narrow, ratio) + QuietZoneNarrows * narrow - right);
}

} // namespace Code39
