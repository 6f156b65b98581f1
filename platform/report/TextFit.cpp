#include "platform/report/TextFit.h"

#include "platform/report/PrintContext.h"
#include "platform/report/TextMetrics.h"
#include "platform/report/TppComponents.h"

#include <QtMath>
#include <optional>

namespace TextFit {

namespace {
Span span(const QRect &box) { return {box.left(), box.left() + box.width(), box.top(), box.top() + box.height()}; }

// Where a line of text falls in a box, placed as the painter places it (clipped to the box when wider).
Span textInk(TppAlignment alignment, const QRect &box, int width)
{
    int left = box.left();
    if (alignment == TppAlignment::taRightJustified)
        left = box.left() + box.width() - width;
    else if (alignment == TppAlignment::taCentered)
        left = box.left() + (box.width() - width) / 2;
    return {qMax(left, box.left()), qMin(left + width, box.left() + box.width()), box.top(), box.top() + box.height()};
}

const TppTextComponent *oneLineText(const TppComponent &e)
{
    if (dynamic_cast<const TppDBMemo *>(&e))
        return nullptr;
    return dynamic_cast<const TppTextComponent *>(&e);
}

// What an element prints as it stands: its text's ink, or the box of anything else; none for an empty text.
std::optional<Span> inkAsDesigned(const TppComponent &e, const PrintContext &ctx, int x, int y)
{
    const TppTextComponent *t = oneLineText(e);
    if (!t)
        return span(QRect(x + e.Left, y + e.Top, e.Width, e.Height));
    const QString line = t->Line(ctx);
    if (line.isEmpty())
        return std::nullopt;
    return textInk(t->Alignment, t->BoxAt(x, y), qCeil(TextMetrics::Width(t->Font, line)));
}

// The smallest size a text shrinks to: 3.5 pt, about the smallest print still read, or its own size
// when smaller (fonts stop being usable long before a size reaches 0).
double floorSize(const QFont &font) { return qMin(font.pointSizeF(), 3.5); }

// The longest start of a line that fits a width with an ellipsis after it (never half a surrogate pair).
QString cut(const QFont &font, const QString &line, int width)
{
    const QString ellipsis(QChar(0x2026));
    qsizetype fits = 0;
    for (qsizetype low = 0, high = line.size(); low < high;) {
        const qsizetype middle = (low + high + 1) / 2;
        if (TextMetrics::Width(font, line.left(middle) + ellipsis) <= width)
            fits = low = middle;
        else
            high = middle - 1;
    }
    if (fits > 0 && line.at(fits - 1).isHighSurrogate())
        --fits;
    return line.left(fits) + ellipsis;
}

struct Fitted {
    QFont font;
    QString line;
};

// A line brought within a width: in the largest size step that fits, down to the floor; a line too
// long even there is cut, with an ellipsis.
Fitted fitted(QFont font, const QString &line, int width)
{
    const double floor = floorSize(font);
    double size = qMax(floor, font.pointSizeF() * width / TextMetrics::Width(font, line));
    font.setPointSizeF(size);
    while (TextMetrics::Width(font, line) > width && size > floor) {
        size = qMax(floor, size * 0.98);
        font.setPointSizeF(size);
    }
    if (TextMetrics::Width(font, line) <= width)
        return {font, line};
    return {font, cut(font, line, width)};
}
} // namespace

Span Grown(const Span &box, TppAlignment alignment, int width, int gap, const std::vector<Neighbour> &neighbours,
           int roomLeft, int roomRight)
{
    // the room between the neighbours on this line, a space away from their ink
    for (const Neighbour &n : neighbours) {
        if (n.ink.bottom <= box.top || n.ink.top >= box.bottom)
            continue;
        if (n.onLeft)
            roomLeft = qMax(roomLeft, n.ink.right + gap);
        else
            roomRight = qMin(roomRight, n.ink.left - gap);
    }
    int left = box.left;
    int right = box.right;
    switch (alignment) {
    case TppAlignment::taLeftJustified:
        right = qMin(left + width, roomRight);
        break;
    case TppAlignment::taRightJustified:
        left = qMax(right - width, roomLeft);
        break;
    case TppAlignment::taCentered: {
        const int centre = left + (right - left) / 2;
        const int half = qMin(width / 2 + 1, qMin(centre - roomLeft, roomRight - centre));
        left = centre - half;
        right = centre + half;
        break;
    }
    }
    // a neighbour inside the box itself leaves no room to speak of: the text keeps its box
    if (right - left < (box.right - box.left) / 4)
        return box;
    return {left, right, box.top, box.bottom};
}

void PrintElements(const std::vector<std::unique_ptr<TppComponent>> &elements, PrintContext &ctx, int x, int y)
{
    // ink of every element: as designed until it is printed, as printed afterwards
    std::vector<std::optional<Span>> ink(elements.size());
    for (size_t i = 0; i < elements.size(); ++i)
        if (elements[i]->Visible)
            ink[i] = inkAsDesigned(*elements[i], ctx, x, y);

    for (size_t i = 0; i < elements.size(); ++i) {
        const TppComponent &e = *elements[i];
        if (!e.Visible)
            continue;
        const TppTextComponent *t = oneLineText(e);
        const QString line = t && t->AutoSize ? t->Line(ctx) : QString();
        const QRect box = t ? t->BoxAt(x, y) : QRect();
        const int width = line.isEmpty() ? 0 : qCeil(TextMetrics::Width(t->Font, line));
        if (width <= box.width()) {
            e.Print(ctx, x, y);
            continue;
        }
        std::vector<Neighbour> neighbours;
        for (size_t j = 0; j < elements.size(); ++j)
            if (j != i && ink[j])
                neighbours.push_back({elements[j]->Left < e.Left, *ink[j]});
        const Span grown =
            Grown(span(box), t->Alignment, width, qCeil(TextMetrics::Width(t->Font, QStringLiteral(" "))), neighbours,
                  x, ctx.right > 0 ? ctx.right : INT_MAX);
        const QRect room(grown.left, grown.top, grown.right - grown.left, grown.bottom - grown.top);
        const Fitted fit = room.width() >= width ? Fitted{t->Font, line} : fitted(t->Font, line, room.width());
        t->PrintIn(ctx, room, fit.font, fit.line);
        ink[i] = textInk(t->Alignment, room, qCeil(TextMetrics::Width(fit.font, fit.line)));
    }
}

} // namespace TextFit
