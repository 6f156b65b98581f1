#pragma once
// The records of a report archive (a page, a picture, a font, the outline), how they are encoded,
// and the bounds each keeps. The writer refuses a run that passes a bound and the reader refuses a
// file that does, so whatever a file says, reading and drawing it takes bounded memory and time and
// no length overflows. Failures are Exceptions naming the record and the bound it passes. The file
// around the records: ReportArchive; its layout: README, "Report archives".
#include "platform/report/DisplayList.h"
#include "platform/report/ReportOutline.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <QVector>
#include <QtEndian>

namespace ArchiveRecords {

constexpr qint64 MaxPageBytes = 16 << 20;                        // a page's record, inflated
constexpr int MaxPageItems = 100000;                             // the items of a page
constexpr qint64 MaxTextBytes = 64 << 10;                        // a text in UTF-8: an item's, a name, an outline title
constexpr qint64 MaxPictureBytes = 64 << 20;                     // a picture, decoded or at 32 bits a pixel
constexpr qint64 MaxPagePictureBytes = 128 << 20;                // the distinct pictures of one page together
constexpr qint64 MaxPictureRecordBytes = MaxPictureBytes + 2048; // its rows, and what describes them
constexpr int MaxLength = 100000000;                             // µm (100 m): an item's coordinates and sizes
constexpr int MinPageSide = 1000;                                // µm
constexpr int MaxPageSide = 5080000;                             // µm (200 in, the largest page a PDF viewer shows)
// sizes Qt's font engine loads at every device's resolution, up to a printer's 1,200 dpi (below half a
// pixel, or past about 64,000 pixels, loading the font crashes it)
constexpr double MinFontPoints = 1;
constexpr double MaxFontPoints = 1000;
constexpr int MaxFamilyLength = 255;
constexpr int MaxOutlineLevel = 255;

// Little-endian values appended to a buffer. A text longer than MaxTextBytes is refused.
class Encoder {
public:
    void U8(quint8 v) { m_bytes.append(char(v)); }
    void U16(quint16 v) { put(v); }
    void U32(quint32 v) { put(v); }
    void I32(qint32 v) { put(v); }
    void U64(quint64 v) { put(v); }
    void Bytes(QByteArrayView b);
    void Text(const QString &s);
    const QByteArray &Data() const { return m_bytes; }

private:
    template <typename T> void put(T v)
    {
        v = qToLittleEndian(v);
        m_bytes.append(reinterpret_cast<const char *>(&v), sizeof v);
    }
    QByteArray m_bytes;
};

// Reads what Encoder wrote; running past the end, or a text longer than MaxTextBytes, is refused.
class Decoder {
public:
    explicit Decoder(QByteArrayView bytes) : m_bytes(bytes) {}
    quint8 U8() { return quint8(take(1)[0]); }
    quint16 U16() { return qFromLittleEndian<quint16>(take(2).data()); }
    quint32 U32() { return qFromLittleEndian<quint32>(take(4).data()); }
    qint32 I32() { return qFromLittleEndian<qint32>(take(4).data()); }
    quint64 U64() { return qFromLittleEndian<quint64>(take(8).data()); }
    QByteArrayView Bytes() { return take(U32()); }
    QString Text();
    bool AtEnd() const { return m_at == m_bytes.size(); }
    qint64 Left() const { return m_bytes.size() - m_at; }

private:
    QByteArrayView take(qint64 n);
    QByteArrayView m_bytes;
    qint64 m_at = 0;
};

// The size of the pages, each side within MinPageSide and MaxPageSide.
void CheckPageSize(const QSize &size);

// A font as the directory keeps it (QFont::toString), refused when it is no font description or
// its family or size is out of bounds (a size Qt's font engine cannot load crashes it).
QFont DecodeFont(const QString &description);
void CheckFont(const QFont &font);

// What a picture weighs in memory: its own bytes, or its pixels at 32 bits as the PDF device
// converts it, whichever is more.
qint64 PictureBytes(const QImage &image);

// A page's items, and its pictures as indexes into the archive's picture table. Encoding checks the
// page against the bounds the decoder keeps.
QByteArray EncodePage(const Page &page, const QVector<int> &pictureIndexes, int fontCount);
struct PageRecord {
    Page page; // without its pictures
    QVector<int> pictureIndexes;
};
// The record of page `number`, checked against the run's fonts and pictures; a picture's index on
// the page (an image item's value) is checked by the caller, who holds the pictures.
PageRecord DecodePage(QByteArrayView record, int number, int fontCount, int pictureCount);

QByteArray EncodePicture(const QImage &image);
QImage DecodePicture(QByteArrayView record);

// The outline of a run of pageCount pages.
void EncodeOutline(Encoder &e, const ReportOutline &outline, int pageCount);
ReportOutline DecodeOutline(Decoder &d, int pageCount);

// A block as qCompress writes it (the inflated length, u32 big-endian, then a zlib stream),
// inflated; refused when it states more than limit bytes or does not inflate to what it states.
QByteArray Inflate(QByteArrayView block, qint64 limit);
// Refuses a block that states more than limit bytes, without inflating it.
void CheckStatedLength(QByteArrayView block, qint64 limit);

} // namespace ArchiveRecords
