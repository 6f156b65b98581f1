/*
 * Keeps top-level windows inside the usable part of their screen. Centre and Fit take the area
 * from Available and the frame's thickness from Frame, and reckon with the outer size, because a
 * widget's own size leaves its frame out. Centre only chooses a position and ends in Fit, which
 * does the shrinking and the edge checks. With no screen the area is empty and both leave the
 * window alone.
 */
#include "platform/ui/ScreenArea.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace ScreenArea {

QRect Available(const QWidget *window)
{
    const QScreen *screen = window->screen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins Frame(const QWidget *window)
{
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    if (window->isVisible() && window->windowHandle()) {
        const QMargins real = window->windowHandle()->frameMargins();
        if (!real.isNull())
            return real;
    }
    // not shown yet: a title bar of the style's height over borders of its frame width
    const QStyle *style = window->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return QMargins(border, border + title, border, border);
}

void Centre(QWidget *window)
{
    const QRect area = Available(window);
    if (area.isEmpty())
        return;
    QRect frame(QPoint(), window->size().grownBy(Frame(window)));
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
    Fit(window);
}

void Fit(QWidget *window)
{
    const QRect area = Available(window);
    if (area.isEmpty() || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QMargins frame = Frame(window);
    // The minimum size is applied last, so it wins. In an area 1000 high, with 34 above and 4
    // below for the frame, a 1200-high window becomes 962, but stays at 980 if that is its
    // minimum.
    const QSize size = window->size().boundedTo(area.size().shrunkBy(frame)).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);
    // a top-level window's position is its frame's
    const QSize outer = size.grownBy(frame);
    // When the minimum size exceeds the area, the inner qMax keeps the upper bound from falling
    // below the lower one, and the window stands at the left or top edge.
    const QPoint at(qBound(area.left(), window->x(), qMax(area.left(), area.right() + 1 - outer.width())),
                    qBound(area.top(), window->y(), qMax(area.top(), area.bottom() + 1 - outer.height())));
    if (at != window->pos())
        window->move(at);
}

} // namespace ScreenArea
