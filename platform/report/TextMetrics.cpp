#include "platform/report/TextMetrics.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QtMath>

namespace TextMetrics {

namespace {
constexpr double ReferenceDpi = 1200.0;
constexpr double MicronsPerPixel = 25400.0 / ReferenceDpi;

const QFontMetricsF &metrics(const QFont &font)
{
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.setDotsPerMeterX(qRound(ReferenceDpi / 0.0254));
        img.setDotsPerMeterY(qRound(ReferenceDpi / 0.0254));
        return img;
    }();
    static QHash<QFont, QFontMetricsF> cache;
    auto it = cache.find(font);
    if (it == cache.end()) {
        // glyph by glyph, without ligatures or kerning, as every device draws it (the PDF device
        // places glyphs by their own advances)
        QFont plain = font;
        plain.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
        it = cache.insert(font, QFontMetricsF(plain, &device));
    }
    return *it;
}

// Widths already measured, by font and text: a page's repeated texts (titles, footers, the same
// description in every column) are shaped once. Bounded, so memory stays flat over a long run.
struct Measured {
    QFont font;
    QString text;
    bool operator==(const Measured &o) const { return text == o.text && font == o.font; }
};
size_t qHash(const Measured &m, size_t seed) { return qHashMulti(seed, m.font, m.text); }
constexpr qsizetype KeptWidths = 16384;

QString trimEnd(const QString &s)
{
    int n = int(s.size());
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// Splits one paragraph (no line breaks) into lines no wider than width, breaking after blanks.
void wrapParagraph(const QFont &font, const QString &paragraph, int width, QStringList &out)
{
    QString line;
    int i = 0;
    const int n = int(paragraph.size());
    while (i < n) {
        int end = i;
        while (end < n && !paragraph.at(end).isSpace())
            ++end;
        while (end < n && paragraph.at(end).isSpace())
            ++end;
        QString word = paragraph.mid(i, end - i);
        i = end;
        if (Width(font, trimEnd(line + word)) <= width) {
            line += word;
            continue;
        }
        if (!trimEnd(line).isEmpty())
            out.append(trimEnd(line));
        line.clear();
        // a word wider than a whole line is cut where it stops fitting
        while (word.size() > 1 && Width(font, trimEnd(word)) > width) {
            int fit = 1;
            while (fit + 1 < word.size() && Width(font, word.left(fit + 1)) <= width)
                ++fit;
            out.append(word.left(fit));
            word = word.mid(fit);
        }
        line = word;
    }
    out.append(trimEnd(line));
}
} // namespace

double Width(const QFont &font, const QString &text)
{
    static QHash<Measured, double> widths;
    Measured key{font, text};
    auto it = widths.constFind(key);
    if (it != widths.constEnd())
        return *it;
    if (widths.size() >= KeptWidths)
        widths.clear();
    const double width = metrics(font).horizontalAdvance(text) * MicronsPerPixel;
    widths.insert(std::move(key), width);
    return width;
}

int LineHeight(const QFont &font) { return qCeil(metrics(font).height() * MicronsPerPixel); }

int Ascent(const QFont &font) { return qRound(metrics(font).ascent() * MicronsPerPixel); }

QStringList Wrap(const QFont &font, const QString &text, int width)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines;
    for (const QString &paragraph : t.split(QLatin1Char('\n')))
        wrapParagraph(font, paragraph, width, lines);
    return lines;
}

} // namespace TextMetrics
