#pragma once
// Compares two renderings of one page (say, a PDF rasterised by poppler and the same page painted by
// QPainter) by the ink of small cells: edges that fall a pixel apart or are smoothed differently
// barely move a cell, while a misplaced, missing or wrongly coloured element moves several.
#include <QImage>
#include <QString>

namespace PageCompare {

struct Difference {
    double worstCell = 0; // largest difference of one cell's mean, per channel, 0..1
    double mean = 0;      // mean difference over every cell and channel
    QString worstAt;      // where the worst cell is, in millimetres from the top-left corner
};

// Both images at the same resolution (dpi) and size; cells of about one millimetre.
Difference Compare(const QImage &a, const QImage &b, int dpi);

} // namespace PageCompare
