#pragma once
// Controls placed by hand keep their documented sizes as minimums and grow to show their whole text
// in the font and language in use (the documented sizes were measured for another font).
#include <QList>

class QWidget;

namespace GrowToText {

// The width that shows the control's whole text: a label's, a button's or check box's caption with
// its box, a drop-down list's longest item with its arrow; other controls need their own width.
int Width(const QWidget *control);
// Widens the control to that width when it is narrower; returns how much it grew.
int Grow(QWidget *control);
// Controls in a row, left to right: each grows, and the ones after it move right as much, so the
// gaps between them stay. Returns how much the row grew.
int Row(const QList<QWidget *> &controls);

} // namespace GrowToText
