/*
 * Packs a run's laid-out pages into one self-checking file and reads them back as a page source.
 * Writing goes front to back: header, page blocks as the pages come, the pictures they share, a
 * directory locating the blocks, then a trailer with the directory's offset and a digest. Opening
 * checks header and digest first, then follows the trailer to the directory. Pages and pictures
 * stay packed until asked for, and then pass through two caches with byte budgets. Writer and
 * constructor must keep the same field order.
 */
#include "platform/report/ReportArchive.h"

#include "platform/Exceptions.h"
#include "platform/OutputFile.h"
#include "platform/report/ArchiveRecords.h"
#include "platform/report/PageGenerator.h"
#include "platform/report/TppReport.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QtEndian>
#include <limits>

namespace {
// The messages below in the session's language: the catalogue's context ReportArchive.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(ReportArchive)
};

using namespace ArchiveRecords;

// "\x89RAF\r\n\x1a\n": the high byte and the line ends catch a file mangled as text, as PNG's do.
constexpr char Magic[8] = {'\x89', 'R', 'A', 'F', '\r', '\n', '\x1a', '\n'};
constexpr qint64 HeaderSize = 12;              // magic, version, flags
constexpr qint64 DigestSize = 32;              // SHA-256
constexpr qint64 TrailerSize = 8 + DigestSize; // directory offset, digest
constexpr qint64 BlockEntryBytes = 12;         // a block's offset and length in the directory
// What the recent pages and the decoded pictures may keep; a page costs at least an eighth of the
// budget, so no more than eight pages are kept.
constexpr qint64 PageBudget = 256 << 20;
constexpr int CachedPages = 8;
constexpr qint64 PictureBudget = 2 * MaxPagePictureBytes;

// What a decoded page holds in memory, about: its items and the pictures it shows (counted by the
// caller, which bounds them as it goes).
qint64 pageBytes(const Page &page, qint64 pictureBytes)
{
    qint64 bytes = page.items.size() * qint64(sizeof(PageItem)) + pictureBytes;
    for (const PageItem &item : page.items)
        bytes += item.text.size() * qint64(sizeof(QChar));
    return bytes;
}

// The archive's picture table: each distinct picture once, however many pages show it.
class PictureTable {
public:
    // Looks a picture up by cache key first, which spares encoding an image already seen, then by
    // the digest of its encoded bytes, which merges equal pictures held in separate images. If two
    // pages each load their own copy of a logo, both copies are encoded but the table keeps one,
    // and both pages get its index.
    int Index(const QImage &image)
    {
        if (const auto it = m_byKey.constFind(image.cacheKey()); it != m_byKey.cend())
            return *it;
        const QByteArray encoded = EncodePicture(image);
        const QByteArray digest = QCryptographicHash::hash(encoded, QCryptographicHash::Sha256);
        int index = int(m_encoded.size());
        if (const auto it = m_byContent.constFind(digest); it != m_byContent.cend())
            index = *it;
        else {
            m_byContent.insert(digest, index);
            m_encoded.append(encoded);
        }
        // Remembered after a content match too, so this image is not encoded again when another
        // page shows it.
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
    // Everything but the digest itself goes through here, which keeps the digest and the offsets
    // in step with the file.
    void Put(const QByteArray &bytes)
    {
        if (m_file.write(bytes) != bytes.size())
            m_file.Fail();
        m_hash.addData(bytes);
        m_offset += bytes.size();
    }
    // A compressed block; its place goes into the directory.
    void PutBlock(const QByteArray &raw, Encoder &directory)
    {
        const QByteArray packed = qCompress(raw);
        // The offset is noted before Put moves it past the block.
        directory.U64(quint64(m_offset));
        directory.U32(quint32(packed.size()));
        Put(packed);
    }
    qint64 Offset() const { return m_offset; }
    void Finish()
    {
        // Written straight to the file, not through Put: the digest covers what comes before it.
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

// A record the run made that passes the bounds: the file cannot hold it, and is not written.
template <typename F> auto holding(const QString &fileName, F &&encode)
{
    try {
        return encode();
    } catch (const Exception &e) {
        throw Exception(Words::tr("The report archive %1 cannot hold this report: %2").arg(fileName, e.Message()));
    }
}

// The writer and PageAt share this limit, so a page is not written with more picture bytes than
// reading allows.
void checkPagePictures(int number, qint64 bytes)
{
    if (bytes > MaxPagePictureBytes)
        throw Exception(Words::tr("page %1 has pictures of %2 bytes together (at most %3)")
                            .arg(number)
                            .arg(bytes)
                            .arg(MaxPagePictureBytes));
}

} // namespace

namespace ReportArchive {

void Write(PageSource &pages, const QString &paperName, const QString &documentName, const QString &fileName)
{
    if (fileName.isEmpty())
        throw Exception(Words::tr("No file name for the report archive"));
    // Checked before the file is opened or a page is asked for, so a sheet size the format refuses
    // costs no layout.
    holding(fileName, [&] { CheckPageSize(pages.PageSize()); });
    ArchiveFile file(fileName);
    Encoder header;
    for (char c : Magic)
        header.U8(quint8(c));
    header.U16(FormatVersion);
    header.U16(0); // flags, none yet
    file.Put(header.Data());

    PictureTable pictures;
    Encoder pageIndex;
    quint32 pageCount = 0;
    // The number of pages is not needed ahead: the loop ends at the first one the source does not
    // have, and pageCount goes into the directory afterwards.
    for (int n = 1; pages.HasPage(n); ++n) {
        const std::shared_ptr<const Page> page = pages.PageAt(n);
        const QByteArray record = holding(fileName, [&] {
            QVector<int> indexes;
            qint64 bytes = 0;
            for (const QImage &picture : page->images) {
                indexes.append(pictures.Index(picture));
                // A picture listed twice on a page counts twice here, though it is stored once;
                // PageAt adds up the same way.
                bytes += PictureBytes(picture);
            }
            checkPagePictures(n, bytes);
            return EncodePage(*page, indexes, pages.Fonts().Count());
        });
        file.PutBlock(record, pageIndex);
        ++pageCount;
    }
    // The table is complete only after the last page is encoded, so the picture blocks follow the
    // page blocks.
    Encoder pictureIndex;
    for (const QByteArray &picture : pictures.Encoded())
        file.PutBlock(picture, pictureIndex);

    // Taken once the blocks are out and before the directory is put: the reader requires each
    // block to end at or before this offset.
    const qint64 directoryOffset = file.Offset();
    const Encoder directory = holding(fileName, [&] {
        Encoder d;
        d.Text(paperName);
        d.Text(documentName);
        d.I32(pages.PageSize().width());
        d.I32(pages.PageSize().height());
        const FontTable &fonts = pages.Fonts();
        // The count is stored in 16 bits; without this check 65536 fonts would be written as 0.
        if (fonts.Count() > std::numeric_limits<quint16>::max())
            throw Exception(
                Words::tr("it has %1 fonts (at most %2)").arg(fonts.Count()).arg(std::numeric_limits<quint16>::max()));
        d.U16(quint16(fonts.Count()));
        for (int i = 0; i < fonts.Count(); ++i) {
            try {
                // A font's place in this list is the index by which page records refer to it, so
                // none may be skipped or reordered.
                CheckFont(fonts.At(i));
            } catch (const Exception &e) {
                throw Exception(Words::tr("font %1 is not valid: %2").arg(i).arg(e.Message()));
            }
            d.Text(fonts.At(i).toString());
        }
        return d;
    });
    file.Put(directory.Data());
    // Picture entries come before page entries, the reverse of the blocks' order in the file; the
    // constructor reads them in this order.
    Encoder pictureCount;
    pictureCount.U32(quint32(pictures.Encoded().size()));
    file.Put(pictureCount.Data());
    file.Put(pictureIndex.Data());
    Encoder pageCountField;
    pageCountField.U32(pageCount);
    file.Put(pageCountField.Data());
    file.Put(pageIndex.Data());
    // The outline closes the directory, so a format 1 directory is the same thing ending one step
    // earlier.
    const Encoder outline = holding(fileName, [&] {
        Encoder o;
        EncodeOutline(o, pages.KnownOutline(), int(pageCount));
        return o;
    });
    file.Put(outline.Data());
    // The offset goes through Put and is therefore covered by the digest that Finish appends.
    Encoder trailer;
    trailer.U64(quint64(directoryOffset));
    file.Put(trailer.Data());
    // Only this commits the file; an exception thrown earlier leaves the function without reaching
    // it.
    file.Finish();
}

void Write(TppReport &report, const QString &fileName)
{
    const auto run = report.Generate();
    Write(*run, report.PrinterSetup.PaperName, report.PrinterSetup.DocumentName, fileName);
    // Comes after the archive is committed, so errors of the run do not cost the user the file.
    run->RaiseNewErrors();
}

namespace {
// A namespace-scope object, so the output is installed during static initialisation; the file name
// is read from the report when the output runs.
const TppInstalledOutput archiveFile(QStringLiteral("ArchiveFile"),
                                     [](TppReport &report) { Write(report, report.TextFileName); });
} // namespace

} // namespace ReportArchive

ArchivedReport::ArchivedReport(const QString &fileName)
    : m_fileName(fileName), m_decodedPictures(PictureBudget), m_recentPages(PageBudget)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(Words::tr("Cannot open the report archive %1: %2").arg(fileName, file.errorString()));
    m_data = file.readAll();
    // The size is tested first so that the version at byte 8 and the flags at byte 10 can be read
    // without running off the data.
    if (m_data.size() < HeaderSize || !m_data.startsWith(QByteArrayView(Magic, sizeof Magic)))
        throw Exception(Words::tr("%1 is not a report archive").arg(fileName));
    const quint16 version = qFromLittleEndian<quint16>(m_data.constData() + sizeof Magic);
    // Tested ahead of the length and the digest, so a newer file is reported as newer and not as
    // damaged.
    if (version > ReportArchive::FormatVersion)
        throw Exception(Words::tr("%1 was written in report archive format %2; this program reads format %3 and older")
                            .arg(fileName)
                            .arg(version)
                            .arg(ReportArchive::FormatVersion));
    if (version == 0)
        damaged(Words::tr("its format version is 0"));
    const quint16 flags = qFromLittleEndian<quint16>(m_data.constData() + sizeof Magic + 2);
    if (flags != 0)
        damaged(Words::tr("its flags are %1, and this program knows none").arg(flags));
    // The least is 12 + 40 = 52 bytes. A shorter file would make the positions computed below
    // overlap the header or go negative.
    if (m_data.size() < HeaderSize + TrailerSize)
        damaged(Words::tr("it is cut short"));
    // All but the digest. In a file of 1000 bytes this is 968: the directory offset sits at 960 to
    // 967, and the directory ends at 960.
    const qint64 signedPart = m_data.size() - DigestSize;
    if (QCryptographicHash::hash(QByteArrayView(m_data).first(signedPart), QCryptographicHash::Sha256) !=
        QByteArrayView(m_data).sliced(signedPart))
        damaged(Words::tr("its checksum does not match its contents"));

    try {
        const quint64 directoryOffset = qFromLittleEndian<quint64>(m_data.constData() + signedPart - 8);
        const qint64 directoryEnd = signedPart - 8;
        // Compared unsigned, before the casts to qint64, so a huge offset is refused instead of
        // turning negative.
        if (directoryOffset < quint64(HeaderSize) || directoryOffset > quint64(directoryEnd))
            throw Exception(Words::tr("the directory lies outside the file"));
        Decoder d(QByteArrayView(m_data).sliced(qint64(directoryOffset), directoryEnd - qint64(directoryOffset)));
        m_paperName = d.Text();
        m_documentName = d.Text();
        const int width = d.I32();
        const int height = d.I32();
        m_pageSize = QSize(width, height);
        CheckPageSize(m_pageSize);
        const int fontCount = d.U16();
        for (int i = 0; i < fontCount; ++i) {
            const QString description = d.Text();
            try {
                m_fonts.Index(DecodeFont(description));
            } catch (const Exception &e) {
                throw Exception(Words::tr("font %1 is not valid: %2").arg(i).arg(e.Message()));
            }
        }
        // A repeated font would leave the table shorter than the list and shift the indexes after
        // it, so page records would name the wrong font.
        if (m_fonts.Count() != fontCount)
            throw Exception(Words::tr("its fonts are not distinct"));
        // a block's stated length is checked here, so a bomb is refused before anything is shown
        const auto blocks = [&](QVector<Block> &into, quint32 count, qint64 limit) {
            // Bounds the loop by what the directory can hold: with 120 bytes left, at most 10
            // entries.
            if (count > quint32(d.Left() / BlockEntryBytes))
                throw Exception(Words::tr("a block count runs past the directory"));
            for (quint32 i = 0; i < count; ++i) {
                const quint64 offset = d.U64();
                const qint64 length = d.U32();
                // The offset is compared with directoryOffset before the subtraction, which would
                // otherwise wrap around.
                if (offset < quint64(HeaderSize) || offset > quint64(directoryOffset) ||
                    length > qint64(directoryOffset - offset))
                    throw Exception(Words::tr("a block lies outside the file"));
                const Block block{qint64(offset), length};
                CheckStatedLength(bytes(block), limit);
                into.append(block);
            }
        };
        blocks(m_pictures, d.U32(), MaxPictureRecordBytes);
        blocks(m_pages, d.U32(), MaxPageBytes);
        if (m_pages.isEmpty())
            throw Exception(Words::tr("it holds no pages"));
        // Format 1 ends after the page entries; its outline stays empty.
        if (version >= 2)
            m_outline = DecodeOutline(d, int(m_pages.size()));
        if (!d.AtEnd())
            throw Exception(Words::tr("the directory has bytes left over"));
    } catch (const Exception &e) {
        // The checks above throw the bare reason; the file's name is added here.
        damaged(e.Message());
    }
}

void ArchivedReport::damaged(const QString &why) const
{
    throw Exception(Words::tr("The report archive %1 is damaged: %2").arg(m_fileName, why));
}

// A view into m_data, not a copy: it holds only while the archive lives and m_data is left
// unchanged. The constructor has already checked the block's range.
QByteArrayView ArchivedReport::bytes(const Block &block) const
{
    return QByteArrayView(m_data).sliced(block.offset, block.length);
}

QImage ArchivedReport::picture(int index)
{
    if (const QImage *decoded = m_decodedPictures.object(index))
        return *decoded;
    const QImage decoded = DecodePicture(Inflate(bytes(m_pictures.at(index)), MaxPictureRecordBytes));
    // The cache gets its own QImage, sharing the pixels, because insert deletes at once an object
    // that costs more than the whole budget; the local one stays good to return.
    m_decodedPictures.insert(index, new QImage(decoded), PictureBytes(decoded));
    return decoded;
}

std::shared_ptr<const Page> ArchivedReport::PageAt(int n)
{
    if (!HasPage(n))
        throw Exception(Words::tr("The report archive %1 has no page %2").arg(m_fileName).arg(n));
    if (const std::shared_ptr<const Page> *recent = m_recentPages.object(n))
        return *recent;
    auto page = std::make_shared<Page>();
    qint64 pictureBytes = 0;
    try {
        PageRecord record =
            DecodePage(Inflate(bytes(m_pages.at(n - 1)), MaxPageBytes), n, m_fonts.Count(), int(m_pictures.size()));
        *page = std::move(record.page);
        // The total is checked after each picture, so decoding stops soon after the limit is
        // passed.
        for (const int index : record.pictureIndexes) {
            page->images.append(picture(index));
            pictureBytes += PictureBytes(page->images.constLast());
            checkPagePictures(n, pictureBytes);
        }
    } catch (const Exception &e) {
        damaged(e.Message());
    }
    // The floor is 256 / 8 = 32 MiB: a page of 2 MiB is charged 32, one of 50 MiB its full 50.
    // Eviction drops only the cache's reference; a caller still holding the page keeps it alive.
    m_recentPages.insert(n, new std::shared_ptr<const Page>(page),
                         qMax(pageBytes(*page, pictureBytes), PageBudget / CachedPages));
    return page;
}
