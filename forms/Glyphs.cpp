#include "forms/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace Glyphs {

namespace {

constexpr int kSize = 12;

// Draws the normal picture and a greyed one for the disabled state (the two-state glyph).
QIcon twoState(const std::function<void(QPainter &)> &draw)
{
    QPixmap normal(kSize, kSize);
    normal.fill(Qt::transparent);
    {
        QPainter p(&normal);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    QImage grey = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb c = grey.pixel(x, y);
            const int g = 128 + qGray(c) / 2;
            grey.setPixel(x, y, qRgba(g, g, g, qAlpha(c)));
        }
    QIcon icon(normal);
    icon.addPixmap(QPixmap::fromImage(grey), QIcon::Disabled);
    return icon;
}

// A small check box at (x, y), ticked or empty.
void box(QPainter &p, qreal x, qreal y, bool ticked)
{
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(x + 0.5, y + 0.5, 4, 3));
    if (ticked) {
        p.setPen(QPen(QColor(0x10, 0x80, 0x10), 1.2));
        p.drawPolyline(QPolygonF({QPointF(x + 1.2, y + 2), QPointF(x + 2.3, y + 3.2), QPointF(x + 4.2, y + 0.8)}));
    }
}

// Three boxes in a column with a line beside each, all ticked or all empty.
QIcon boxes(bool ticked)
{
    return twoState([ticked](QPainter &p) {
        for (int row = 0; row < 3; ++row) {
            box(p, 0, row * 4, ticked);
            p.setPen(QPen(QColor(0x50, 0x50, 0x80), 1));
            p.drawLine(QPointF(6.5, row * 4 + 2.5), QPointF(11.5, row * 4 + 2.5));
        }
    });
}

} // namespace

QIcon SelecionarTodos() { return boxes(true); }

QIcon DesmarcarTodos() { return boxes(false); }

QIcon InverterSelecao()
{
    return twoState([](QPainter &p) {
        box(p, 0, 0, true);
        box(p, 7, 8, false);
        p.setPen(QPen(QColor(0x20, 0x40, 0xA0), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(6, 2), QPointF(10, 6));
        p.drawPolyline(QPolygonF({QPointF(8, 6), QPointF(10, 6), QPointF(10, 4)}));
        p.drawLine(QPointF(5, 10), QPointF(1, 6));
        p.drawPolyline(QPolygonF({QPointF(3, 6), QPointF(1, 6), QPointF(1, 8)}));
    });
}

QIcon Sair()
{
    return twoState([](QPainter &p) {
        p.setPen(QPen(QColor(0x6B, 0x3A, 0x10), 1));
        p.setBrush(QColor(0xC8, 0x8A, 0x4A));
        p.drawRect(QRectF(1.5, 0.5, 6, 11));
        p.setPen(QPen(QColor(0xB0, 0x10, 0x10), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(5, 6), QPointF(11, 6));
        p.drawPolyline(QPolygonF({QPointF(8.5, 3.5), QPointF(11, 6), QPointF(8.5, 8.5)}));
    });
}

QIcon Imprime()
{
    return twoState([](QPainter &p) {
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 0.5, 5, 4));
        p.setBrush(QColor(0x90, 0x98, 0xA8));
        p.drawRoundedRect(QRectF(0.5, 4.5, 11, 5), 1, 1);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 7.5, 5, 4));
        p.setPen(QColor(0x20, 0xA0, 0x20));
        p.drawPoint(QPointF(10, 6));
    });
}

QIcon OK()
{
    return twoState([](QPainter &p) {
        p.setPen(QPen(QColor(0x10, 0x90, 0x20), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(1.5, 6.5), QPointF(4.5, 9.5), QPointF(10.5, 2.5)}));
    });
}

QIcon Cancela()
{
    return twoState([](QPainter &p) {
        p.setPen(QPen(QColor(0xC0, 0x10, 0x10), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(2.5, 2.5), QPointF(9.5, 9.5));
        p.drawLine(QPointF(9.5, 2.5), QPointF(2.5, 9.5));
    });
}

QIcon Pesquisa()
{
    return twoState([](QPainter &p) {
        p.setPen(QPen(QColor(0x20, 0x40, 0x80), 1.5));
        p.setBrush(QColor(0xD8, 0xE8, 0xFF));
        p.drawEllipse(QRectF(1, 1, 6.5, 6.5));
        p.setPen(QPen(QColor(0x50, 0x30, 0x10), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 7), QPointF(10.8, 10.8));
    });
}

} // namespace Glyphs
