#include "platform/report/PageGenerator.h"

#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "platform/report/PrintContext.h"
#include "platform/report/TppBDEPipeline.h"
#include "platform/report/TppReport.h"

#include <QCoreApplication>
#include <algorithm>

namespace {
// The messages below in the session's language: the catalogue's context PageGenerator.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(PageGenerator)
};

constexpr size_t CachedPages = 24;

OutlineEntry pageEntry(int level, int page) { return {Words::tr("Página %1").arg(page), level, page}; }
} // namespace

PageGenerator::PageGenerator(TppReport &report)
    : m_report(report), m_printed(Clock::Now()), m_pageSize(report.PrinterSetup.PageSize())
{
    if (m_report.DataPipeline)
        m_report.DataPipeline->Open();
    if (m_report.BeforePrint)
        m_report.BeforePrint();
    m_starts.push_back({});
}

bool PageGenerator::hasRow(int row)
{
    // Without a pipeline the report prints its detail once.
    return m_report.DataPipeline ? m_report.DataPipeline->HasRow(row) : row == 0;
}

bool PageGenerator::sameGroup(int row, int group)
{
    const QString &field = m_report.Group(group).BreakName;
    return m_report.DataPipeline->Value(row, field) == m_report.DataPipeline->Value(row - 1, field);
}

// The bands a row prints, in order: footers of the groups that end before it, a page break when a
// group that starts asks for a new page, headers of the groups that start, then the detail. Past the
// last row: the footers of every group.
std::vector<PageGenerator::Step> PageGenerator::stepsAt(int row)
{
    std::vector<Step> steps;
    const int groups = m_report.DataPipeline ? m_report.GroupCount() : 0;
    if (!hasRow(row)) {
        if (row > 0)
            for (int g = groups - 1; g >= 0; --g)
                steps.push_back({StepKind::GroupFooter, g});
        return steps;
    }
    int breakLevel = groups;
    if (row == 0) {
        breakLevel = 0;
    } else {
        for (int g = 0; g < groups; ++g)
            if (!sameGroup(row, g)) {
                breakLevel = g;
                break;
            }
    }
    if (row > 0) {
        for (int g = groups - 1; g >= breakLevel; --g)
            steps.push_back({StepKind::GroupFooter, g});
        for (int g = breakLevel; g < groups; ++g)
            if (m_report.Group(g).NewPage) {
                steps.push_back({StepKind::PageBreak, g});
                break;
            }
    }
    for (int g = breakLevel; g < groups; ++g)
        steps.push_back({StepKind::GroupHeader, g});
    steps.push_back({StepKind::Detail, 0});
    return steps;
}

bool PageGenerator::startsWithGroupHeader(const Cursor &cur)
{
    const std::vector<Step> steps = stepsAt(cur.row);
    return cur.step < int(steps.size()) && steps[size_t(cur.step)].kind == StepKind::GroupHeader;
}

int PageGenerator::printBand(const TppBand &band, int row, int x, int y, int right)
{
    if (m_report.DataPipeline)
        m_report.DataPipeline->SetCurrentRow(row);
    if (band.Visible && band.BeforePrint)
        band.BeforePrint();
    PrintContext ctx{m_report.DataPipeline, row,      m_page->number, m_printed, &m_fonts, m_page,
                     &m_recentImages,       &m_errors};
    ctx.right = right > 0 ? right : m_pageSize.width() - m_report.PrinterSetup.MarginRight;
    const int h = band.PrintHeight(ctx);
    band.Print(ctx, x, y);
    return h;
}

// What laying out one page's body carries from step to step.
struct PageGenerator::Body {
    int n;      // the page
    bool first; // laid out for the first time: the outline grows
    int groups; // of the report
    PrintContext measure;
    int y;             // where the next band goes
    int bottom;        // where the column footer starts
    int lastRow;       // the row of the last band printed
    bool empty = true; // nothing printed in the body yet: whatever comes goes on this page
    ReportOutline outline;
};

bool PageGenerator::placeGroupBand(Body &body, const Step &step, int row)
{
    const TppGroup &group = m_report.Group(step.group);
    const bool header = step.kind == StepKind::GroupHeader;
    const TppBand &band = header ? group.HeaderBand : group.FooterBand;
    body.measure.row = row;
    const int h = band.PrintHeight(body.measure);
    if (body.y + h > body.bottom && !body.empty)
        return false;
    printBand(band, row, m_report.PrinterSetup.MarginLeft, body.y);
    if (body.first && header) {
        const QString &field = group.OutlineField.isEmpty() ? group.BreakName : group.OutlineField;
        body.outline.append({PrintContext::Text(m_report.DataPipeline->Value(row, field)), step.group, body.n});
        if (step.group == body.groups - 1)
            body.outline.append(pageEntry(body.groups, body.n));
    }
    body.y += h;
    body.empty = body.empty && h == 0;
    body.lastRow = row;
    return true;
}

int PageGenerator::placeDetailLine(Body &body, int row)
{
    const int columns = qMax(1, m_report.Columns);
    int count = 0;
    int lineHeight = 0;
    while (count < columns) {
        const int r = row + count;
        if (count > 0 && (!hasRow(r) || stepsAt(r).size() != 1))
            break;
        body.measure.row = r;
        lineHeight = qMax(lineHeight, m_report.DetailBand.PrintHeight(body.measure));
        ++count;
    }
    if (body.y + lineHeight > body.bottom && !body.empty)
        return 0;
    for (int c = 0; c < count; ++c)
        printBand(m_report.DetailBand, row + c, m_report.ColumnLeft(c), body.y, m_report.ColumnLeft(c + 1));
    body.y += lineHeight;
    body.empty = body.empty && lineHeight == 0;
    body.lastRow = row + count - 1;
    return count;
}

std::shared_ptr<const Page> PageGenerator::layout(int n)
{
    auto page = std::make_shared<Page>();
    page->number = n;
    m_page = page.get();
    const TppPrinterSetup &setup = m_report.PrinterSetup;
    const int columns = qMax(1, m_report.Columns);
    Cursor cur = m_starts.at(size_t(n - 1));
    // The outline grows only while a page is laid out for the first time; laying it out again
    // (it left the cache) finds the same nodes.
    const bool first = !m_complete && size_t(n) == m_starts.size();
    const int groups = m_report.DataPipeline ? m_report.GroupCount() : 0;
    Body body{n,
              first,
              groups,
              {m_report.DataPipeline, cur.row, n, m_printed, &m_fonts, nullptr, nullptr},
              setup.MarginTop,
              0,
              cur.row,
              true,
              {}};
    // a page that does not open with a group's header goes on with the group open before it
    if (first && (groups == 0 || (m_groupOpen && !startsWithGroupHeader(cur))))
        body.outline.append(pageEntry(groups, n));

    body.y += printBand(m_report.HeaderBand, cur.row, setup.MarginLeft, body.y);
    const int columnHeaderHeight = m_report.ColumnHeaderBand.PrintHeight(body.measure);
    for (int c = 0; c < columns && columnHeaderHeight > 0; ++c)
        printBand(m_report.ColumnHeaderBand, cur.row, m_report.ColumnLeft(c), body.y, m_report.ColumnLeft(c + 1));
    body.y += columnHeaderHeight;
    const int footerTop = m_pageSize.height() - setup.MarginBottom - m_report.FooterBand.PrintHeight(body.measure);
    const int columnFooterHeight = m_report.ColumnFooterBand.PrintHeight(body.measure);
    body.bottom = footerTop - columnFooterHeight;

    // the body: the steps of each row in turn (group headers and footers, page breaks, detail lines)
    // until one does not fit or the rows end
    bool done = false;
    for (;;) {
        const std::vector<Step> steps = stepsAt(cur.row);
        if (cur.step >= int(steps.size())) {
            if (!hasRow(cur.row)) {
                done = true;
                break;
            }
            cur = {cur.row + 1, 0};
            continue;
        }
        const Step step = steps[size_t(cur.step)];
        if (step.kind == StepKind::PageBreak) {
            ++cur.step;
            if (!body.empty)
                break;
            continue;
        }
        if (step.kind != StepKind::Detail) {
            if (!placeGroupBand(body, step, step.kind == StepKind::GroupHeader ? cur.row : cur.row - 1))
                break;
            ++cur.step;
            continue;
        }
        const int printed = placeDetailLine(body, cur.row);
        if (printed == 0)
            break;
        cur = {cur.row + printed, 0};
    }

    const int columnFooterTop = m_report.ColumnFooterBand.AlignToBottom ? body.bottom : body.y;
    for (int c = 0; c < columns && columnFooterHeight > 0; ++c)
        printBand(m_report.ColumnFooterBand, body.lastRow, m_report.ColumnLeft(c), columnFooterTop,
                  m_report.ColumnLeft(c + 1));
    printBand(m_report.FooterBand, body.lastRow, setup.MarginLeft, footerTop);
    m_page = nullptr;

    if (first) {
        m_groupOpen = m_groupOpen || std::any_of(body.outline.cbegin(), body.outline.cend(),
                                                 [groups](const OutlineEntry &e) { return e.level < groups; });
        m_outline.append(body.outline);
    }
    if (size_t(n) == m_starts.size()) {
        if (done)
            m_complete = true;
        else
            m_starts.push_back(cur);
    }
    m_cache.push_front(page);
    if (m_cache.size() > CachedPages)
        m_cache.pop_back();
    return page;
}

void PageGenerator::RaiseNewErrors()
{
    if (m_reportedErrors == m_errors.size())
        return;
    const QStringList found = m_errors.mid(m_reportedErrors);
    m_reportedErrors = m_errors.size();
    throw Exception(found.join(QLatin1Char('\n')));
}

bool PageGenerator::HasPage(int n)
{
    if (n < 1)
        return false;
    // a page whose start is known exists: laying out the last known page finds the next one
    while (!m_complete && int(m_starts.size()) < n)
        layout(int(m_starts.size()));
    return n <= int(m_starts.size());
}

int PageGenerator::PageCount()
{
    while (!m_complete)
        layout(int(m_starts.size()));
    return int(m_starts.size());
}

ReportOutline PageGenerator::Outline()
{
    PageCount();
    return m_outline;
}

std::shared_ptr<const Page> PageGenerator::PageAt(int n)
{
    if (!HasPage(n))
        throw Exception(Words::tr("The report has no page %1").arg(n));
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
        if ((*it)->number == n) {
            auto page = *it;
            m_cache.splice(m_cache.begin(), m_cache, it);
            return page;
        }
    return layout(n);
}
