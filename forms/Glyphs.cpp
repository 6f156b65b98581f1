/*
 * Draws the button pictures with QPainter and keeps them as shared icons. A public function passes
 * a name and a drawing routine, directly or through a helper, to twoState, which returns the
 * stored icon or has drawBoth run the routine once per size, each time on a fresh painter. The
 * store is one hash, reached through drawn(), filled on demand and emptied by Release. The icons
 * hold pixmaps, so the application object must exist before the first picture is asked for.
 */
#include "forms/Glyphs.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace Glyphs {

namespace {

constexpr int kGrid = 12;          // the drawings' coordinate space
constexpr int kSizes[] = {12, 24}; // the sizes the buttons show

// Draws the normal picture and a greyed one for the disabled state (the two-state glyph), at each
// size the buttons use.
QIcon drawBoth(const std::function<void(QPainter &)> &draw)
{
    QIcon icon;
    for (int size : kSizes) {
        QImage normal(size, size, QImage::Format_ARGB32_Premultiplied);
        normal.fill(Qt::transparent);
        {
            // The inner block ends the painter before the finished image is read for the grey
            // copy.
            QPainter p(&normal);
            p.setRenderHint(QPainter::Antialiasing);
            // The factor is 1 at 12 pixels and 2 at 24; the cast keeps a size that is no multiple
            // of 12 from being truncated.
            p.scale(qreal(size) / kGrid, qreal(size) / kGrid);
            draw(p);
        }
        QImage grey = normal.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x) {
                const QRgb c = grey.pixel(x, y);
                // Black becomes 128 and white 255, so the disabled copy is pale; alpha is kept, so
                // the transparent background stays transparent.
                const int g = 128 + qGray(c) / 2;
                grey.setPixel(x, y, qRgba(g, g, g, qAlpha(c)));
            }
        icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
        icon.addPixmap(QPixmap::fromImage(grey), QIcon::Disabled);
    }
    return icon;
}

// Each picture drawn once and shared by every button that shows it: the icon engine keeps each copy
// it hands out in the application's pixmap cache under the picture's identity, so pictures drawn
// anew for every form would add to that cache at every show of a form.
QHash<QByteArray, QIcon> &drawn()
{
    static QHash<QByteArray, QIcon> icons;
    return icons;
}

// The picture of that name, drawn the first time it is asked for.
QIcon twoState(const char *name, const std::function<void(QPainter &)> &paint)
{
    QHash<QByteArray, QIcon> &icons = drawn();
    // The name alone is the key: a second picture under a name already used would get the first
    // one's drawing.
    auto it = icons.constFind(name);
    if (it == icons.cend()) {
        // The hash is empty before the first picture and again after Release, which also removes
        // the routine, so one registration is in force while pictures are held.
        if (icons.isEmpty())
            qAddPostRoutine(Release); // the pictures go before the application that holds their pixels
        it = icons.insert(name, drawBoth(paint));
    }
    return *it;
}

// A sheet of paper with a folded corner.
void page(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 0.8));
    p.setBrush(Qt::white);
    const qreal fold = r.width() / 3;
    p.drawPolygon(QPolygonF({r.topLeft(), QPointF(r.right() - fold, r.top()), QPointF(r.right(), r.top() + fold),
                             r.bottomRight(), r.bottomLeft()}));
    p.setPen(QPen(QColor(0x90, 0x90, 0xA0), 0.7));
    // The lines start below the fold and stop short of the bottom edge. For Visualiza's page, 7.5
    // wide and 10 high from 0.5, the fold is 2.5 and lines fall at 4, 5.6, 7.2 and 8.8.
    for (qreal y = r.top() + fold + 1; y < r.bottom() - 0.5; y += 1.6)
        p.drawLine(QPointF(r.left() + 1.2, y), QPointF(r.right() - 1.2, y));
}

// A navigation triangle pointing left or right, with an optional bar at its point.
QIcon step(const char *name, bool right, bool bar)
{
    return twoState(name, [right, bar](QPainter &p) {
        // Drawing is written for the right-pointing case; this maps x to 12 - x, so the tip at 8.5
        // lands at 3.5. The translation must come first, or the mirrored picture falls outside the
        // grid.
        if (!right) {
            p.translate(kGrid, 0);
            p.scale(-1, 1);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x00, 0x00, 0x80));
        p.drawPolygon(QPolygonF({QPointF(3, 2), QPointF(8.5, 6), QPointF(3, 10)}));
        if (bar)
            p.drawRect(QRectF(8.8, 2, 1.6, 8));
    });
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
QIcon boxes(const char *name, bool ticked)
{
    return twoState(name, [ticked](QPainter &p) {
        for (int row = 0; row < 3; ++row) {
            // Rows start at 0, 4 and 8, so the last box ends at 11.5, just inside the grid.
            box(p, 0, row * 4, ticked);
            // Set again in each row because box leaves its own pen behind.
            p.setPen(QPen(QColor(0x50, 0x50, 0x80), 1));
            p.drawLine(QPointF(6.5, row * 4 + 2.5), QPointF(11.5, row * 4 + 2.5));
        }
    });
}

} // namespace

void Release()
{
    // Taken off the list first, so the application's end does not call into a library that may be
    // unloaded by then.
    qRemovePostRoutine(Release);
    drawn().clear();
}

QIcon Primeira() { return step("Primeira", false, true); }
QIcon Anterior() { return step("Anterior", false, false); }
QIcon Proxima() { return step("Proxima", true, false); }
QIcon Ultima() { return step("Ultima", true, true); }

QIcon Visualiza()
{
    return twoState("Visualiza", [](QPainter &p) {
        page(p, QRectF(0.5, 0.5, 7.5, 10));
        p.setPen(QPen(QColor(0x20, 0x40, 0x80), 1.2));
        // The partly transparent fill lets the page's lines show through the lens, so the page
        // must be drawn first.
        p.setBrush(QColor(0xD8, 0xE8, 0xFF, 0xC0));
        p.drawEllipse(QRectF(4.5, 4, 5, 5));
        p.setPen(QPen(QColor(0x50, 0x30, 0x10), 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 8.5), QPointF(11.2, 10.8));
    });
}

QIcon Exportar()
{
    return twoState("Exportar", [](QPainter &p) {
        page(p, QRectF(0.5, 0.5, 7.5, 11));
        p.setPen(QPen(QColor(0x10, 0x80, 0x20), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(5, 7), QPointF(11, 7));
        // The arrow's tip at 11 lies beyond the sheet's right edge at 8.
        p.drawPolyline(QPolygonF({QPointF(8.8, 4.8), QPointF(11, 7), QPointF(8.8, 9.2)}));
    });
}

QIcon Envia()
{
    return twoState("Envia", [](QPainter &p) {
        p.setPen(QPen(QColor(0x40, 0x40, 0x60), 0.9));
        p.setBrush(QColor(0xFF, 0xF4, 0xD0));
        p.drawRect(QRectF(0.5, 2.5, 11, 7.5));
        // A polyline is not filled, so the flap adds only its two edges over the envelope.
        p.drawPolyline(QPolygonF({QPointF(0.5, 2.5), QPointF(6, 7), QPointF(11.5, 2.5)}));
    });
}

QIcon Salvar()
{
    return twoState("Salvar", [](QPainter &p) {
        p.setPen(QPen(QColor(0x10, 0x20, 0x50), 0.8));
        p.setBrush(QColor(0x30, 0x50, 0xA0));
        p.drawPolygon(QPolygonF(
            {QPointF(0.5, 0.5), QPointF(10, 0.5), QPointF(11.5, 2), QPointF(11.5, 11.5), QPointF(0.5, 11.5)}));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 0.5, 7, 4));
        p.setBrush(QColor(0xC0, 0xC8, 0xD8));
        p.drawRect(QRectF(2.5, 7, 7, 4.5));
    });
}

QIcon Arquivo()
{
    return twoState("Arquivo", [](QPainter &p) {
        p.setPen(QPen(QColor(0x80, 0x60, 0x10), 0.8));
        p.setBrush(QColor(0xE8, 0xC0, 0x50));
        p.drawPolygon(QPolygonF({QPointF(0.5, 2), QPointF(4, 2), QPointF(5, 3.2), QPointF(10.5, 3.2),
                                 QPointF(10.5, 10.5), QPointF(0.5, 10.5)}));
        // The lighter front is drawn last and covers the lower part of the back.
        p.setBrush(QColor(0xF8, 0xDC, 0x80));
        p.drawPolygon(QPolygonF({QPointF(2, 5.2), QPointF(11.8, 5.2), QPointF(10.5, 10.5), QPointF(0.5, 10.5)}));
    });
}

QIcon SelecionarTodos() { return boxes("SelecionarTodos", true); }

QIcon DesmarcarTodos() { return boxes("DesmarcarTodos", false); }

QIcon InverterSelecao()
{
    return twoState("InverterSelecao", [](QPainter &p) {
        box(p, 0, 0, true);
        box(p, 7, 8, false);
        // Chosen after both boxes, since box changes the pen and brush.
        p.setPen(QPen(QColor(0x20, 0x40, 0xA0), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(6, 2), QPointF(10, 6));
        p.drawPolyline(QPolygonF({QPointF(8, 6), QPointF(10, 6), QPointF(10, 4)}));
        p.drawLine(QPointF(5, 10), QPointF(1, 6));
        p.drawPolyline(QPolygonF({QPointF(3, 6), QPointF(1, 6), QPointF(1, 8)}));
    });
}

QIcon Sair()
{
    return twoState("Sair", [](QPainter &p) {
        p.setPen(QPen(QColor(0x6B, 0x3A, 0x10), 1));
        p.setBrush(QColor(0xC8, 0x8A, 0x4A));
        p.drawRect(QRectF(1.5, 0.5, 6, 11));
        p.setPen(QPen(QColor(0xB0, 0x10, 0x10), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The shaft runs from 5 to 11 and crosses the door's right edge at 7.5, so it is drawn
        // over the door.
        p.drawLine(QPointF(5, 6), QPointF(11, 6));
        p.drawPolyline(QPolygonF({QPointF(8.5, 3.5), QPointF(11, 6), QPointF(8.5, 8.5)}));
    });
}

QIcon Imprime()
{
    return twoState("Imprime", [](QPainter &p) {
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 0.5, 5, 4));
        p.setBrush(QColor(0x90, 0x98, 0xA8));
        p.drawRoundedRect(QRectF(0.5, 4.5, 11, 5), 1, 1);
        // This sheet comes after the body and overlaps it from 7.5 to 9.5, so it seems to come out
        // in front.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 7.5, 5, 4));
        p.setPen(QColor(0x20, 0xA0, 0x20));
        p.drawPoint(QPointF(10, 6));
    });
}

QIcon OK()
{
    return twoState("OK", [](QPainter &p) {
        // The round ends reach 1.1 beyond the points; from 1.5 to 10.5 the tick therefore spans
        // 0.4 to 11.6 and is not clipped.
        p.setPen(QPen(QColor(0x10, 0x90, 0x20), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(1.5, 6.5), QPointF(4.5, 9.5), QPointF(10.5, 2.5)}));
    });
}

QIcon Cancela()
{
    return twoState("Cancela", [](QPainter &p) {
        p.setPen(QPen(QColor(0xC0, 0x10, 0x10), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(2.5, 2.5), QPointF(9.5, 9.5));
        p.drawLine(QPointF(9.5, 2.5), QPointF(2.5, 9.5));
    });
}

QIcon Pesquisa()
{
    return twoState("Pesquisa", [](QPainter &p) {
        p.setPen(QPen(QColor(0x20, 0x40, 0x80), 1.5));
        p.setBrush(QColor(0xD8, 0xE8, 0xFF));
        p.drawEllipse(QRectF(1, 1, 6.5, 6.5));
        // The thick round end overlaps the lens rim, so the handle joins it without a gap.
        p.setPen(QPen(QColor(0x50, 0x30, 0x10), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 7), QPointF(10.8, 10.8));
    });
}

} // namespace Glyphs
