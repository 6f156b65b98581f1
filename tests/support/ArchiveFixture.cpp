/*
 * Makes a small report by hand, has it written as an archive, and takes such an archive apart or
 * puts it together byte by byte. ArchiveModel::Parse starts at the file's end, follows the offset
 * there to the directory and inflates the blocks listed in it; Body() goes the other way and
 * Signed() adds the digest. PageRecordModel does the same for one inflated page record. Reading
 * and writing must keep the same field order and widths, as nothing in the bytes names a field.
 * BlockStarts() repeats the block order of Body() and has to change with it.
 */
#include "tests/support/ArchiveFixture.h"

#include "platform/report/ReportArchive.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <stdexcept>

namespace {

QImage logo()
{
    QImage image(24, 10, QImage::Format_RGB32);
    // The channels vary with the position, so a shifted or mirrored picture differs from this one.
    // The factors keep them within 0 to 255: x = 23 gives red 230 and blue 85, y = 9 gives green
    // 225.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 10, y * 25, 200 - x * 5));
    // 3780 dots per metre is about 96 per inch.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

QImage palette()
{
    QImage image(8, 6, QImage::Format_Indexed8);
    // The table has to come before the pixels: in an Indexed8 image setPixel takes an index into
    // it, and (x + y) % 4 stays within these four colours.
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(200, 30, 30), qRgb(30, 120, 40)});
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, uint((x + y) % 4));
    return image;
}

PageItem item(PageItem::Kind kind, const QRect &box, const QString &text = {}, quint16 font = 0, quint8 align = 0,
              int value = 0)
{
    PageItem i;
    i.kind = kind;
    i.box = box;
    i.text = text;
    i.font = font;
    i.align = align;
    i.value = value;
    return i;
}

PageItem code(const QRect &box, const QString &text, quint16 font)
{
    PageItem i = item(PageItem::Kind::BarCode, box, text, font, 3, 254);
    i.humanReadable = true;
    return i;
}

// Little-endian reads that throw past the end.
class Reader {
public:
    // Holds its own QByteArray, so a temporary such as file.left(...) may be passed. A start
    // beyond the end is accepted here and makes the first read throw.
    explicit Reader(const QByteArray &bytes, qsizetype at = 0) : m_bytes(bytes), m_at(at) {}
    template <typename T> T Get()
    {
        need(sizeof(T));
        const T v = qFromLittleEndian<T>(m_bytes.constData() + m_at);
        m_at += sizeof(T);
        return v;
    }
    QByteArray Take(qint64 n)
    {
        need(n);
        const QByteArray v = m_bytes.mid(m_at, n);
        m_at += n;
        return v;
    }
    // The length is read first and says how much to take: 02 00 00 00 41 42 gives "AB".
    QByteArray Text() { return Take(Get<quint32>()); }
    bool AtEnd() const { return m_at == m_bytes.size(); }

private:
    void need(qint64 n)
    {
        // With 10 bytes and m_at at 8, reading a quint32 throws, since 4 > 2.
        if (n > m_bytes.size() - m_at)
            throw std::runtime_error("past the end");
    }
    QByteArray m_bytes;
    qsizetype m_at;
};

template <typename T> void put(QByteArray &out, T v)
{
    // T decides how many bytes are written, so callers name it outright: put<quint16>(out, 1)
    // appends 01 00.
    v = qToLittleEndian(v);
    out.append(reinterpret_cast<const char *>(&v), sizeof v);
}

void putText(QByteArray &out, const QByteArray &text, std::optional<quint32> statedLength = {})
{
    // A stated length replaces the number alone. The text still follows in full, so a different
    // number puts a reader out of step from here on.
    put<quint32>(out, statedLength.value_or(quint32(text.size())));
    out.append(text);
}

// The literal also has a closing null, which is why its users pass the length 8.
constexpr char Magic[] = "\x89RAF\r\n\x1a\n";
constexpr qsizetype DigestSize = 32;

} // namespace

SamplePages::SamplePages()
{
    QFont title(QStringLiteral("Arial"), 14);
    title.setBold(true);
    // Items refer to a font by its index, so the fonts go into the table before any item is made.
    const quint16 titleFont = m_fonts.Index(title);
    const quint16 codeFont = m_fonts.Index(QFont(QStringLiteral("Courier New"), 8));
    const quint16 textFont = m_fonts.Index(QFont(QStringLiteral("Arial"), 10));
    const QImage picture = logo();
    using K = PageItem::Kind;

    auto one = std::make_shared<Page>();
    one->number = 1;
    one->images = {picture};
    one->items = {item(K::Image, {7144, 6350, 42069, 17198}, {}, 0, 0, 0),
                  item(K::Fill, {7408, 24871, 196586, 265}),
                  item(K::Text, {136821, 19315, 66379, 5842}, QStringLiteral("Gabarito Classificação Final"), titleFont,
                       quint8(Qt::AlignRight)),
                  item(K::Text, {9790, 35000, 60325, 3704}, QStringLiteral("Macho"), textFont),
                  code({8467, 40000, 30226, 15610}, QStringLiteral("XF51"), codeFont),
                  item(K::Image, {150000, 262000, 21000, 8600}, {}, 0, 0, 0)}; // the same picture again
    // Index 1 is the fill in the list above; if the items are reordered, this index has to follow.
    one->items[1].color = 0xff000000;
    auto two = std::make_shared<Page>();
    two->number = 2;
    // The logo is image 0 on page 1 but image 1 here: an image item's value counts within its own
    // page's list.
    two->images = {palette(), picture};
    two->items = {item(K::Image, {7144, 6350, 42069, 17198}, {}, 0, 0, 1),
                  item(K::Text, {9790, 35000, 60325, 3704}, QStringLiteral("Fêmea – ñ €"), textFont),
                  code({8467, 40000, 30226, 15610}, QStringLiteral("XSAVE"), codeFont),
                  item(K::Image, {80000, 40000, 16000, 12000}, {}, 0, 0, 0)};
    auto three = std::make_shared<Page>();
    three->number = 3;
    three->items = {item(K::Text, {9790, 35000, 60325, 3704}, QStringLiteral("Página 3"), textFont),
                    item(K::Fill, {20000, 60000, 50000, 20000})};
    three->items[1].color = 0x80c02020;
    // The order must match the page numbers, since PageAt(n) returns element n - 1.
    m_pages = {one, two, three};
    m_outline = {{QStringLiteral("Sexo"), 0, 1},
                 {QStringLiteral("Página 1"), 1, 1},
                 {QStringLiteral("Página 2"), 1, 2},
                 {QStringLiteral("Destino"), 0, 3},
                 {QStringLiteral("Página 3"), 1, 3}};
}

std::shared_ptr<const Page> SamplePages::PageAt(int n)
{
    // Pages count from 1: with three pages, 1 to 3 pass, while 0 and 4 throw.
    if (!HasPage(n))
        throw std::out_of_range("no such page");
    return m_pages.at(n - 1);
}

void WriteSampleArchive(const QString &fileName)
{
    SamplePages pages;
    ReportArchive::Write(pages, QStringLiteral("A4"), QStringLiteral("Amostra"), fileName);
}

ArchiveModel ArchiveModel::Parse(const QByteArray &file)
{
    // A header of 12 bytes, an offset of 8 and a digest of 32 make 52 the least length, which also
    // keeps trailer below at 12 or more.
    if (!file.startsWith(QByteArray(Magic, 8)) || file.size() < 12 + 8 + DigestSize)
        throw std::runtime_error("no archive");
    ArchiveModel m;
    Reader header(file, 8);
    m.version = header.Get<quint16>();
    m.flags = header.Get<quint16>();
    const qsizetype trailer = file.size() - DigestSize - 8;
    const quint64 directory = qFromLittleEndian<quint64>(file.constData() + trailer);
    // The reader's bytes end where the offset field begins, so AtEnd() below means that the
    // directory fills its room exactly. The digest is left out and not compared.
    Reader d(file.left(trailer), qsizetype(directory));
    m.paperName = d.Text();
    m.documentName = d.Text();
    m.width = d.Get<qint32>();
    m.height = d.Get<qint32>();
    for (quint16 n = d.Get<quint16>(), i = 0; i < n; ++i)
        m.fonts.append(d.Text());
    const auto blocks = [&](QList<QByteArray> &into) {
        for (quint32 n = d.Get<quint32>(), i = 0; i < n; ++i) {
            const quint64 offset = d.Get<quint64>();
            const quint32 length = d.Get<quint32>();
            // qUncompress gives an empty array for a block that does not inflate. Such a block
            // becomes an empty record here, and PageRecordModel::Parse throws on it later.
            into.append(qUncompress(file.mid(qsizetype(offset), length)));
        }
    };
    // The directory lists pictures before pages, though Body() lays the page blocks down first.
    blocks(m.pictures);
    blocks(m.pages);
    // A version 1 directory ends after the page entries, so there is no outline count to read.
    if (m.version >= 2)
        for (quint32 n = d.Get<quint32>(), i = 0; i < n; ++i) {
            Outline entry;
            entry.level = d.Get<quint16>();
            entry.page = d.Get<quint32>();
            entry.title = d.Text();
            m.outline.append(entry);
        }
    if (!d.AtEnd())
        throw std::runtime_error("directory bytes left over");
    return m;
}

// Both Body() and BlockStarts() compress through here, so the sizes one adds up match the blocks
// the other writes.
QByteArray ArchiveModel::Block(const QByteArray &record) { return qCompress(record); }

QList<qint64> ArchiveModel::BlockStarts() const
{
    QList<qint64> starts;
    qint64 at = 12;
    // Starts after the 12 bytes of header. Page blocks of 100 and 60 bytes and no pictures give
    // 12, 112 and 172, the last being the directory's start.
    for (const auto *list : {&pages, &pictures}) {
        const auto &stored = list == &pages ? storedPages : storedPictures;
        for (int i = 0; i < list->size(); ++i) {
            starts.append(at);
            at += stored.contains(i) ? stored.value(i).size() : Block(list->at(i)).size();
        }
    }
    starts.append(at);
    return starts;
}

// The list has an element even without blocks, because BlockStarts() ends by adding this position.
qint64 ArchiveModel::DirectoryStart() const { return BlockStarts().constLast(); }

QByteArray ArchiveModel::Body() const
{
    QByteArray out(Magic, 8);
    put<quint16>(out, version);
    put<quint16>(out, flags);
    QList<Entry> pageEntries, pictureEntries;
    for (const auto *list : {&pages, &pictures}) {
        const bool isPages = list == &pages;
        for (int i = 0; i < list->size(); ++i) {
            const QByteArray block = (isPages ? storedPages : storedPictures).value(i, Block(list->at(i)));
            (isPages ? pageEntries : pictureEntries).append({quint64(out.size()), quint32(block.size())});
            out.append(block);
        }
    }
    // The blocks are already in place, so this changes only what the directory says of them. The
    // counts below are taken from the lists afterwards, so a shorter list also gives a smaller
    // count.
    if (restate)
        restate(pageEntries, pictureEntries);
    const quint64 directory = quint64(out.size());
    putText(out, paperName, statedPaperNameLength);
    putText(out, documentName);
    put<qint32>(out, width);
    put<qint32>(out, height);
    put<quint16>(out, statedFontCount.value_or(quint16(fonts.size())));
    for (const QByteArray &font : fonts)
        putText(out, font);
    put<quint32>(out, statedPictureCount.value_or(quint32(pictureEntries.size())));
    for (const Entry &e : pictureEntries) {
        put<quint64>(out, e.offset);
        put<quint32>(out, e.length);
    }
    put<quint32>(out, statedPageCount.value_or(quint32(pageEntries.size())));
    for (const Entry &e : pageEntries) {
        put<quint64>(out, e.offset);
        put<quint32>(out, e.length);
    }
    // With a version below 2 the outline is dropped from the bytes, even if the model holds one.
    if (version >= 2) {
        put<quint32>(out, statedOutlineCount.value_or(quint32(outline.size())));
        for (const Outline &entry : outline) {
            put<quint16>(out, entry.level);
            put<quint32>(out, entry.page);
            putText(out, entry.title);
        }
    }
    // These must be the body's last 8 bytes: Parse looks for them just ahead of the digest.
    put<quint64>(out, statedDirectoryOffset.value_or(directory));
    return out;
}

QByteArray ArchiveModel::Signed(const QByteArray &body)
{
    // The digest covers the whole body as given, so a body changed beforehand still ends in a
    // matching checksum.
    return body + QCryptographicHash::hash(body, QCryptographicHash::Sha256);
}

QByteArray ArchiveModel::Bytes() const { return Signed(Body()); }

PageRecordModel PageRecordModel::Parse(const QByteArray &record)
{
    PageRecordModel m;
    Reader r(record);
    m.number = r.Get<qint32>();
    for (quint32 n = r.Get<quint32>(), i = 0; i < n; ++i) {
        Item item;
        // An item takes 29 bytes of fixed fields, then its text's length and bytes: "Macho" makes
        // 29 + 4 + 5 = 38.
        item.kind = r.Get<quint8>();
        item.align = r.Get<quint8>();
        item.font = r.Get<quint16>();
        item.color = r.Get<quint32>();
        item.x = r.Get<qint32>();
        item.y = r.Get<qint32>();
        item.width = r.Get<qint32>();
        item.height = r.Get<qint32>();
        item.value = r.Get<qint32>();
        // Kept as a byte, not a bool, so that values other than 0 and 1 survive parsing and
        // writing.
        item.humanReadable = r.Get<quint8>();
        item.text = r.Text();
        m.items.append(item);
    }
    for (quint32 n = r.Get<quint32>(), i = 0; i < n; ++i)
        m.pictures.append(r.Get<quint32>());
    if (!r.AtEnd())
        throw std::runtime_error("page bytes left over");
    return m;
}

QByteArray PageRecordModel::Bytes() const
{
    QByteArray out;
    put<qint32>(out, number);
    put<quint32>(out, statedItemCount.value_or(quint32(items.size())));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item &item = items[i];
        put<quint8>(out, item.kind);
        put<quint8>(out, item.align);
        put<quint16>(out, item.font);
        put<quint32>(out, item.color);
        for (qint32 v : {item.x, item.y, item.width, item.height, item.value})
            put<qint32>(out, v);
        put<quint8>(out, item.humanReadable);
        // The stated length applies to the first item alone; later items state their true lengths.
        putText(out, item.text, i == 0 ? statedTextLength : std::nullopt);
    }
    put<quint32>(out, statedPictureCount.value_or(quint32(pictures.size())));
    for (quint32 p : pictures)
        put<quint32>(out, p);
    return out;
}
