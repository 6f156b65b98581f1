#pragma once
// Code 39 as the sheets print it: start/stop "*", the text in capitals, no check character, narrow
// elements of 254 µm, wide ones three times as wide, and a blank of two narrow widths after every
// character. Lengths are in thousandths of a millimetre.
#include <QString>
#include <QVector>
#include <optional>

namespace Code39 {

constexpr int NarrowWidth = 254;
constexpr int WideRatio = 3;

// A bar: its left edge from the start of the code and its width.
struct Bar {
    int left;
    int width;
};

// The text the bars carry: upper-cased. Throws Exception naming the first character outside the set.
QString Normalize(const QString &text);
// Bars of a normalized text (start and stop included), from x = 0. Throws Exception when the code's
// width is no int (Width).
QVector<Bar> Encode(const QString &normalized, int narrow = NarrowWidth, int ratio = WideRatio);
// Printed width of a normalized text: (n + 2) characters and their blanks, less the last blank.
// Throws Exception naming the text when it is no int or the narrow width or the ratio is not positive.
int Width(const QString &normalized, int narrow = NarrowWidth, int ratio = WideRatio);
// The same width, or nothing where Width throws.
std::optional<int> CheckedWidth(const QString &normalized, int narrow, int ratio);

// The symbols one by one, for devices that define each character's pattern once (a bar font).
constexpr int SymbolCount = 44;
// Index of a character among the symbols ('*', the start and stop, included); -1 when there is none.
int SymbolIndex(QChar c);
// Bars of one symbol from x = 0, in narrow widths (a wide element is ratio of them).
QVector<Bar> SymbolBars(int index, int ratio);
// From one character's start to the next one's: nine elements and the blank after them, in narrow widths.
constexpr qint64 CharacterAdvance(qint64 ratio) { return 6 + 3 * ratio + 2; }
// A reader needs ten narrow widths of blank on each side of the bars.
constexpr int QuietZoneNarrows = 10;
// How far (µm) the bars drawn from left, and the quiet zone after them, reach past right, the edge of
// the column the code prints in; 0 when they fit. The quiet zone before the bars is the layout's:
// the code's box starts inside its column, behind the previous column's own quiet zone, which this
// same check keeps inside that column. Throws as Width does.
qint64 Overrun(const QString &normalized, int left, int right, int narrow = NarrowWidth, int ratio = WideRatio);

} // namespace Code39
