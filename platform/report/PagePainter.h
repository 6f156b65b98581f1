#pragma once
// Draws a laid-out page on any painter: widget, printer, PDF writer or image.
#include "platform/report/DisplayList.h"

class QPainter;

namespace PagePainter {

// How bar codes meet the device's pixels.
enum class Bars {
    // Each bar edge on the pixel nearest its place: the code keeps its exact width, as printers and
    // page images draw it (bars of one class may differ by a pixel).
    AtTheirPlaces,
    // Every narrow bar the same whole number of device pixels and every wide one the ratio of it,
    // the code centred where it was laid out (at most a tenth wider, or narrower): a crisp code on a
    // screen at any zoom and scale where a narrow bar spans about a pixel or more. Thinner bars
    // have no width to keep: such codes are drawn at their places.
    OnWholePixels,
};

// scale: pixels per thousandth of a millimetre. The painter carries no scaling of its own (a
// translation is fine; a screen's device pixel ratio is taken into account); fonts are sized for the
// painter's device.
void Paint(QPainter &painter, const Page &page, const FontTable &fonts, double scale, Bars bars = Bars::AtTheirPlaces);

} // namespace PagePainter
