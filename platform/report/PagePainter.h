#pragma once
// Draws a laid-out page on any painter: widget, printer, PDF writer or image.
#include "platform/report/DisplayList.h"

class QPainter;

namespace PagePainter {

// scale: device pixels per thousandth of a millimetre. The painter carries no scaling of its own
// (a translation is fine); fonts are sized for the painter's device.
void Paint(QPainter &painter, const Page &page, const FontTable &fonts, double scale);

} // namespace PagePainter
