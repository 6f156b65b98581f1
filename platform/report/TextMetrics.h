#pragma once
// Text measured independently of any output device, in thousandths of a millimetre, so that a page
// lays out the same on screen, paper, PDF and image. Its caches are unguarded: measure on the thread
// that lays pages out (the PDF device's drawing thread only draws what was placed there).
#include <QFont>
#include <QString>
#include <QStringList>

namespace TextMetrics {

constexpr double MicronsPerPoint = 25400.0 / 72.0;

double Width(const QFont &font, const QString &text);
int LineHeight(const QFont &font);
int Ascent(const QFont &font);
// Word wrap to a width: every line break of the text is kept (empty lines too); a word wider than the
// width is broken where it must.
QStringList Wrap(const QFont &font, const QString &text, int width);

} // namespace TextMetrics
