/*
 * Paints the message form's two pictures in code, so no image files are needed. Each function
 * draws on a pixmap of its own and returns it by value.
 */
#include "errors/ErroArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ErroArtwork {

QPixmap Background(QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // a band down the left side, fading from navy to sky blue
    QLinearGradient band(0, 0, 0, size.height());
    band.setColorAt(0, QColor(0x00, 0x00, 0x80));
    band.setColorAt(1, QColor(0x4A, 0x90, 0xD9));
    p.fillRect(QRect(0, 0, 140, size.height()), band);
    // a soft curve where the band meets the white
    QPainterPath curve;
    // The upper half swings out to about x = 150, past the band's edge at 140. The path closes
    // along x = 120, inside the band, and uses the same gradient, so no seam shows.
    curve.moveTo(140, 0);
    curve.cubicTo(175, size.height() * 0.35, 105, size.height() * 0.65, 140, size.height());
    curve.lineTo(120, size.height());
    curve.lineTo(120, 0);
    curve.closeSubpath();
    p.fillPath(curve, band);
    p.setPen(QPen(QColor(0x00, 0x00, 0x80), 1));
    p.setBrush(Qt::NoBrush);
    // Drawn one pixel smaller because a one-pixel outline covers width + 1 pixels; at full size
    // the right and bottom edges would fall outside the picture.
    p.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    return pm;
}

QPixmap Symbol()
{
    QPixmap pm(48, 49);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(24, 3);
    triangle.lineTo(46, 45);
    triangle.lineTo(2, 45);
    triangle.closeSubpath();
    p.setPen(QPen(QColor(0x8B, 0x4A, 0x00), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xF5, 0xC2, 0x1B));
    p.drawPath(triangle);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The bar and the dot below it are both centred on the triangle's tip: 21.5 + 5 / 2 = 24.
    p.drawRoundedRect(QRectF(21.5, 16, 5, 17), 2, 2);
    p.drawEllipse(QRectF(21.5, 36, 5, 5));
    return pm;
}

} // namespace ErroArtwork
