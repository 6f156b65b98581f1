#include "platform/report/TextFit.h"

#include "platform/report/PrintContext.h"
#include "platform/report/TextMetrics.h"
#include "platform/report/TppComponents.h"

#include <QtMath>
#include <climits>
#include <optional>

namespace TextFit {

namespace {
// Horizontal extent of what an element puts on the page, and the lines it spans.
struct Ink {
    int left, right, top, bottom;
};

// Where a line of text falls in a box, placed as the painter places it (clipped to the box when wider).
Ink textInk(TppAlignment alignment, const QRect &box, int width)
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
std::optional<Ink> inkAsDesigned(const TppComponent &e, const PrintContext &ctx, int x, int y)
{
    const TppTextComponent *t = oneLineText(e);
    if (!t) {
        const QRect b(x + e.Left, y + e.Top, e.Width, e.Height);
        return Ink{b.left(), b.left() + b.width(), b.top(), b.top() + b.height()};
    }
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

void PrintElements(const std::vector<std::unique_ptr<TppComponent>> &elements, PrintContext &ctx, int x, int y)
{
    // ink of every element: as designed until it is printed, as printed afterwards
    std::vector<std::optional<Ink>> ink(elements.size());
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
        // the room between the neighbours on this line, a space away from their ink
        const int gap = qCeil(TextMetrics::Width(t->Font, QStringLiteral(" ")));
        int leftLimit = x;
        int rightLimit = ctx.right > 0 ? ctx.right : INT_MAX;
        for (size_t j = 0; j < elements.size(); ++j) {
            if (j == i || !ink[j] || ink[j]->bottom <= box.top() || ink[j]->top >= box.top() + box.height())
                continue;
            if (elements[j]->Left < e.Left)
                leftLimit = qMax(leftLimit, ink[j]->right + gap);
            else
                rightLimit = qMin(rightLimit, ink[j]->left - gap);
        }
        int left = box.left();
        int right = box.left() + box.width();
        switch (t->Alignment) {
        case TppAlignment::taLeftJustified:
            right = qMin(left + width, rightLimit);
            break;
        case TppAlignment::taRightJustified:
            left = qMax(right - width, leftLimit);
            break;
        case TppAlignment::taCentered: {
            const int centre = left + box.width() / 2;
            const int half = qMin(width / 2 + 1, qMin(centre - leftLimit, rightLimit - centre));
            left = centre - half;
            right = centre + half;
            break;
        }
        }
        // a neighbour inside the box itself leaves no room to speak of: the text keeps its box
        if (right - left < box.width() / 4) {
            left = box.left();
            right = box.left() + box.width();
        }
        const QRect grown(left, box.top(), right - left, box.height());
        const Fitted fit = right - left >= width ? Fitted{t->Font, line} : fitted(t->Font, line, right - left);
        t->PrintIn(ctx, grown, fit.font, fit.line);
        ink[i] = textInk(t->Alignment, grown, qCeil(TextMetrics::Width(fit.font, fit.line)));
    }
}

} // namespace TextFit
