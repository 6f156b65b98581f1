/*
 * Turns one good archive into a list of named, altered copies for trying out an archive reader.
 * Generate() parses the archive into a base model, and each group of functions copies that base,
 * changes the copy and appends the encoded result, so the changes of one mutant don't reach the
 * next. Apart from the unsigned cuts, the checksum is computed after the change, so a reader gets
 * past it to the altered part. The fixed groups come first in a set order, followed by mixes drawn
 * from a seed. The base must have at least three pages with items, two pictures and two fonts,
 * because several groups index them directly.
 */
#include "tests/support/ArchiveMutants.h"

#include "tests/support/ArchiveFixture.h"

#include <QImage>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace ArchiveMutants {

namespace {

constexpr qint32 IntMin = std::numeric_limits<qint32>::min();
constexpr qint32 IntMax = std::numeric_limits<qint32>::max();
constexpr quint32 U32Max = std::numeric_limits<quint32>::max();
constexpr quint64 U64Max = std::numeric_limits<quint64>::max();
constexpr qint32 Metres100 = 100000000; // µm: where the archive's bound on lengths lies
constexpr qint32 PageSide = 5080000;    // µm: the largest page side an archive holds

// Both ends of the type and of the length bound, each with a neighbour, and the values around
// zero.
const QList<qint32> ExtremeInts = {IntMin, IntMin + 1, -Metres100 - 1, -Metres100, -1,    0,
                                   1,      Metres100,  Metres100 + 1,  IntMax - 1, IntMax};
// The small counts can fall short of what a list holds, the others go far beyond it; 0x7fffffff
// and 0x80000000 lie on either side of where a signed 32-bit count turns negative.
const QList<quint32> HugeCounts = {0, 1, 4, 100000, 100001, 0x7fffffff, 0x80000000, U32Max};

// Font descriptions as QFont::toString writes them, out of bounds or broken.
const QList<QByteArray> FontDescriptions = {
    "DejaVu Sans,1e9",
    "DejaVu Sans,1e-9",
    "Arial,99999999",
    "Arial,0",
    "Arial,-1",
    "Arial,0.999",
    "Arial,1",
    "Arial,1000",
    "Arial,1000.01",
    "Arial,nan",
    "Arial,inf",
    "Arial,-inf",
    "Arial,-1,50,5,400,0,0,0,0,0",
    "Arial,-1,99999999,5,400,0,0,0,0,0",
    "Arial,10,-1,5,400,0,0,0,0,0,0,1,1e30,1e30,0,1",
    "Arial,10,-1,5,400,0,0,0,0,0,0,0,-1e30,0,0,1",
    "Arial,10,-1,5,400,0,0,0,0,0,0,1,999,-999,4000,1",
    "Arial,10,-1,5,99999,9,1,1,1,0,9,9,9,9,99999,99999",
    ",10",
    "",
    ",",
    "Arial",
    "Arial,10,,,,,,,,,,,,,,,,,,,,",
    "Família Inexistente Ωμέγα,10",
    "Arial\x01\x02,10",
    QByteArray(300, 'F') + ",10",
    QByteArray(70000, 'F') + ",10",
    "\xff\xfe\xfd,10",
};

void append(QList<Mutant> &out, const QString &name, const ArchiveModel &m) { out.append({name, m.Bytes()}); }

// The base with one change.
template <typename F> void changed(QList<Mutant> &out, const QString &name, const ArchiveModel &base, F change)
{
    // The change is made and the file encoded before this returns, which is why callers may
    // capture their loop variables by reference.
    ArchiveModel m = base;
    change(m);
    append(out, name, m);
}

template <typename T> void patch(QByteArray &bytes, qsizetype at, T v)
{
    // A value that would run over the end is not written at all, and the bytes stay as they were.
    if (at + qsizetype(sizeof v) > bytes.size())
        return;
    v = qToLittleEndian(v);
    // data() detaches the array, so a base that shares its bytes with this copy keeps them
    // unchanged.
    std::memcpy(bytes.data() + at, &v, sizeof v);
}

template <typename T> void put(QByteArray &bytes, T v)
{
    // Makes room first, since patch() writes only over bytes that exist.
    bytes.append(QByteArray(sizeof v, '\0'));
    patch(bytes, bytes.size() - qsizetype(sizeof v), v);
}

// The first item of a kind on any page: its page index and item index.
std::pair<int, int> firstOfKind(const ArchiveModel &base, quint8 kind)
{
    for (int p = 0; p < base.pages.size(); ++p) {
        const PageRecordModel page = PageRecordModel::Parse(base.pages[p]);
        for (int i = 0; i < page.items.size(); ++i)
            if (page.items[i].kind == kind)
                return {p, i};
    }
    // Without an item of that kind the caller changes the first item of the first page, so that
    // page must not be empty.
    return {0, 0};
}

// A page record changed by f.
template <typename F> ArchiveModel withPage(const ArchiveModel &base, int p, F f)
{
    // p counts from 0, so page 1 of the report is p = 0. Parsing, changing and encoding the record
    // leaves the other parts of the model alone.
    ArchiveModel m = base;
    PageRecordModel page = PageRecordModel::Parse(m.pages[p]);
    f(page);
    m.pages[p] = page.Bytes();
    return m;
}

void truncations(const ArchiveModel &base, QList<Mutant> &out)
{
    const QByteArray body = base.Body();
    // A set, because the two loops meet: a first block at 12 gives 11, 12, 13, 16 and 17, and the
    // steps of three reach 12 again.
    QSet<qint64> cuts;
    for (const qint64 start : base.BlockStarts())
        for (const qint64 d : {-1, 0, 1, 4, 5})
            cuts.insert(start + d);
    for (qint64 at = 0; at < body.size(); at += 3)
        cuts.insert(at);
    QList<qint64> sorted(cuts.cbegin(), cuts.cend());
    // The order of a QSet can differ from run to run; sorting gives the mutants a steady order.
    std::sort(sorted.begin(), sorted.end());
    for (const qint64 cut : sorted)
        if (cut >= 0 && cut < body.size())
            out.append({QStringLiteral("cut at byte %1").arg(cut), ArchiveModel::Signed(body.left(cut))});
    // cut without a new checksum, as a short copy leaves it
    for (const qint64 start : base.BlockStarts())
        out.append({QStringLiteral("cut at byte %1, unsigned").arg(start), base.Bytes().left(start)});
}

// Every byte of the header and the directory; inside the compressed blocks, where zlib's own check
// refuses nearly every flip, one byte in five.
void bodyFlips(const ArchiveModel &base, QList<Mutant> &out)
{
    const QByteArray body = base.Body();
    const qint64 blocksStart = base.BlockStarts().first(), blocksEnd = base.DirectoryStart();
    for (qsizetype i = 0; i < body.size(); ++i) {
        // Inside the blocks the bytes at blocksStart, blocksStart + 5, + 10 and so on are taken.
        // The step is odd, so they alternate between even and odd positions and both masks below
        // are used there too.
        if (i >= blocksStart && i < blocksEnd && (i - blocksStart) % 5 != 0)
            continue;
        QByteArray b = body;
        // Even positions lose or gain their top bit, odd ones their lowest.
        b[i] = char(b[i] ^ (i % 2 ? 0x01 : 0x80));
        out.append({QStringLiteral("file byte %1 flipped").arg(i), ArchiveModel::Signed(b)});
    }
}

void recordFlips(const ArchiveModel &base, QList<Mutant> &out)
{
    for (int p = 0; p < base.pages.size(); ++p)
        for (qsizetype i = 0; i < base.pages[p].size(); ++i)
            changed(out, QStringLiteral("page %1 record byte %2 flipped").arg(p + 1).arg(i), base,
                    [&](ArchiveModel &m) {
                        // The record is changed while inflated and compressed afterwards, so the
                        // flip reaches the page's fields instead of stopping at zlib. The masks
                        // take turns by position: in a page number of 1, stored as 01 00 00 00,
                        // byte 0 becomes 0x81 and gives 129, and byte 2 becomes 1 and gives 65537.
                        m.pages[p][i] ^= char(i % 3 == 0 ? 0x80 : i % 3 == 1 ? 0x7f : 0x01);
                    });
    for (int p = 0; p < base.pictures.size(); ++p) {
        // the fields and the colour table; the rows are pixels
        const qsizetype described = qMin<qsizetype>(base.pictures[p].size(), 24 + 4 * 4 + 4);
        for (qsizetype i = 0; i < described; ++i)
            for (const char x : {char(0x80), char(0x01)})
                changed(out, QStringLiteral("picture %1 record byte %2 flipped").arg(p).arg(i), base,
                        [&](ArchiveModel &m) { m.pictures[p][i] ^= x; });
    }
}

void directoryFields(const ArchiveModel &base, QList<Mutant> &out)
{
    // Only the stated number changes; the entries, outline and name behind it are written in full.
    for (const quint32 v : HugeCounts) {
        changed(out, QStringLiteral("page count %1").arg(v), base, [&](ArchiveModel &m) { m.statedPageCount = v; });
        changed(out, QStringLiteral("picture count %1").arg(v), base,
                [&](ArchiveModel &m) { m.statedPictureCount = v; });
        changed(out, QStringLiteral("outline count %1").arg(v), base,
                [&](ArchiveModel &m) { m.statedOutlineCount = v; });
        changed(out, QStringLiteral("paper name length %1").arg(v), base,
                [&](ArchiveModel &m) { m.statedPaperNameLength = v; });
    }
    // One font too many makes a reader take the picture count that follows as the length of
    // another font text.
    for (const quint16 v : {quint16(0), quint16(base.fonts.size() + 1), quint16(0xffff)})
        changed(out, QStringLiteral("font count %1").arg(v), base, [&](ArchiveModel &m) { m.statedFontCount = v; });
    const QList<qint64> starts = base.BlockStarts();
    // In turn: the header's start and last byte, the first and second block, one byte to each side
    // of the true directory, and the end of the body. The last two become negative when taken as
    // signed 64-bit numbers.
    for (const quint64 v : {quint64(0), quint64(11), quint64(12), quint64(starts.value(1)), quint64(starts.last() - 1),
                            quint64(starts.last() + 1), quint64(base.Body().size()), U64Max, quint64(1) << 63})
        changed(out, QStringLiteral("directory offset %1").arg(v), base,
                [&](ArchiveModel &m) { m.statedDirectoryOffset = v; });
    for (const bool pictures : {false, true})
        for (const quint64 offset : {quint64(0), quint64(11), quint64(12), quint64(starts.last()), U64Max})
            for (const quint32 length : {quint32(0), quint32(3), quint32(4), quint32(40), U32Max})
                changed(out,
                        QStringLiteral("%1 block 0 at %2, %3 bytes")
                            .arg(pictures ? "picture" : "page")
                            .arg(offset)
                            .arg(length),
                        base, [=](ArchiveModel &m) {
                            // Body() calls this after the outer lambda has returned, so it carries
                            // its own copies of pictures, offset and length.
                            m.restate = [=](QList<ArchiveModel::Entry> &pageEntries,
                                            QList<ArchiveModel::Entry> &pictureEntries) {
                                auto &entries = pictures ? pictureEntries : pageEntries;
                                if (!entries.isEmpty())
                                    entries[0] = {offset, length};
                            };
                        });
    for (const qint32 v : {IntMin, -1, 0, 999, 1000, PageSide, PageSide + 1, IntMax}) {
        changed(out, QStringLiteral("page width %1").arg(v), base, [&](ArchiveModel &m) { m.width = v; });
        changed(out, QStringLiteral("page height %1").arg(v), base, [&](ArchiveModel &m) { m.height = v; });
    }
    // These names are really that long and their lengths are stated truly, unlike the paper name
    // lengths above. The last one is not valid UTF-8.
    for (const QByteArray &name : {QByteArray(65536, 'N'), QByteArray(65537, 'N'), QByteArray("\xff\xc3\x28")}) {
        changed(out, QStringLiteral("paper name of %1 bytes").arg(name.size()), base,
                [&](ArchiveModel &m) { m.paperName = name; });
        changed(out, QStringLiteral("document name of %1 bytes").arg(name.size()), base,
                [&](ArchiveModel &m) { m.documentName = name; });
    }
    changed(out, QStringLiteral("no pages"), base, [](ArchiveModel &m) {
        m.pages.clear();
        // The outline goes as well, so that no entry points at a page that is gone and the lack of
        // pages is the only change.
        m.outline.clear();
    });
    // Body() leaves the outline out for 0 and 1 and writes it for 3 and 65535, so each file's
    // layout follows from the version it states.
    for (const quint16 v : {quint16(0), quint16(1), quint16(3), quint16(0xffff)})
        changed(out, QStringLiteral("version %1").arg(v), base, [&](ArchiveModel &m) { m.version = v; });
    QByteArray oldWithOutline = base.Body(); // format 1 stated, the outline still there
    // The version sits right behind the 8 bytes of magic. Patching the finished body gets round
    // the test in Body() that would have dropped the outline.
    patch<quint16>(oldWithOutline, 8, 1);
    out.append({QStringLiteral("version 1 with an outline"), ArchiveModel::Signed(oldWithOutline)});
    for (const quint16 v : {quint16(1), quint16(2), quint16(0x8000), quint16(0xffff)})
        changed(out, QStringLiteral("flags %1").arg(v), base, [&](ArchiveModel &m) { m.flags = v; });
}

void swaps(const ArchiveModel &base, QList<Mutant> &out)
{
    using Entries = QList<ArchiveModel::Entry>;
    // Each change works on the directory's entries alone: the blocks stay whole and where they
    // were, only their roles are exchanged. Swapping elements 0 and 1 needs two pages and two
    // pictures.
    const QList<std::pair<QString, std::function<void(Entries &, Entries &)>>> changes = {
        {QStringLiteral("pages 1 and 2 swapped"), [](Entries &p, Entries &) { p.swapItemsAt(0, 1); }},
        {QStringLiteral("pages in reverse"), [](Entries &p, Entries &) { std::reverse(p.begin(), p.end()); }},
        {QStringLiteral("every page is page 1's block"),
         [](Entries &p, Entries &) {
             // Copied first, because fill() overwrites the element it is taken from.
             const ArchiveModel::Entry first = p[0];
             p.fill(first);
         }},
        {QStringLiteral("page 1 is picture 0's block"), [](Entries &p, Entries &q) { p[0] = q[0]; }},
        {QStringLiteral("picture 0 is page 1's block"), [](Entries &p, Entries &q) { q[0] = p[0]; }},
        {QStringLiteral("pictures swapped"), [](Entries &, Entries &q) { q.swapItemsAt(0, 1); }},
        {QStringLiteral("pages and pictures swapped"), [](Entries &p, Entries &q) {
             // The page entries are saved before p is overwritten. With 3 pages and 2 pictures, p
             // ends up with the 2 picture entries and q with the first 2 page entries, and the
             // directory then states 2 of each.
             const Entries pages = p;
             p = q;
             q = pages.mid(0, q.size());
         }}};
    for (const auto &[name, change] : changes)
        changed(out, name, base, [&](ArchiveModel &m) { m.restate = change; });
    // A reader then takes a block's inflated length, stored big-endian, as a little-endian name
    // length: a record of 500 bytes begins 00 00 01 f4, which reads as about 4 billion.
    changed(out, QStringLiteral("directory is page 1's block"), base,
            [](ArchiveModel &m) { m.statedDirectoryOffset = quint64(m.BlockStarts().first()); });
}

void itemFields(const ArchiveModel &base, QList<Mutant> &out)
{
    using Item = PageRecordModel::Item;
    // Pointers to members let one loop set each of the five numbers, 55 mutants for a kind with
    // the 11 extreme values.
    const QList<std::pair<const char *, qint32 Item::*>> ints = {
        {"x", &Item::x}, {"y", &Item::y}, {"width", &Item::width}, {"height", &Item::height}, {"value", &Item::value}};
    for (quint8 kind = 0; kind <= 3; ++kind) {
        const auto [p, i] = firstOfKind(base, kind);
        // Wraps a change to one item into a whole archive: f gets the item, withPage() encodes its
        // page again, and append() writes and signs the file.
        const auto change = [&](const QString &what, auto f) {
            append(out, QStringLiteral("item of kind %1: %2").arg(kind).arg(what),
                   withPage(base, p, [&](PageRecordModel &page) { f(page.items[i]); }));
        };
        for (const auto &[field, member] : ints)
            for (const qint32 v : ExtremeInts)
                change(QStringLiteral("%1 %2").arg(field).arg(v), [&](Item &item) { item.*member = v; });
        for (const quint8 v : {0, 1, 2, 3, 4, 7, 11, 255})
            change(QStringLiteral("align %1").arg(v), [&](Item &item) { item.align = v; });
        // 0xffff is beyond any font table, as a 16-bit count allows indices up to 65534 at most.
        for (const quint16 v : {0, 1, 2, 3, 0xffff})
            change(QStringLiteral("font %1").arg(v), [&](Item &item) { item.font = v; });
        // One of these is the item's own kind and leaves the archive as it was, so a mutant is not
        // bound to be invalid. The other values up to 3 have the same fields read as another kind.
        for (const quint8 v : {0, 1, 2, 3, 4, 255})
            change(QStringLiteral("kind %1").arg(v), [&](Item &item) { item.kind = v; });
        for (const quint8 v : {0, 1, 2, 255})
            change(QStringLiteral("human-readable flag %1").arg(v), [&](Item &item) { item.humanReadable = v; });
        for (const quint32 v : {0u, 0x00ffffffu, U32Max})
            change(QStringLiteral("colour %1").arg(v), [&](Item &item) { item.color = v; });
        // The stated length matches the text here, so it is the content or its size that is tried,
        // with 65536 and 65537 one byte apart.
        for (const QByteArray &text :
             {QByteArray(), QByteArray("xf51"), QByteArray("X*F"), QByteArray("XF\xc3\x87"), QByteArray("\xff\xfe"),
              QByteArray(2000, 'A'), QByteArray(60000, 'A'), QByteArray(65536, 'A'), QByteArray(65537, 'A')})
            change(QStringLiteral("text of %1 bytes").arg(text.size()), [&](Item &item) { item.text = text; });
    }
}

void pageFields(const ArchiveModel &base, QList<Mutant> &out)
{
    for (int p = 0; p < base.pages.size(); ++p) {
        const auto change = [&](const QString &what, auto f) {
            append(out, QStringLiteral("page %1: %2").arg(p + 1).arg(what), withPage(base, p, f));
        };
        // The lists are still written in full. An item count of 0, for example, makes a reader
        // take the first item's opening bytes as the picture count.
        for (const quint32 v : HugeCounts) {
            change(QStringLiteral("item count %1").arg(v), [&](PageRecordModel &page) { page.statedItemCount = v; });
            change(QStringLiteral("picture count %1").arg(v),
                   [&](PageRecordModel &page) { page.statedPictureCount = v; });
        }
        // One byte over 64 KiB, 300 MiB, and the largest value; the text itself keeps its true
        // size.
        for (const quint32 v : {quint32(65537), quint32(300) << 20, U32Max})
            change(QStringLiteral("first text length %1").arg(v),
                   [&](PageRecordModel &page) { page.statedTextLength = v; });
        // The page's own number is p + 1, so p + 2 claims to be the page after it: page 1 says 2.
        for (const qint32 v : {IntMin, -1, 0, p + 2, IntMax})
            change(QStringLiteral("numbered %1").arg(v), [&](PageRecordModel &page) { page.number = v; });
        // No pictures for the image items to refer to, one listed twice, two in the other order,
        // and indices that run past the end in an archive of two pictures.
        for (const QList<quint32> &pictures : QList<QList<quint32>>{{}, {0, 0}, {1, 0}, {2}, {U32Max}})
            change(QStringLiteral("pictures %1").arg(pictures.size()),
                   [&](PageRecordModel &page) { page.pictures = pictures; });
    }
    // the item list at its bound and past it, and texts at theirs, all in one page
    for (const int count : {100000, 100001}) {
        append(out, QStringLiteral("page 3 with %1 fills").arg(count), withPage(base, 2, [&](PageRecordModel &page) {
                   // Such a fill takes 29 + 4 = 33 bytes, so 100000 of them make about 3.3 MB.
                   // That is well under the 16 MiB page bound in bombs(), which leaves the item
                   // count as the thing tried.
                   const PageRecordModel::Item fill{1, 0, 0, 0xff000000, 1000, 1000, 500, 500, 0, 0, {}};
                   page.items = QList<PageRecordModel::Item>(count, fill);
               }));
    }
    append(out, QStringLiteral("page 3 with 16 texts of 64 KiB"), withPage(base, 2, [](PageRecordModel &page) {
               // The page's first item serves as the pattern. Sixteen texts of 65536 bytes come to
               // 1 MiB, so each text is large while the record stays far below the page bound.
               PageRecordModel::Item text = page.items.first();
               text.text = QByteArray(65536, 'W');
               page.items = QList<PageRecordModel::Item>(16, text);
           }));
}

void fonts(const ArchiveModel &base, QList<Mutant> &out)
{
    for (int f = 0; f < 2; ++f)
        for (const QByteArray &description : FontDescriptions)
            changed(out, QStringLiteral("font %1 \"%2\"").arg(f).arg(QString::fromUtf8(description.left(40))), base,
                    [&](ArchiveModel &m) { m.fonts[f] = description; });
}

void pictures(const ArchiveModel &base, QList<Mutant> &out)
{
    for (int p = 0; p < base.pictures.size(); ++p) {
        // at is a place in the inflated record: width 0, height 4, format 8, dots per metre 12,
        // colour count 20. These fields are 4 bytes wide and patch() writes as many bytes as v
        // has, so v must be a 32-bit type.
        const auto field = [&](const QString &what, qsizetype at, auto v) {
            changed(out, QStringLiteral("picture %1 %2").arg(p).arg(what), base,
                    [&](ArchiveModel &m) { patch(m.pictures[p], at, v); });
        };
        // The rows are not resized, so the stated size no longer agrees with the pixels that
        // follow.
        for (const qint32 v : {IntMin, -1, 0, 1, 4097, 65536, IntMax}) {
            field(QStringLiteral("width %1").arg(v), 0, v);
            field(QStringLiteral("height %1").arg(v), 4, v);
        }
        // NImageFormats is one past QImage's last format, whatever Qt the tests are built with.
        for (const quint32 v : {0u, 1u, 3u, 5u, 24u, quint32(QImage::NImageFormats), U32Max})
            field(QStringLiteral("format %1").arg(v), 8, v);
        for (const qint32 v : {IntMin, 0, IntMax})
            field(QStringLiteral("dots per metre %1").arg(v), 12, v);
        for (const quint32 v : {0u, 256u, 257u, U32Max})
            field(QStringLiteral("colour count %1").arg(v), 20, v);
    }
}

// A zlib stream of n zero bytes, made once: the bombs' payload.
const QByteArray &zeros(qsizetype n)
{
    // Kept between calls, since compressing 16 MiB again for each list would cost time. The result
    // refers into this table, and adding another size may move its entries, so use or copy it
    // before the next call.
    static QHash<qsizetype, QByteArray> made;
    if (!made.contains(n))
        made.insert(n, ArchiveModel::Block(QByteArray(n, '\0')));
    return made[n];
}

QByteArray stating(QByteArray block, quint32 stated)
{
    // Overwrites the inflated length at the front and leaves the stream alone: zeros(4096) begins
    // 00 00 10 00 and stating 100 makes that 00 00 00 64. The block is a copy, so the one kept by
    // zeros() is not changed, and it must have at least 4 bytes.
    qToBigEndian(stated, block.data());
    return block;
}

void bombs(const ArchiveModel &base, QList<Mutant> &out)
{
    constexpr quint32 PageBound = 16 << 20;
    // 4096 × 4096 pixels of 4 bytes are exactly 64 MiB; the 2048 more leave room for the fields
    // and a table of 256 colours, 1052 bytes together.
    constexpr quint32 PictureBound = (64 << 20) + 2048;
    // Holds a single zero byte, so that there is a real stream behind the false sizes stated
    // below.
    const QByteArray empty = ArchiveModel::Block(QByteArray(1, '\0'));
    const auto storedPage = [&](const QString &name, const QByteArray &block) {
        // Body() writes a stored block as it stands in place of the compressed record, and the
        // directory entry gets that block's length.
        changed(out, name, base, [&](ArchiveModel &m) { m.storedPages.insert(0, block); });
    };
    const auto storedPicture = [&](const QString &name, const QByteArray &block) {
        changed(out, name, base, [&](ArchiveModel &m) { m.storedPictures.insert(0, block); });
    };
    storedPage(QStringLiteral("page 1 states 300 MB"), stating(empty, 300u << 20));
    storedPage(QStringLiteral("page 1 states one byte past its bound"), stating(empty, PageBound + 1));
    // This one states its true size. Read as a page record it has number 0, no items and no
    // pictures after 12 bytes, and all the rest is left over.
    storedPage(QStringLiteral("page 1 is 16 MiB of zeros"), zeros(PageBound));
    storedPage(QStringLiteral("page 1 inflates past what it states"), stating(zeros(4096), 100));
    storedPage(QStringLiteral("page 1 inflates short of what it states"),
               stating(ArchiveModel::Block(base.pages[0]), quint32(base.pages[0].size() + 10)));
    // The entry's length counts the four extra bytes, so they belong to the block but not to its
    // stream.
    storedPage(QStringLiteral("page 1 has bytes after its stream"), ArchiveModel::Block(base.pages[0]) + "tail");
    storedPage(QStringLiteral("page 1 states 0 bytes"), stating(ArchiveModel::Block(base.pages[0]), 0));
    storedPicture(QStringLiteral("picture 0 states one byte past its bound"), stating(empty, PictureBound + 1));
    storedPicture(QStringLiteral("picture 0 states 4 GB"), stating(empty, U32Max));
    // the largest picture a page holds (4096 × 4096 at 32 bits), and one row more
    for (const qint32 height : {4096, 4097}) {
        ArchiveModel m = base;
        QByteArray record;
        // Six values of 4 bytes make up the 24 bytes of fields. The last is a colour count of 0,
        // so the length of the rows comes directly after.
        for (const qint32 v : {4096, height, qint32(QImage::Format_ARGB32), 0, 0, 0})
            put(record, v);
        // A row is 16384 bytes. With 4096 rows the record has 67108892 bytes and fits
        // PictureBound, 67110912; one row more makes 67125276 and passes it.
        const QByteArray rows(qsizetype(4096) * 4 * height, '\0');
        put(record, quint32(rows.size()));
        record.append(rows);
        m.pictures[0] = record;
        append(out, QStringLiteral("picture 0 of 4096 × %1 pixels").arg(height), m);
    }
}

// A mix of one to three changes, drawn from rng.
Mutant randomMix(const ArchiveModel &base, std::mt19937_64 &rng)
{
    // Gives 0 to n - 1, so n must be at least 1 and the lists drawn from must not be empty. The
    // standard leaves the distribution's method open, so another standard library may give other
    // mutants for the same seed.
    const auto pick = [&](qint64 n) { return qint64(std::uniform_int_distribution<qint64>(0, n - 1)(rng)); };
    ArchiveModel m = base;
    QStringList done;
    QList<std::pair<qint64, char>> flips; // in the file's bytes, after the rest
    qint64 cut = -1;
    for (qint64 changes = 1 + pick(3); changes > 0; --changes) {
        // The draw runs from 0 to 6, and 6 falls to the default, the cut.
        switch (pick(7)) {
        case 0: {
            const int p = int(pick(m.pages.size()));
            const qint64 i = pick(m.pages[p].size());
            // From 1 to 255 and not 0, so that the byte really changes.
            const char x = char(1 + pick(255));
            m.pages[p][i] = char(m.pages[p][i] ^ x);
            done << QStringLiteral("page %1 byte %2 ^ %3").arg(p + 1).arg(i).arg(int(uchar(x)));
            break;
        }
        case 1: {
            const int p = int(pick(m.pictures.size()));
            // Keeps to the first 64 bytes, where the fields are, as flips among the many pixels
            // would say little.
            const qint64 i = pick(qMin<qint64>(m.pictures[p].size(), 64));
            const char x = char(1 + pick(255));
            m.pictures[p][i] = char(m.pictures[p][i] ^ x);
            done << QStringLiteral("picture %1 byte %2 ^ %3").arg(p).arg(i).arg(int(uchar(x)));
            break;
        }
        case 2: {
            const int p = int(pick(m.pages.size()));
            PageRecordModel page = PageRecordModel::Parse(m.pages[p]);
            if (page.items.isEmpty())
                break;
            PageRecordModel::Item &item = page.items[pick(page.items.size())];
            qint32 *fields[] = {&item.x, &item.y, &item.width, &item.height, &item.value};
            // Half the time an extreme value, otherwise the low 32 bits of a fresh number.
            const qint32 v = pick(2) ? ExtremeInts[pick(ExtremeInts.size())] : qint32(rng());
            *fields[pick(5)] = v;
            m.pages[p] = page.Bytes();
            done << QStringLiteral("page %1 item field %2").arg(p + 1).arg(v);
            break;
        }
        case 3: {
            const int f = int(pick(m.fonts.size()));
            m.fonts[f] = pick(2)
                             ? FontDescriptions[pick(FontDescriptions.size())]
                             : "Arial," + QByteArray::number(std::ldexp(double(pick(2000)) / 997, int(pick(80)) - 40));
            done << QStringLiteral("font %1 \"%2\"").arg(f).arg(QString::fromUtf8(m.fonts[f].left(40)));
            break;
        }
        case 4: {
            // a and b are drawn now and held by value, because Body() calls this long after the
            // case is over. b runs through the pages and then the pictures: with 3 pages and 2
            // pictures, 4 means pictures[1]. A second draw of this case replaces the first.
            m.restate = [a = pick(m.pages.size()), b = pick(m.pages.size() + m.pictures.size())](
                            QList<ArchiveModel::Entry> &pages, QList<ArchiveModel::Entry> &pictures) {
                pages[a] = b < pages.size() ? pages[b] : pictures[b - pages.size()];
            };
            done << QStringLiteral("a block entry replaced");
            break;
        }
        case 5: {
            // The file's size isn't known until it is encoded, so the place is drawn from 64 KiB
            // and skipped below if the body turns out shorter.
            const qint64 i = pick(1 << 16);
            flips.append({i, char(1 + pick(255))});
            done << QStringLiteral("file byte %1 flipped").arg(i);
            break;
        }
        default:
            cut = pick(1 << 16);
            done << QStringLiteral("cut at %1").arg(cut);
        }
    }
    // Encoding comes after the model's changes, then the flips, then the cut, and the checksum
    // last, so that it matches the bytes as they finally are.
    QByteArray body = m.Body();
    for (const auto &[at, x] : flips)
        if (at < body.size())
            body[at] = char(body[at] ^ x);
    if (cut >= 0 && cut < body.size())
        body.truncate(cut);
    return {QStringLiteral("random: ") + done.join(QStringLiteral(", ")), ArchiveModel::Signed(body)};
}

} // namespace

QList<Mutant> Generate(const QByteArray &archive, quint64 seed, int random)
{
    // Throws std::runtime_error if the archive can't be parsed, before any mutant is made.
    const ArchiveModel base = ArchiveModel::Parse(archive);
    QList<Mutant> out;
    truncations(base, out);
    bodyFlips(base, out);
    recordFlips(base, out);
    directoryFields(base, out);
    swaps(base, out);
    itemFields(base, out);
    pageFields(base, out);
    fonts(base, out);
    pictures(base, out);
    bombs(base, out);
    for (int i = 0; i < random; ++i) {
        // Each mix has a generator of its own, seeded from both halves of the seed and its index.
        // Mix 7 is therefore the same in a run of 10 as in a run of 1000. The seed is split
        // because seed_seq works with 32-bit values.
        std::seed_seq s{quint32(seed), quint32(seed >> 32), quint32(i)};
        std::mt19937_64 rng(s);
        out.append(randomMix(base, rng));
    }
    return out;
}

} // namespace ArchiveMutants
