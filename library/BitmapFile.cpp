/*
 * Decodes a bitmap only after working out from its headers how many bytes it must hold. Decode
 * asks declaredSize first and gives a null image when the headers make no sense or the bytes fall
 * short, so Qt's reader sees only data that passed this check.
 */
#include "library/BitmapFile.h"

#include <QtEndian>
#include <optional>

namespace BitmapFile {

namespace {
constexpr qsizetype FileHeaderSize = 14;
constexpr qsizetype CoreHeaderSize = 12; // the oldest information header: 16-bit sizes, no compression
constexpr quint32 Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6;

quint16 u16(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 u32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }

// How many bytes the headers say the file holds, or none when they make no sense.
std::optional<qint64> declaredSize(const QByteArray &b)
{
    // Eighteen bytes are needed before the header size at offset 14 can be read; the check on
    // infoSize below covers the later fields.
    if (b.size() < FileHeaderSize + 4 || !b.startsWith("BM"))
        return std::nullopt;
    const qint64 fileSize = u32(b, 2);
    const qint64 pixelsAt = u32(b, 10);
    const qint64 infoSize = u32(b, 14);
    if (infoSize < CoreHeaderSize || b.size() < FileHeaderSize + infoSize)
        return std::nullopt;
    qint64 width, height, bits;
    quint32 compression = Rgb, imageSize = 0;
    if (infoSize == CoreHeaderSize) {
        width = u16(b, 18);
        height = u16(b, 20);
        bits = u16(b, 24);
    } else {
        // Sizes 13 to 39 are refused, since the fields read below belong to the 40-byte header and
        // its longer successors.
        if (infoSize < 40)
            return std::nullopt;
        width = qint32(u32(b, 18));
        // Widened to 64 bits before qAbs, because the lowest 32-bit value has no positive 32-bit
        // counterpart.
        height = qAbs(qint64(qint32(u32(b, 22)))); // negative: rows top-down
        bits = u16(b, 28);
        compression = u32(b, 30);
        imageSize = u32(b, 34);
    }
    if (width <= 0 || height <= 0 || bits <= 0 || pixelsAt < FileHeaderSize + infoSize)
        return std::nullopt;
    qint64 pixelBytes;
    // A row of 3 pixels at 24 bits is 72 bits: (72 + 31) / 32 gives 3 words, so 12 bytes.
    if (compression == Rgb || compression == BitFields || compression == AlphaBitFields)
        pixelBytes = (width * bits + 31) / 32 * 4 * height; // rows padded to 4 bytes
    else if (compression == Rle8 || compression == Rle4)
        pixelBytes = imageSize; // run-length data: the header gives its length
    else
        return std::nullopt;
    // The larger figure wins, so a file size field that is zero or too small cannot hide missing
    // pixel rows.
    return qMax(fileSize, pixelsAt + pixelBytes);
}
} // namespace

QImage Decode(const QByteArray &bytes)
{
    const std::optional<qint64> declared = declaredSize(bytes);
    if (!declared || bytes.size() < *declared)
        return {};
    QImage image;
    if (!image.loadFromData(bytes, "BMP"))
        return {};
    return image;
}

} // namespace BitmapFile
