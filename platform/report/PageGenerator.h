#pragma once
// One run of a report. Pages are laid out on demand, in order; where each page starts is kept (a few
// integers a page) and the display lists of recent pages are cached, so that showing page 1 lays out
// one page and memory stays flat however many pages the report has. A page that left the cache is
// laid out again from its start (its before-print events run again).
#include "platform/report/PageSource.h"
#include "platform/report/ReportOutline.h"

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
    void RaiseNewErrors() override;

    // The run's outline, every page laid out: a node where each group starts (level = the group's
    // depth, 0 outermost) and under the innermost group a node for each page it covers (level =
    // the number of groups; without groups every page is a node of level 0).
    ReportOutline Outline();
    // The outline of the pages laid out so far (the preview fills its pane while pages come in).
    const ReportOutline &KnownOutline() const override { return m_outline; }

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
    bool startsWithGroupHeader(const Cursor &cur);
    std::vector<Step> stepsAt(int row);
    bool sameGroup(int row, int group);
    bool hasRow(int row);
    // right: the right edge of the column the band prints in (0: of the printable area)
    int printBand(const TppBand &band, int row, int x, int y, int right = 0);
    struct Body;
    // A group's header or footer band at the body's foot; false, printing nothing, when it does not
    // fit below what the page holds already.
    bool placeGroupBand(Body &body, const Step &step, int row);
    // A line of details across the columns from row, up to the next group break: the rows printed,
    // 0 when the line does not fit below what the page holds already.
    int placeDetailLine(Body &body, int row);

    TppReport &m_report;
    QDateTime m_printed;
    QSize m_pageSize;
    FontTable m_fonts;
    QVector<QImage> m_recentImages;
    QStringList m_errors;
    qsizetype m_reportedErrors = 0;
    std::vector<Cursor> m_starts; // m_starts[i]: where page i + 1 starts
    bool m_complete = false;
    ReportOutline m_outline;                        // of the pages laid out at least once
    bool m_groupOpen = false;                       // the outline has a group node that later pages may continue
    std::list<std::shared_ptr<const Page>> m_cache; // most recent first
    Page *m_page = nullptr;                         // the page being laid out
};
