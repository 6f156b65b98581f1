#pragma once
// Prints a band's elements, fitting its auto-size texts. The rule: a text wider than its box grows
// away from its aligned edge (left-aligned to the right, right-aligned to the left, centred both
// ways), as far as the nearest ink of another element beside it on the same line less a space of
// its font, and never past the edges of the band's column or printable area. When even that room is
// too narrow the text prints whole in a smaller size that fits, down to 3.5 pt; a text too long even
// then is cut to the room, an ellipsis marking the cut. So a text never overlaps its neighbour.
#include "platform/report/TppComponents.h"

#include <climits>
#include <memory>
#include <vector>

struct PrintContext;

namespace TextFit {

void PrintElements(const std::vector<std::unique_ptr<TppComponent>> &elements, PrintContext &ctx, int x, int y);

// A rectangle of the page (µm), right and bottom edges excluded.
struct Span {
    int left, right, top, bottom;
    bool operator==(const Span &) const = default;
};

// What another element of the band prints, and on which side of the text it was designed.
struct Neighbour {
    bool onLeft;
    Span ink;
};

// The rule on plain rectangles: the span a one-line text `width` wide, designed in `box` with
// `alignment`, grows into when it is wider than the box: away from its aligned edge, up to a `gap`
// before the ink of the neighbours on its line, within [roomLeft, roomRight) (the band's column or
// printable area). A text whose span is still narrower than it prints smaller or cut to the span.
Span Grown(const Span &box, TppAlignment alignment, int width, int gap, const std::vector<Neighbour> &neighbours,
           int roomLeft, int roomRight = INT_MAX);

} // namespace TextFit
