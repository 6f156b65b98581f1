#pragma once
// Prints a band's elements, fitting its auto-size texts. The rule: a text wider than its box grows
// away from its aligned edge (left-aligned to the right, right-aligned to the left, centred both
// ways), as far as the nearest ink of another element beside it on the same line less a space of
// its font, and never past the edges of the band's column or printable area. When even that room is
// too narrow the text prints whole in a smaller size that fits, down to 3.5 pt; a text too long even
// then is cut to the room, an ellipsis marking the cut. So a text never overlaps its neighbour.
#include <memory>
#include <vector>

class TppComponent;
struct PrintContext;

namespace TextFit {

void PrintElements(const std::vector<std::unique_ptr<TppComponent>> &elements, PrintContext &ctx, int x, int y);

}
