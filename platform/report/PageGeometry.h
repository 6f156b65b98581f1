#pragma once
// Where the items of a display list land on the page, shared by every painter (QPainter devices and
// the PDF device) so that they all put text and bars exactly where the layout did.
#include "platform/report/DisplayList.h"

#include <vector>

namespace PageGeometry {

// A line of text: its pen position (µm) and whether it must be clipped to its box (only when wider).
struct TextPlacement {
    double x = 0;
    double baseline = 0;
    bool clip = false;
};
// Placed by the run's own measures (TextMetrics), never by a device's.
TextPlacement PlaceText(const PageItem &item, const QFont &font);

// A bar code: the bars fill the box's top, the human-readable text (when printed) lies centred under
// the code's own width.
struct BarCodePlacement {
    int barHeight = 0;
    bool hasText = false;
    PageItem text; // a Text item, when hasText
};
BarCodePlacement PlaceBarCode(const PageItem &item, const QFont &font);

// Every item of a page placed, one entry per item: a text's placement, or a code's and that of the
// text under it; nothing for the other kinds.
struct ItemPlacement {
    TextPlacement text;
    BarCodePlacement code;
};
std::vector<ItemPlacement> PlacePage(const Page &page, const FontTable &fonts);

} // namespace PageGeometry
