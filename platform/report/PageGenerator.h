#pragma once
// One run of a report. Pages are laid out on demand, in order; where each page starts is kept (a few
// integers a page) and the display lists of recent pages are cached, so that showing page 1 lays out
// one page and memory stays flat however many pages the report has. A page that left the cache is
// laid out again from its start (its before-print events run again).
#include "platform/report/PageSource.h"

#include <QDateTime>
#include <QStringList>
#include <list>
#include <memory>
#include <vector>

class TppReport;
class TppBand;

class PageGenerator : public PageSource {
public:
    explicit PageGenerator(TppReport &report);

    // Page n (1-based); throws when the report has fewer pages. Failures of the data or the
    // elements (a character Code 39 cannot encode) are thrown from here.
    std::shared_ptr<const Page> PageAt(int n) override;
    bool HasPage(int n) override; // lays out up to n when needed
    int KnownPages() const override { return int(m_starts.size()); }
    bool Complete() const override { return m_complete; }
    int PageCount() override; // lays out every page
    const FontTable &Fonts() const override { return m_fonts; }
    QSize PageSize() const override { return m_pageSize; }

    // What this run could not print (a code Code 39 cannot carry), one message each, in the order
    // the pages met them; the rest of the report prints.
    const QStringList &Errors() const { return m_errors; }
    // Raises the messages found since the last call, together: each is reported once a run however
    // often its page is laid out again.
    void RaiseNewErrors();

private:
    // Where a page starts: a row and a step among the bands that row prints.
    struct Cursor {
        int row = 0;
        int step = 0;
    };
    enum class StepKind { GroupFooter, PageBreak, GroupHeader, Detail };
    struct Step {
        StepKind kind;
        int group;
    };

    std::shared_ptr<const Page> layout(int n);
    std::vector<Step> stepsAt(int row);
    bool sameGroup(int row, int group);
    bool hasRow(int row);
    int printBand(const TppBand &band, int row, int x, int y);

    TppReport &m_report;
    QDateTime m_printed;
    QSize m_pageSize;
    FontTable m_fonts;
    QVector<QImage> m_recentImages;
    QStringList m_errors;
    qsizetype m_reportedErrors = 0;
    std::vector<Cursor> m_starts; // m_starts[i]: where page i + 1 starts
    bool m_complete = false;
    std::list<std::shared_ptr<const Page>> m_cache; // most recent first
    Page *m_page = nullptr;                         // the page being laid out
};
