#pragma once
// Report archives (.raf): the laid-out pages of a run kept in a file, to show or print the same sheet
// again later without the data it came from. The file holds the display lists as the run made them,
// so an archived page is drawn exactly as the original was, and the run's outline. The format is
// versioned and checked: a damaged, foreign or newer file is refused with an Exception that says
// which, and every record keeps the bounds of ArchiveRecords. Layout of the file: README, "Report
// archives".
#include "platform/report/PageSource.h"

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QString>
#include <QVector>
#include <memory>

class TppReport;

namespace ReportArchive {

// 2 adds the outline; files of format 1 still read, without one.
constexpr quint16 FormatVersion = 2;
// The file name the print dialog offers, and the extension that marks an archive.
inline constexpr char DefaultFileName[] = "ReportArchive.raf";
inline constexpr char Suffix[] = "raf";

// Writes every page of a run (laying out what is not yet) and its outline to fileName. The file is
// written aside and put in place only when complete; a run that passes the records' bounds is
// refused, and no file is written.
void Write(PageSource &pages, const QString &paperName, const QString &documentName, const QString &fileName);
// A fresh run of the report to fileName.
void Write(TppReport &report, const QString &fileName);

} // namespace ReportArchive

// An archive opened for reading. The file is read and checked whole at opening (it is compact: each
// page a compressed block); a page is decoded, and checked, when it is asked for. Recent pages and
// pictures are kept within a memory budget.
class ArchivedReport : public PageSource {
public:
    // Throws Exception when the file cannot be read, is no archive, is damaged or is of a newer format.
    explicit ArchivedReport(const QString &fileName);

    std::shared_ptr<const Page> PageAt(int n) override;
    bool HasPage(int n) override { return n >= 1 && n <= m_pages.size(); }
    int KnownPages() const override { return int(m_pages.size()); }
    bool Complete() const override { return true; }
    int PageCount() override { return int(m_pages.size()); }
    const FontTable &Fonts() const override { return m_fonts; }
    QSize PageSize() const override { return m_pageSize; }
    const ReportOutline &KnownOutline() const override { return m_outline; }

    QString FileName() const { return m_fileName; }
    QString PaperName() const { return m_paperName; }
    QString DocumentName() const { return m_documentName; }

private:
    struct Block {
        qint64 offset;
        qint64 length;
    };
    [[noreturn]] void damaged(const QString &why) const;
    QByteArrayView bytes(const Block &block) const;
    QImage picture(int index);

    QString m_fileName;
    QByteArray m_data;
    QString m_paperName;
    QString m_documentName;
    QSize m_pageSize;
    FontTable m_fonts;
    ReportOutline m_outline;
    QVector<Block> m_pictures;
    QVector<Block> m_pages;
    QCache<int, QImage> m_decodedPictures;                  // by index; cost: bytes
    QCache<int, std::shared_ptr<const Page>> m_recentPages; // by number; cost: bytes
};
