#pragma once
// Report archives for the tests: a small run of pages made by hand (every kind of item, two fonts,
// two pictures, one of them placed twice on a page, and an outline of two levels), and a model of an
// archive's bytes read after the README's table, independently of the code that writes and reads
// them, so that a test can change one field of a record and write the file again, checksum and all.
#include "platform/report/PageSource.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class SamplePages : public PageSource {
public:
    SamplePages();
    std::shared_ptr<const Page> PageAt(int n) override;
    bool HasPage(int n) override { return n >= 1 && n <= m_pages.size(); }
    int KnownPages() const override { return int(m_pages.size()); }
    bool Complete() const override { return true; }
    int PageCount() override { return int(m_pages.size()); }
    const FontTable &Fonts() const override { return m_fonts; }
    QSize PageSize() const override { return {210000, 297000}; }
    const ReportOutline &KnownOutline() const override { return m_outline; }

private:
    QVector<std::shared_ptr<const Page>> m_pages;
    FontTable m_fonts;
    ReportOutline m_outline;
};

// An archive's parts as the file lays them out. Blocks keep their records inflated; Bytes() writes
// them compressed again, the directory after them and a fresh checksum. The stated* members make the
// directory or a block say other than the parts hold.
struct ArchiveModel {
    struct Outline {
        quint16 level;
        quint32 page;
        QByteArray title;
    };
    struct Entry {
        quint64 offset;
        quint32 length;
    };
    quint16 version = 0;
    quint16 flags = 0;
    QList<QByteArray> pages;    // page records
    QList<QByteArray> pictures; // picture records
    QByteArray paperName;
    QByteArray documentName;
    qint32 width = 0;
    qint32 height = 0;
    QList<QByteArray> fonts; // QFont::toString texts
    QList<Outline> outline;  // format 2 on

    QHash<int, QByteArray> storedPages; // a page's block as stored, instead of its record compressed
    QHash<int, QByteArray> storedPictures;
    std::optional<quint32> statedPageCount, statedPictureCount, statedOutlineCount, statedPaperNameLength;
    std::optional<quint16> statedFontCount;
    std::optional<quint64> statedDirectoryOffset;
    std::function<void(QList<Entry> &pages, QList<Entry> &pictures)> restate; // the blocks' entries

    // Throws std::runtime_error when the bytes are no archive this model reads.
    static ArchiveModel Parse(const QByteArray &file);
    QByteArray Bytes() const;
    // The bytes before the checksum, and those completed with their checksum.
    QByteArray Body() const;
    static QByteArray Signed(const QByteArray &body);
    // Where each block starts in Body(), page blocks first, and where the directory does.
    QList<qint64> BlockStarts() const;
    qint64 DirectoryStart() const;
    // A block as qCompress stores it: the inflated length (u32 big-endian), then the zlib stream.
    static QByteArray Block(const QByteArray &record);
};

// A page record's fields, to change one and encode it again.
struct PageRecordModel {
    struct Item {
        quint8 kind, align;
        quint16 font;
        quint32 color;
        qint32 x, y, width, height, value;
        quint8 humanReadable;
        QByteArray text;
    };
    qint32 number = 0;
    QList<Item> items;
    QList<quint32> pictures;
    std::optional<quint32> statedItemCount, statedPictureCount, statedTextLength; // the last: of the first item

    static PageRecordModel Parse(const QByteArray &record);
    QByteArray Bytes() const;
};

// An archive of the sample pages as the archive writer writes it, into fileName.
void WriteSampleArchive(const QString &fileName);
