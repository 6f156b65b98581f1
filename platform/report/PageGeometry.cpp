/*
 * Works out positions from an item's box, alignment and font measures alone, drawing nothing.
 * PlacePage sends each text or bar code to its own function, and a code's caption goes through
 * PlaceText again as a text item.
 */
#include "platform/report/PageGeometry.h"

#include "platform/report/Code39.h"
#include "platform/report/TextMetrics.h"

namespace PageGeometry {

TextPlacement PlaceText(const PageItem &item, const QFont &font)
{
    const int left = item.box.left();
    const int width = item.box.width();
    const double textWidth = TextMetrics::Width(font, item.text);
    TextPlacement placement;
    placement.x = left;
    // Right wins if both flags are set. With left 1000, width 5000 and text 3000 wide, x is 3000
    // here and 2000 when centred; wider text starts left of the box.
    if (item.align & Qt::AlignRight)
        placement.x = left + width - textWidth;
    else if (item.align & Qt::AlignHCenter)
        placement.x = left + (width - textWidth) / 2;
    placement.baseline = item.box.top() + TextMetrics::Ascent(font);
    placement.clip = textWidth > width + 1;
    return placement;
}

BarCodePlacement PlaceBarCode(const PageItem &item, const QFont &font)
{
    BarCodePlacement placement;
    const int textHeight = item.humanReadable ? TextMetrics::LineHeight(font) : 0;
    // A box lower than the text line gives bars of height 0, not a negative one.
    placement.barHeight = qMax(0, item.box.height() - textHeight);
    placement.hasText = item.humanReadable;
    if (item.humanReadable) {
        placement.text = item;
        placement.text.kind = PageItem::Kind::Text;
        placement.text.align = quint8(Qt::AlignHCenter);
        // The width needs the code's own align, an argument to Code39 here; the copy's was just
        // overwritten with the centring flag.
        placement.text.box = QRect(item.box.left(), item.box.top() + placement.barHeight,
                                   Code39::Width(item.text, item.value, item.align), textHeight);
    }
    return placement;
}

std::vector<ItemPlacement> PlacePage(const Page &page, const FontTable &fonts)
{
    std::vector<ItemPlacement> placed(size_t(page.items.size()));
    for (qsizetype i = 0; i < page.items.size(); ++i) {
        const PageItem &item = page.items[i];
        ItemPlacement &at = placed[size_t(i)];
        if (item.kind == PageItem::Kind::Text) {
            at.text = PlaceText(item, fonts.At(item.font));
        } else if (item.kind == PageItem::Kind::BarCode) {
            at.code = PlaceBarCode(item, fonts.At(item.font));
            if (at.code.hasText)
                at.text = PlaceText(at.code.text, fonts.At(item.font));
        }
    }
    return placed;
}

} // namespace PageGeometry
