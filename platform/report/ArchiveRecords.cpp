/*
 * Turns pages, pictures and outlines into byte records and back, and inflates length-prefixed zlib
 * blocks. Encoding and decoding mirror each other field by field, so a change to the order or
 * width of a value on one side must be made on the other too. Both directions call the same small
 * check functions, which throw an Exception when a bound is passed. Decoding measures a count or
 * length against the bytes that remain or a fixed bound before it allocates for it, and pages and
 * pictures must also end exactly where their record does.
 */
#include "platform/report/ArchiveRecords.h"

#include "platform/Exceptions.h"
#include "platform/report/Code39.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace {
// The messages below in the session's language: the catalogue's context ArchiveRecords.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(ArchiveRecords)
};
} // namespace

namespace ArchiveRecords {

namespace {
// Divides the bytes left to cap a claimed item count, so it must not exceed what an item really
// takes: 33 bytes with an empty text.
constexpr qint64 MinItemBytes = 30; // an item's fixed fields and its text's length
// Level 2, page 4 and the title's length 4; a longer title only adds to it.
constexpr qint64 MinOutlineEntryBytes = 10;
constexpr quint32 MaxColours = 256;

QString bounded(qint64 size, qint64 bound) { return Words::tr("%1 bytes (at most %2)").arg(size).arg(bound); }

// Coordinates and sizes checked before a QRect is made of them: within ±MaxLength, any sum the
// painters make of two or three of them stays an int.
void checkBox(int number, qint64 x, qint64 y, qint64 width, qint64 height)
{
    // The sum of x and width reaches at most 200,000,000, far below an int's 2,147,483,647.
    // Negative sizes within the range pass.
    for (const qint64 v : {x, y, width, height})
        if (v < -MaxLength || v > MaxLength)
            throw Exception(Words::tr("page %1 has an item with a coordinate or size beyond 100 m").arg(number));
}

// The checks of an item's own fields, for the writer and the reader alike.
void checkItem(int number, const PageItem &item, int fontCount)
{
    // Items of other kinds skip the font check, so their font number may be out of range and must
    // not be used as an index.
    const bool usesFont = item.kind == PageItem::Kind::Text || item.kind == PageItem::Kind::BarCode;
    if (usesFont && item.font >= fontCount)
        throw Exception(Words::tr("page %1 names font %2 of %3").arg(number).arg(item.font).arg(fontCount));
    if (item.kind != PageItem::Kind::BarCode)
        return;
    // value: the narrow width; align: the wide-to-narrow ratio
    if (item.value < 1 || item.align < 1)
        throw Exception(Words::tr("page %1 has a bar code of narrow width %2 µm and ratio %3")
                            .arg(number)
                            .arg(item.value)
                            .arg(item.align));
    // The text must already be in its normalized form: one that Normalize would change is refused
    // just like one it throws on. The inner exception is dropped so that the message can name the
    // page.
    bool encodable = true;
    try {
        encodable = Code39::Normalize(item.text) == item.text;
    } catch (const Exception &) {
        encodable = false;
    }
    if (!encodable)
        throw Exception(Words::tr("page %1 has a bar code Code 39 cannot carry").arg(number));
    // An empty result is refused just like a width past the bound.
    const std::optional<int> width = Code39::CheckedWidth(item.text, item.value, item.align);
    if (!width || *width > MaxLength)
        throw Exception(Words::tr("page %1 has a bar code wider than 100 m").arg(number));
}

void checkItemCount(int number, qint64 count)
{
    if (count > MaxPageItems)
        throw Exception(Words::tr("page %1 has %2 items (at most %3)").arg(number).arg(count).arg(MaxPageItems));
}

// Counts UTF-8 bytes, not characters: 40,000 letters of two bytes each make 80,000 and pass the
// limit of 65,536.
void checkItemText(int number, qint64 bytes)
{
    if (bytes > MaxTextBytes)
        throw Exception(Words::tr("page %1 has a text of %2").arg(number).arg(bounded(bytes, MaxTextBytes)));
}

// The padded rows QImage keeps (its bytesPerLine), so the bound is checked before it allocates.
qint64 bytesPerLine(qint64 width, int depth) { return ((width * depth + 31) / 32) * 4; }

// A 10 × 2 picture at 1 bit has rows of 4 bytes, 8 in all, but counts as 80 at 32 bits a pixel; at
// 64 bits a pixel its own 160 bytes win.
qint64 pictureBytes(qint64 width, qint64 height, int depth)
{
    return qMax(bytesPerLine(width, depth) * height, width * height * 4);
}

// Since a pixel counts as at least 4 bytes, no picture passes with more than 16,777,216 pixels,
// such as 4096 × 4096, however low its depth.
void checkPictureBytes(qint64 bytes)
{
    if (bytes > MaxPictureBytes)
        throw Exception(Words::tr("a picture takes %1").arg(bounded(bytes, MaxPictureBytes)));
}

// The bytes of a picture's rows without the padding a QImage may keep.
qsizetype rowBytes(const QImage &image) { return (qsizetype(image.width()) * image.depth() + 7) / 8; }

// Pages count from 1, so a run without pages refuses any entry. The 64-bit parameters let a page
// number read as u32 be compared before it is narrowed to int.
void checkOutlineEntry(qint64 level, qint64 page, int pageCount)
{
    if (level < 0 || level > MaxOutlineLevel)
        throw Exception(Words::tr("an outline entry is %1 levels deep (at most %2)").arg(level).arg(MaxOutlineLevel));
    if (page < 1 || page > pageCount)
        throw Exception(Words::tr("an outline entry goes to page %1 of %2").arg(page).arg(pageCount));
}
} // namespace

void Encoder::Bytes(QByteArrayView b)
{
    // No bound is checked here: the functions in this namespace check the size before they call.
    // An empty value still writes its four length bytes.
    U32(quint32(b.size()));
    m_bytes.append(b);
}

void Encoder::Text(const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    if (utf8.size() > MaxTextBytes)
        throw Exception(Words::tr("a text of %1").arg(bounded(utf8.size(), MaxTextBytes)));
    Bytes(utf8);
}

QString Decoder::Text()
{
    // Bytes gives a view into the record, so nothing is converted or copied until the length has
    // passed the check.
    const QByteArrayView utf8 = Bytes();
    if (utf8.size() > MaxTextBytes)
        throw Exception(Words::tr("a text of %1").arg(bounded(utf8.size(), MaxTextBytes)));
    return QString::fromUtf8(utf8);
}

QByteArrayView Decoder::take(qint64 n)
{
    // The reads all pass through here. A u32 length widens to qint64 and so is never negative, and
    // comparing it with what is left avoids adding it to the position. The returned view is good
    // only while the record's buffer lives.
    if (n > Left())
        throw Exception(Words::tr("a record runs past its end"));
    const QByteArrayView v = m_bytes.sliced(m_at, n);
    m_at += n;
    return v;
}

void CheckPageSize(const QSize &size)
{
    for (const int side : {size.width(), size.height()})
        if (side < MinPageSide || side > MaxPageSide)
            throw Exception(
                Words::tr("the page size (%1 × %2 µm) is out of bounds").arg(size.width()).arg(size.height()));
}

QFont DecodeFont(const QString &description)
{
    QFont font;
    if (!font.fromString(description))
        throw Exception(Words::tr("it is no font description"));
    // A description that Qt parses can still carry a size, family or spacing out of bounds.
    CheckFont(font);
    return font;
}

void CheckFont(const QFont &font)
{
    const QString family = font.family();
    if (family.trimmed().isEmpty() || family.size() > MaxFamilyLength ||
        std::any_of(family.cbegin(), family.cend(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        throw Exception(Words::tr("its family is not a font's name"));
    // NaN fails both comparisons; a font sized in pixels has no point size (-1)
    const double points = font.pointSizeF();
    if (!(points >= MinFontPoints && points <= MaxFontPoints))
        throw Exception(
            Words::tr("its size is %1 points (%2 to %3)").arg(points).arg(MinFontPoints).arg(MaxFontPoints));
    // spacing the layout's measures and the painters take alike only within a few em
    const double letters = font.letterSpacing();
    const bool percent = font.letterSpacingType() == QFont::PercentageSpacing;
    // A percentage must lie in 0 to 1000 and an absolute spacing in -1000 to 1000, so -5 passes
    // only as absolute. The negated comparisons also refuse NaN.
    if ((percent && !(letters >= 0 && letters <= 1000)) || (!percent && !(qAbs(letters) <= 1000)) ||
        !(qAbs(font.wordSpacing()) <= 1000))
        throw Exception(Words::tr("its spacing is out of bounds"));
}

qint64 PictureBytes(const QImage &image) { return pictureBytes(image.width(), image.height(), image.depth()); }

QByteArray EncodePage(const Page &page, const QVector<int> &pictureIndexes, int fontCount)
{
    checkItemCount(page.number, page.items.size());
    Encoder e;
    e.I32(page.number);
    e.U32(quint32(page.items.size()));
    for (const PageItem &item : page.items) {
        checkBox(page.number, item.box.x(), item.box.y(), item.box.width(), item.box.height());
        checkItem(page.number, item, fontCount);
        if (item.kind == PageItem::Kind::Image && (item.value < 0 || item.value >= page.images.size()))
            throw Exception(Words::tr("page %1 names a picture it does not hold").arg(page.number));
        e.U8(quint8(item.kind));
        e.U8(item.align);
        e.U16(item.font);
        e.U32(item.color);
        e.I32(item.box.x());
        e.I32(item.box.y());
        e.I32(item.box.width());
        e.I32(item.box.height());
        e.I32(item.value);
        e.U8(item.humanReadable ? 1 : 0);
        // Encoded here and not through Encoder::Text, so that a text too long is refused with the
        // page's number; the bytes written are the same.
        const QByteArray text = item.text.toUtf8();
        checkItemText(page.number, text.size());
        e.Bytes(text);
    }
    // An image item's value is a place in this list, not an archive index: with indexes 7 and 3,
    // value 1 means picture 3. The list must follow the order of page.images and hold no index
    // twice, or DecodePage refuses it.
    e.U32(quint32(pictureIndexes.size()));
    for (int i : pictureIndexes)
        e.U32(quint32(i));
    // Items within their own bounds can still add up to too much: 300 texts of 65,536 bytes pass
    // 16 MiB.
    const QByteArray &record = e.Data();
    if (record.size() > MaxPageBytes)
        throw Exception(Words::tr("page %1 takes %2").arg(page.number).arg(bounded(record.size(), MaxPageBytes)));
    return record;
}

PageRecord DecodePage(QByteArrayView record, int number, int fontCount, int pictureCount)
{
    PageRecord r;
    Page &page = r.page;
    Decoder d(record);
    page.number = d.I32();
    if (page.number != number)
        throw Exception(Words::tr("page %1 is numbered %2").arg(number).arg(page.number));
    // Limited by the bytes that follow before memory is reserved: with 300 bytes left, a count of
    // 11 is refused. The fixed item limit still matters, as 16 MiB divided by 30 allows over
    // 559,000.
    const quint32 count = d.U32();
    if (count > quint32(d.Left() / MinItemBytes))
        throw Exception(Words::tr("page %1 counts more items than it holds").arg(number));
    checkItemCount(number, count);
    page.items.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        PageItem item;
        // Checked before the cast, with BarCode taken as the highest kind; a kind numbered above
        // it is refused until this bound is raised.
        const quint8 kind = d.U8();
        if (kind > quint8(PageItem::Kind::BarCode))
            throw Exception(Words::tr("page %1 has an item of unknown kind %2").arg(number).arg(kind));
        item.kind = PageItem::Kind(kind);
        item.align = d.U8();
        item.font = d.U16();
        item.color = d.U32();
        // Declarators in one declaration are evaluated from left to right, so the four reads keep
        // the record's order; as arguments of a single call they would not be sure to.
        const int x = d.I32(), y = d.I32(), w = d.I32(), h = d.I32();
        // Must come before the QRect, which stores its right and bottom edges and would overflow
        // computing them from extreme values.
        checkBox(number, x, y, w, h);
        item.box = QRect(x, y, w, h);
        item.value = d.I32();
        const quint8 humanReadable = d.U8();
        if (humanReadable > 1)
            throw Exception(Words::tr("page %1 has an item flag of %2").arg(number).arg(humanReadable));
        item.humanReadable = humanReadable == 1;
        const QByteArrayView text = d.Bytes();
        checkItemText(number, text.size());
        item.text = QString::fromUtf8(text);
        // Runs once the text, value and align are all read, since the bar code checks need the
        // three together.
        checkItem(number, item, fontCount);
        page.items.append(std::move(item));
    }
    const quint32 pictures = d.U32();
    if (pictures > quint32(d.Left() / 4))
        throw Exception(Words::tr("page %1 counts more images than it holds").arg(number));
    // Distinct indexes below pictureCount keep the list no longer than the picture table.
    QSet<quint32> named;
    for (quint32 i = 0; i < pictures; ++i) {
        const quint32 index = d.U32();
        if (index >= quint32(pictureCount))
            throw Exception(Words::tr("page %1 names image %2 of %3").arg(number).arg(index).arg(pictureCount));
        if (named.contains(index))
            throw Exception(Words::tr("page %1 names image %2 twice").arg(number).arg(index));
        named.insert(index);
        r.pictureIndexes.append(int(index));
    }
    if (!d.AtEnd())
        throw Exception(Words::tr("page %1 has bytes left over").arg(number));
    // Waits until here because the picture list follows the items in the record.
    for (const PageItem &item : page.items)
        if (item.kind == PageItem::Kind::Image && (item.value < 0 || item.value >= r.pictureIndexes.size()))
            throw Exception(Words::tr("page %1 names a picture it does not hold").arg(number));
    return r;
}

QByteArray EncodePicture(const QImage &image)
{
    checkPictureBytes(PictureBytes(image));
    Encoder e;
    e.I32(image.width());
    e.I32(image.height());
    // The format is stored as Qt's own enum number, so reading depends on that numbering staying
    // the same.
    e.U32(quint32(image.format()));
    e.I32(image.dotsPerMeterX());
    e.I32(image.dotsPerMeterY());
    const QList<QRgb> colors = image.colorTable();
    e.U32(quint32(colors.size()));
    for (QRgb c : colors)
        e.U32(c);
    // Rows are packed without padding: a 1-bit row 10 pixels wide takes 2 bytes here, though
    // QImage keeps 4.
    QByteArray rows;
    rows.reserve(rowBytes(image) * image.height());
    for (int y = 0; y < image.height(); ++y)
        rows.append(reinterpret_cast<const char *>(image.constScanLine(y)), rowBytes(image));
    e.Bytes(rows);
    return e.Data();
}

QImage DecodePicture(QByteArrayView record)
{
    Decoder d(record);
    const int width = d.I32();
    const int height = d.I32();
    const quint32 format = d.U32();
    const int dpmX = d.I32();
    const int dpmY = d.I32();
    // each side bounded first, so the bytes computed from them do not overflow
    if (width <= 0 || height <= 0 || width > MaxPictureBytes || height > MaxPictureBytes ||
        format == QImage::Format_Invalid || format >= QImage::NImageFormats)
        throw Exception(Words::tr("an image record is not valid"));
    // The depth is looked up only for a format already found in range, and the size is bounded
    // before the QImage is allocated.
    const int depth = QImage::toPixelFormat(QImage::Format(format)).bitsPerPixel();
    checkPictureBytes(pictureBytes(width, height, depth));
    const quint32 colorCount = d.U32();
    if (colorCount > MaxColours)
        throw Exception(Words::tr("an image has too many colours"));
    QList<QRgb> colors;
    for (quint32 i = 0; i < colorCount; ++i)
        colors.append(d.U32());
    const QByteArrayView rows = d.Bytes();
    // Has to agree with rowBytes. The exact match of sizes below keeps the copying loop inside the
    // record.
    const qsizetype row = (qsizetype(width) * depth + 7) / 8;
    if (rows.size() != row * height)
        throw Exception(Words::tr("an image's rows do not match its size"));
    if (!d.AtEnd())
        throw Exception(Words::tr("an image record has bytes left over"));
    QImage image(width, height, QImage::Format(format));
    if (image.isNull())
        throw Exception(Words::tr("an image could not be made"));
    image.setColorTable(colors);
    image.setDotsPerMeterX(dpmX);
    image.setDotsPerMeterY(dpmY);
    // Copied row by row because the image's rows may be padded: 5 pixels at 24 bits take 15 bytes
    // in the record and 16 in the image.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), rows.data() + row * y, size_t(row));
    return image;
}

void EncodeOutline(Encoder &e, const ReportOutline &outline, int pageCount)
{
    // Appends to the caller's encoder with no total length, only a count, so other values can come
    // before and after the outline.
    e.U32(quint32(outline.size()));
    for (const OutlineEntry &entry : outline) {
        checkOutlineEntry(entry.level, entry.page, pageCount);
        e.U16(quint16(entry.level));
        e.U32(quint32(entry.page));
        e.Text(entry.title);
    }
}

ReportOutline DecodeOutline(Decoder &d, int pageCount)
{
    // With 50 bytes left, at most 5 entries can be claimed. The decoder is left just after the
    // last entry, and bytes beyond it are the caller's to read.
    const quint32 count = d.U32();
    if (count > quint32(d.Left() / MinOutlineEntryBytes))
        throw Exception(Words::tr("the outline counts more entries than it holds"));
    ReportOutline outline;
    outline.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        const quint16 level = d.U16();
        const quint32 page = d.U32();
        QString title = d.Text();
        checkOutlineEntry(level, page, pageCount);
        outline.append({std::move(title), level, int(page)});
    }
    return outline;
}

void CheckStatedLength(QByteArrayView block, qint64 limit)
{
    if (block.size() < 4)
        throw Exception(Words::tr("a block does not decompress"));
    // Big-endian as qCompress writes it, unlike the little-endian values of Encoder. The size
    // check above makes these four bytes readable.
    const quint32 stated = qFromBigEndian<quint32>(block.data());
    if (stated > limit)
        throw Exception(Words::tr("a block would decompress to %1").arg(bounded(stated, limit)));
}

QByteArray Inflate(QByteArrayView block, qint64 limit)
{
    // Comes first because the buffer below is allocated at the stated size.
    CheckStatedLength(block, limit);
    const quint32 stated = qFromBigEndian<quint32>(block.data());
    QByteArray out(qsizetype(stated), Qt::Uninitialized);
    z_stream stream{};
    // A stated length of zero is refused before zlib is set up, so this throw has no stream to
    // release.
    if (stated == 0 || inflateInit(&stream) != Z_OK)
        throw Exception(Words::tr("a block does not decompress"));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(block.data() + 4));
    stream.avail_in = uInt(block.size() - 4);
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    // Output cannot pass the buffer: a block stating 100 bytes but holding 150 stops without
    // reaching the stream's end, and one holding 80 leaves 20 unused; both are refused.
    stream.avail_out = uInt(stated);
    // the stream must end exactly where the stated length does, with nothing after it
    const bool whole = inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.avail_out == 0 && stream.avail_in == 0;
    // Called before the result is tested, so zlib's state is freed on failure too.
    inflateEnd(&stream);
    if (!whole)
        throw Exception(Words::tr("a block does not decompress to the %1 bytes it states").arg(stated));
    return out;
}

} // namespace ArchiveRecords
