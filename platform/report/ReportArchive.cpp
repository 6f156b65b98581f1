#include "platform/report/ReportArchive.h"

#include "platform/Exceptions.h"
#include "platform/OutputFile.h"
#include "platform/report/PageGenerator.h"
#include "platform/report/TppReport.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QtEndian>
#include <cstring>

namespace {

// "\x89RAF\r\n\x1a\n": the high byte and the line ends catch a file mangled as text, as PNG's do.
constexpr char Magic[8] = {'\x89', 'R', 'A', 'F', '\r', '\n', '\x1a', '\n'};
constexpr qint64 HeaderSize = 12;              // magic, version, flags
constexpr qint64 DigestSize = 32;              // SHA-256
constexpr qint64 TrailerSize = 8 + DigestSize; // directory offset, digest
constexpr int CachedPages = 8;
constexpr int MaxImageSide = 1 << 15;

// Little-endian values appended to a buffer.
class Encoder {
public:
    void U8(quint8 v) { m_bytes.append(char(v)); }
    void U16(quint16 v) { put(qToLittleEndian(v)); }
    void U32(quint32 v) { put(qToLittleEndian(v)); }
    void I32(qint32 v) { put(qToLittleEndian(v)); }
    void U64(quint64 v) { put(qToLittleEndian(v)); }
    void Bytes(const QByteArray &b)
    {
        U32(quint32(b.size()));
        m_bytes.append(b);
    }
    void Text(const QString &s) { Bytes(s.toUtf8()); }
    const QByteArray &Data() const { return m_bytes; }

private:
    template <typename T> void put(T v) { m_bytes.append(reinterpret_cast<const char *>(&v), sizeof v); }
    QByteArray m_bytes;
};

// Reads what Encoder wrote; running past the end is a damaged file.
class Decoder {
public:
    explicit Decoder(QByteArrayView bytes) : m_bytes(bytes) {}
    quint8 U8() { return quint8(take(1)[0]); }
    quint16 U16() { return qFromLittleEndian<quint16>(take(2).data()); }
    quint32 U32() { return qFromLittleEndian<quint32>(take(4).data()); }
    qint32 I32() { return qFromLittleEndian<qint32>(take(4).data()); }
    quint64 U64() { return qFromLittleEndian<quint64>(take(8).data()); }
    QByteArrayView Bytes() { return take(U32()); }
    QString Text() { return QString::fromUtf8(Bytes()); }
    bool AtEnd() const { return m_at == m_bytes.size(); }
    qint64 Left() const { return m_bytes.size() - m_at; }

private:
    QByteArrayView take(qint64 n)
    {
        if (n > Left())
            throw Exception(QStringLiteral("a record runs past its end"));
        const QByteArrayView v = m_bytes.sliced(m_at, n);
        m_at += n;
        return v;
    }
    QByteArrayView m_bytes;
    qint64 m_at = 0;
};

// The bytes of an image's rows without the padding a QImage may keep.
qsizetype rowBytes(const QImage &image) { return (qsizetype(image.width()) * image.depth() + 7) / 8; }

QByteArray encodeImage(const QImage &image)
{
    Encoder e;
    e.I32(image.width());
    e.I32(image.height());
    e.U32(quint32(image.format()));
    e.I32(image.dotsPerMeterX());
    e.I32(image.dotsPerMeterY());
    const QList<QRgb> colors = image.colorTable();
    e.U32(quint32(colors.size()));
    for (QRgb c : colors)
        e.U32(c);
    QByteArray rows;
    rows.reserve(rowBytes(image) * image.height());
    for (int y = 0; y < image.height(); ++y)
        rows.append(reinterpret_cast<const char *>(image.constScanLine(y)), rowBytes(image));
    e.Bytes(rows);
    return e.Data();
}

QImage decodeImage(Decoder &d)
{
    const int width = d.I32();
    const int height = d.I32();
    const quint32 format = d.U32();
    const int dpmX = d.I32();
    const int dpmY = d.I32();
    if (width <= 0 || height <= 0 || width > MaxImageSide || height > MaxImageSide ||
        format == QImage::Format_Invalid || format >= QImage::NImageFormats)
        throw Exception(QStringLiteral("an image record is not valid"));
    const quint32 colorCount = d.U32();
    if (colorCount > 256)
        throw Exception(QStringLiteral("an image has too many colours"));
    QList<QRgb> colors;
    for (quint32 i = 0; i < colorCount; ++i)
        colors.append(d.U32());
    QImage image(width, height, QImage::Format(format));
    if (image.isNull())
        throw Exception(QStringLiteral("an image could not be made"));
    image.setColorTable(colors);
    image.setDotsPerMeterX(dpmX);
    image.setDotsPerMeterY(dpmY);
    const QByteArrayView rows = d.Bytes();
    const qsizetype row = rowBytes(image);
    if (rows.size() != row * height)
        throw Exception(QStringLiteral("an image's rows do not match its size"));
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), rows.data() + row * y, size_t(row));
    return image;
}

// A page's items, and its images as indexes into the archive's image table.
QByteArray encodePage(const Page &page, const QVector<int> &imageIndexes)
{
    Encoder e;
    e.I32(page.number);
    e.U32(quint32(page.items.size()));
    for (const PageItem &item : page.items) {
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
        e.Text(item.text);
    }
    e.U32(quint32(imageIndexes.size()));
    for (int i : imageIndexes)
        e.U32(quint32(i));
    return e.Data();
}

// The archive's image table: each distinct picture once, however many pages show it.
class ImageTable {
public:
    int Index(const QImage &image)
    {
        if (const auto it = m_byKey.constFind(image.cacheKey()); it != m_byKey.cend())
            return *it;
        const QByteArray encoded = encodeImage(image);
        const QByteArray digest = QCryptographicHash::hash(encoded, QCryptographicHash::Sha256);
        int index = int(m_encoded.size());
        if (const auto it = m_byContent.constFind(digest); it != m_byContent.cend())
            index = *it;
        else {
            m_byContent.insert(digest, index);
            m_encoded.append(encoded);
        }
        m_byKey.insert(image.cacheKey(), index);
        return index;
    }
    const QVector<QByteArray> &Encoded() const { return m_encoded; }

private:
    QHash<qint64, int> m_byKey;
    QHash<QByteArray, int> m_byContent;
    QVector<QByteArray> m_encoded;
};

// The file being written: its bytes go to the file and into the digest; blocks are located by offset.
class ArchiveFile {
public:
    explicit ArchiveFile(const QString &fileName) : m_file(fileName), m_hash(QCryptographicHash::Sha256) {}
    void Put(const QByteArray &bytes)
    {
        if (m_file.write(bytes) != bytes.size())
            m_file.Fail();
        m_hash.addData(bytes);
        m_offset += bytes.size();
    }
    // A compressed block; returns where it lies.
    void PutBlock(const QByteArray &raw, Encoder &directory)
    {
        const QByteArray packed = qCompress(raw);
        directory.U64(quint64(m_offset));
        directory.U32(quint32(packed.size()));
        Put(packed);
    }
    qint64 Offset() const { return m_offset; }
    void Finish()
    {
        const QByteArray digest = m_hash.result();
        if (m_file.write(digest) != digest.size())
            m_file.Fail();
        m_file.Commit();
    }

private:
    OutputFile m_file;
    QCryptographicHash m_hash;
    qint64 m_offset = 0;
};

} // namespace

namespace ReportArchive {

void Write(PageSource &pages, const QString &paperName, const QString &documentName, const QString &fileName)
{
    if (fileName.isEmpty())
        throw Exception(QStringLiteral("No file name for the report archive"));
    ArchiveFile file(fileName);
    Encoder header;
    for (char c : Magic)
        header.U8(quint8(c));
    header.U16(FormatVersion);
    header.U16(0); // flags, none yet
    file.Put(header.Data());

    ImageTable images;
    Encoder pageIndex;
    quint32 pageCount = 0;
    for (int n = 1; pages.HasPage(n); ++n) {
        const std::shared_ptr<const Page> page = pages.PageAt(n);
        QVector<int> indexes;
        for (const QImage &image : page->images)
            indexes.append(images.Index(image));
        file.PutBlock(encodePage(*page, indexes), pageIndex);
        ++pageCount;
    }
    Encoder imageIndex;
    for (const QByteArray &image : images.Encoded())
        file.PutBlock(image, imageIndex);

    const qint64 directoryOffset = file.Offset();
    Encoder directory;
    directory.Text(paperName);
    directory.Text(documentName);
    directory.I32(pages.PageSize().width());
    directory.I32(pages.PageSize().height());
    const FontTable &fonts = pages.Fonts();
    directory.U16(quint16(fonts.Count()));
    for (int i = 0; i < fonts.Count(); ++i)
        directory.Text(fonts.At(i).toString());
    directory.U32(quint32(images.Encoded().size()));
    file.Put(directory.Data());
    file.Put(imageIndex.Data());
    Encoder pagesHeader;
    pagesHeader.U32(pageCount);
    file.Put(pagesHeader.Data());
    file.Put(pageIndex.Data());
    Encoder trailer;
    trailer.U64(quint64(directoryOffset));
    file.Put(trailer.Data());
    file.Finish();
}

void Write(TppReport &report, const QString &fileName)
{
    const auto run = report.Generate();
    Write(*run, report.PrinterSetup.PaperName, report.PrinterSetup.DocumentName, fileName);
    run->RaiseNewErrors();
}

} // namespace ReportArchive

ArchivedReport::ArchivedReport(const QString &fileName) : m_fileName(fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open the report archive %1: %2").arg(fileName, file.errorString()));
    m_data = file.readAll();
    if (m_data.size() < HeaderSize || !m_data.startsWith(QByteArrayView(Magic, sizeof Magic)))
        throw Exception(QStringLiteral("%1 is not a report archive").arg(fileName));
    const quint16 version = qFromLittleEndian<quint16>(m_data.constData() + sizeof Magic);
    if (version > ReportArchive::FormatVersion)
        throw Exception(
            QStringLiteral("%1 was written in report archive format %2; this program reads format %3 and older")
                .arg(fileName)
                .arg(version)
                .arg(ReportArchive::FormatVersion));
    if (version == 0)
        damaged(QStringLiteral("its format version is 0"));
    if (m_data.size() < HeaderSize + TrailerSize)
        damaged(QStringLiteral("it is cut short"));
    const qint64 signedPart = m_data.size() - DigestSize;
    if (QCryptographicHash::hash(QByteArrayView(m_data).first(signedPart), QCryptographicHash::Sha256) !=
        QByteArrayView(m_data).sliced(signedPart))
        damaged(QStringLiteral("its checksum does not match its contents"));

    try {
        const qint64 directoryOffset = qint64(qFromLittleEndian<quint64>(m_data.constData() + signedPart - 8));
        const qint64 directoryEnd = signedPart - 8;
        if (directoryOffset < HeaderSize || directoryOffset > directoryEnd)
            throw Exception(QStringLiteral("the directory lies outside the file"));
        Decoder d(QByteArrayView(m_data).sliced(directoryOffset, directoryEnd - directoryOffset));
        m_paperName = d.Text();
        m_documentName = d.Text();
        const int width = d.I32();
        const int height = d.I32();
        if (width <= 0 || height <= 0)
            throw Exception(QStringLiteral("the page size is not valid"));
        m_pageSize = QSize(width, height);
        const int fontCount = d.U16();
        for (int i = 0; i < fontCount; ++i) {
            QFont font;
            if (!font.fromString(d.Text()))
                throw Exception(QStringLiteral("font %1 is not valid").arg(i));
            m_fonts.Index(font);
        }
        if (m_fonts.Count() != fontCount)
            throw Exception(QStringLiteral("its fonts are not distinct"));
        const auto blocks = [&](QVector<Block> &into, quint32 count) {
            if (count > quint32(d.Left() / 12))
                throw Exception(QStringLiteral("a block count runs past the directory"));
            for (quint32 i = 0; i < count; ++i) {
                const qint64 offset = qint64(d.U64());
                const qint64 length = d.U32();
                if (offset < HeaderSize || length > directoryOffset - offset)
                    throw Exception(QStringLiteral("a block lies outside the file"));
                into.append({offset, length});
            }
        };
        blocks(m_images, d.U32());
        m_decodedImages.resize(m_images.size());
        blocks(m_pages, d.U32());
        if (!d.AtEnd())
            throw Exception(QStringLiteral("the directory has bytes left over"));
    } catch (const Exception &e) {
        damaged(e.Message());
    }
}

void ArchivedReport::damaged(const QString &why) const
{
    throw Exception(QStringLiteral("The report archive %1 is damaged: %2").arg(m_fileName, why));
}

QByteArray ArchivedReport::inflate(const Block &block) const
{
    const QByteArray raw =
        qUncompress(reinterpret_cast<const uchar *>(m_data.constData() + block.offset), block.length);
    if (raw.isEmpty())
        throw Exception(QStringLiteral("a block does not decompress"));
    return raw;
}

QImage ArchivedReport::image(int index)
{
    QImage &decoded = m_decodedImages[index];
    if (decoded.isNull()) {
        const QByteArray raw = inflate(m_images.at(index));
        Decoder d(raw);
        decoded = decodeImage(d);
        if (!d.AtEnd())
            throw Exception(QStringLiteral("an image record has bytes left over"));
    }
    return decoded;
}

std::shared_ptr<const Page> ArchivedReport::PageAt(int n)
{
    if (!HasPage(n))
        throw Exception(QStringLiteral("The report archive %1 has no page %2").arg(m_fileName).arg(n));
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
        if ((*it)->number == n) {
            auto page = *it;
            m_cache.splice(m_cache.begin(), m_cache, it);
            return page;
        }
    auto page = std::make_shared<Page>();
    try {
        const QByteArray raw = inflate(m_pages.at(n - 1));
        Decoder d(raw);
        page->number = d.I32();
        if (page->number != n)
            throw Exception(QStringLiteral("page %1 is numbered %2").arg(n).arg(page->number));
        const quint32 count = d.U32();
        if (count > quint32(d.Left() / 30)) // an item takes 30 bytes at least
            throw Exception(QStringLiteral("page %1 counts more items than it holds").arg(n));
        page->items.reserve(qsizetype(count));
        for (quint32 i = 0; i < count; ++i) {
            PageItem item;
            const quint8 kind = d.U8();
            if (kind > quint8(PageItem::Kind::BarCode))
                throw Exception(QStringLiteral("page %1 has an item of unknown kind %2").arg(n).arg(kind));
            item.kind = PageItem::Kind(kind);
            item.align = d.U8();
            item.font = d.U16();
            item.color = d.U32();
            const int x = d.I32(), y = d.I32(), w = d.I32(), h = d.I32();
            item.box = QRect(x, y, w, h);
            item.value = d.I32();
            item.humanReadable = d.U8() != 0;
            item.text = d.Text();
            const bool usesFont = item.kind == PageItem::Kind::Text || item.kind == PageItem::Kind::BarCode;
            if (usesFont && item.font >= m_fonts.Count())
                throw Exception(
                    QStringLiteral("page %1 names font %2 of %3").arg(n).arg(item.font).arg(m_fonts.Count()));
            page->items.append(std::move(item));
        }
        const quint32 images = d.U32();
        if (images > quint32(d.Left() / 4))
            throw Exception(QStringLiteral("page %1 counts more images than it holds").arg(n));
        for (quint32 i = 0; i < images; ++i) {
            const quint32 index = d.U32();
            if (index >= quint32(m_images.size()))
                throw Exception(QStringLiteral("page %1 names image %2 of %3").arg(n).arg(index).arg(m_images.size()));
            page->images.append(image(int(index)));
        }
        if (!d.AtEnd())
            throw Exception(QStringLiteral("page %1 has bytes left over").arg(n));
        for (const PageItem &item : page->items)
            if (item.kind == PageItem::Kind::Image && (item.value < 0 || item.value >= page->images.size()))
                throw Exception(QStringLiteral("page %1 names a picture it does not hold").arg(n));
    } catch (const Exception &e) {
        damaged(e.Message());
    }
    m_cache.push_front(page);
    if (m_cache.size() > CachedPages)
        m_cache.pop_back();
    return page;
}
