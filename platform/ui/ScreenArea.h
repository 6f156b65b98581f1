#pragma once
// Where a window may stand: the available area of its screen (panels and docks left out). A window
// never opens larger than that area, its frame included, nor with its title bar above it: on a small
// screen, or a large scale, a form shrinks to the area (not below its minimum size) and moves into it.
#include <QMargins>
#include <QRect>

class QWidget;

namespace ScreenArea {

// The available area of the screen the window is on (the one it will open on, before it shows).
QRect Available(const QWidget *window);
// The frame the window manager puts around the window: the real one once the window has shown,
// else an estimate of a title bar and borders.
QMargins Frame(const QWidget *window);
// Centres the window, frame included, on the available area, then fits it.
void Centre(QWidget *window);
// Shrinks the window to the available area and moves it into it, keeping its place when it fits.
// A maximised or full-screen window is the window manager's to place.
void Fit(QWidget *window);

} // namespace ScreenArea
