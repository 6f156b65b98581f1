#pragma once
// Windows bitmap files (.bmp) as the company logo is stored. The image decoder accepts a file cut
// short and leaves the rows it could not read uninitialised, so a file is decoded only when it holds
// every byte its headers declare; a shorter one is no bitmap.
#include <QByteArray>
#include <QImage>

namespace BitmapFile {

// The picture of a whole bitmap file; a null image when the bytes are no bitmap or are cut short.
QImage Decode(const QByteArray &bytes);

} // namespace BitmapFile
