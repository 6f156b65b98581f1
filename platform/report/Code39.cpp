/*
 * Turns text into Code 39 bars and measures the result, either as a whole code in real lengths or
 * symbol by symbol in narrow widths. Text goes through Normalize first, and its result is what the
 * encoding and measuring functions expect. CheckedWidth holds the size arithmetic; Width turns its
 * empty result into an exception, and Encode and Overrun rely on Width to reject impossible sizes.
 * One constant table of patterns serves both routes.
 */
#include "platform/report/Code39.h"

#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QtNumeric>
#include <limits>

namespace {
// The messages below in the session's language: the catalogue's context Code39.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(Code39)
};
} // namespace

namespace Code39 {

namespace {
// Each pattern lists the nine elements (bar, space, bar, ...): 'w' wide, 'n' narrow.
struct Symbol {
    char ch;
    const char *pattern;
};
// Each pattern has exactly three wide elements, which CharacterAdvance counts on. A symbol's
// position here is the index that SymbolIndex returns and SymbolBars takes.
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
    // The asterisk is in the table, so it needs its own test: inside the text it would read as the
    // stop character.
    for (int i = 0; i < upper.size(); ++i) {
        const QChar c = upper.at(i);
        if (c == QLatin1Char('*') || !patternOf(c))
            throw Exception(
                Words::tr("Code 39 cannot encode the character '%1' of the text \"%2\"").arg(text.at(i), text));
    }
    return upper;
}

QVector<Bar> Encode(const QString &normalized, int narrow, int ratio)
{
    Width(normalized, narrow, ratio); // every bar's edge, and a wide bar, lie within it
    const QString full = QLatin1Char('*') + normalized + QLatin1Char('*');
    QVector<Bar> bars;
    bars.reserve(full.size() * 5);
    qint64 x = 0; // past the last bar it runs a blank further
    for (QChar c : full) {
        // Never null for normalized text; the loop below reads it unchecked.
        const char *p = patternOf(c);
        for (int e = 0; e < 9; ++e) {
            const int w = p[e] == 'w' ? narrow * ratio : narrow;
            // Even elements are bars, odd ones spaces that only move x on.
            if (e % 2 == 0)
                bars.append({int(x), w});
            x += w;
        }
        x += 2 * qint64(narrow);
    }
    return bars;
}

std::optional<int> CheckedWidth(const QString &normalized, int narrow, int ratio)
{
    if (narrow < 1 || ratio < 1)
        return std::nullopt;
    // in 64 bits, each product checked: a layout's or an archive's widths may be anything
    const qint64 perCharNarrows = CharacterAdvance(ratio);
    qint64 perChar = 0, all = 0;
    if (qMulOverflow(perCharNarrows, qint64(narrow), &perChar) ||
        qMulOverflow(qint64(normalized.size()) + 2, perChar, &all))
        return std::nullopt;
    // The last character has no blank after it. One character at 254 and ratio 3 gives 3 * 17 *
    // 254 = 12954, less 508, so 12446.
    all -= 2 * qint64(narrow);
    if (all > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(all);
}

int Width(const QString &normalized, int narrow, int ratio)
{
    const std::optional<int> width = CheckedWidth(normalized, narrow, ratio);
    if (!width)
        throw Exception(Words::tr("The bar code \"%1\" cannot print with bars %2 µm wide and a ratio of %3")
                            .arg(normalized)
                            .arg(narrow)
                            .arg(ratio));
    return *width;
}

int SymbolIndex(QChar c)
{
    for (int i = 0; i < SymbolCount; ++i)
        if (c == QLatin1Char(kSymbols[i].ch))
            return i;
    return -1;
}

// The index must be from 0 to SymbolCount - 1, so a -1 from SymbolIndex has to be caught before.
// For '0' at ratio 3 the bars start at 0, 2, 6, 10 and 14, with widths 1, 1, 3, 3 and 1.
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

qint64 Overrun(const QString &normalized, int left, int right, int narrow, int ratio)
{
    // Summed in 64 bits, as a valid width plus left may exceed an int. With left 0, width 12446,
    // narrow 254 and right 14000, the overrun is 12446 + 2540 - 14000 = 986.
    return qMax<qint64>(0, qint64(left) + Width(normalized, narrow, ratio) + QuietZoneNarrows * qint64(narrow) - right);
}

} // namespace Code39
