/*
 * Measures how far two page images differ by averaging each into a grid of square cells and
 * comparing the cells channel by channel. Compare fixes one grid for both images, so equal indexes
 * mean the same place on the page.
 */
#include "tests/support/PageCompare.h"

#include <QtMath>
#include <array>
#include <vector>

namespace PageCompare {

namespace {
// Mean red, green and blue (0..1) of each cell.
std::vector<std::array<double, 3>> cells(const QImage &image, int cell, int columns, int rows)
{
    // With this format each pixel is one QRgb, which the cast of the scan line below relies on.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<std::array<double, 3>> out(size_t(columns) * size_t(rows), {0, 0, 0});
    // Pixels beyond the last whole cell, at the right and bottom edges, are left out.
    for (int y = 0; y < rows * cell; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < columns * cell; ++x) {
            auto &c = out[size_t(y / cell) * size_t(columns) + size_t(x / cell)];
            c[0] += qRed(line[x]);
            c[1] += qGreen(line[x]);
            c[2] += qBlue(line[x]);
        }
    }
    const double area = 255.0 * cell * cell;
    for (auto &c : out)
        for (double &v : c)
            v /= area;
    return out;
}
} // namespace

Difference Compare(const QImage &a, const QImage &b, int dpi)
{
    // At 150 dpi a millimetre is 5.9 pixels, so cells are 6 wide; very low resolutions still get
    // 2.
    const int cell = qMax(2, qRound(dpi / 25.4));
    const int columns = qMin(a.width(), b.width()) / cell;
    const int rows = qMin(a.height(), b.height()) / cell;
    const auto ca = cells(a, cell, columns, rows);
    const auto cb = cells(b, cell, columns, rows);
    Difference d;
    double sum = 0;
    for (size_t i = 0; i < ca.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            const double diff = qAbs(ca[i][size_t(k)] - cb[i][size_t(k)]);
            sum += diff;
            if (diff > d.worstCell) {
                d.worstCell = diff;
                // Cells are stored row by row: with 200 columns, index 405 is column 5 of row 2,
                // which at 150 dpi with cells of 6 reads "5.1, 2.0 mm".
                d.worstAt = QStringLiteral("%1, %2 mm")
                                .arg(double(i % size_t(columns)) * cell * 25.4 / dpi, 0, 'f', 1)
                                .arg(double(i / size_t(columns)) * cell * 25.4 / dpi, 0, 'f', 1);
            }
        }
    // Images smaller than one cell give no cells, and the mean stays 0 instead of dividing by
    // zero.
    d.mean = ca.empty() ? 0 : sum / (3.0 * double(ca.size()));
    return d;
}

} // namespace PageCompare
