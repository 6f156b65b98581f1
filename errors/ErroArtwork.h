#pragma once
// The pictures of the message form: its background artwork and the symbol beside the message.
#include <QPixmap>

namespace ErroArtwork {
QPixmap Background(QSize size); // white, with the blue band and frame of the system's message boxes
QPixmap Symbol();               // 48 x 49: a warning sign
} // namespace ErroArtwork
