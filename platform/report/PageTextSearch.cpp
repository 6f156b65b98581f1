/*
 * Finds a pattern in the texts a page shows and lets the user step through the matches while pages
 * are still being searched. SearchNextPage appends one page's matches to m_matches; Go records a
 * move, which answer() settles at once or leaves for a later SearchNextPage to settle. Matches are
 * only ever appended, so m_current and m_wrapStart stay valid as the list grows.
 */
#include "platform/report/PageTextSearch.h"

#include "platform/report/PageGeometry.h"
#include "platform/report/TextMetrics.h"

#include <algorithm>

namespace PageText {

const QString *Shown(const PageItem &item)
{
    if (item.kind == PageItem::Kind::Text || (item.kind == PageItem::Kind::BarCode && item.humanReadable))
        return &item.text;
    return nullptr;
}

QVector<TextMatch> Find(const Page &page, const TextPattern &pattern)
{
    QVector<TextMatch> found;
    for (qsizetype i = 0; i < page.items.size(); ++i)
        if (const QString *text = Shown(page.items[i]))
            for (const TextSpan &span : pattern.Find(*text))
                found.append({page.number, int(i), span});
    return found;
}

QRect Box(const Page &page, const FontTable &fonts, const TextMatch &match)
{
    const PageItem &item = page.items.at(match.item);
    const QFont &font = fonts.At(item.font);
    // a code's text is a line of its own under the bars
    const PageItem line = item.kind == PageItem::Kind::BarCode ? PageGeometry::PlaceBarCode(item, font).text : item;
    const PageGeometry::TextPlacement at = PageGeometry::PlaceText(line, font);
    // Both edges are measured from the start of the line, so the box is the difference of two
    // prefix widths and at least 1 µm wide.
    const double left = at.x + TextMetrics::Width(font, line.text.left(match.span.start));
    const double right = at.x + TextMetrics::Width(font, line.text.left(match.span.start + match.span.length));
    QRect box(qRound(left), line.box.top(), qMax(1, qRound(right - left)), TextMetrics::LineHeight(font));
    // what the painters clip away is not shown as found either
    return at.clip ? box.intersected(line.box) : box;
}

} // namespace PageText

PageTextSearch::PageTextSearch(std::shared_ptr<PageSource> run, TextPattern pattern, int from)
    : m_run(std::move(run)), m_pattern(std::move(pattern))
{
    m_from = m_run->HasPage(from) ? from : 1;
    m_next = m_from;
    // An empty pattern or a run without pages is complete from the start, so no page is ever
    // requested.
    m_complete = m_pattern.IsEmpty() || !m_run->HasPage(m_next);
}

bool PageTextSearch::SearchNextPage()
{
    if (m_complete)
        return false;
    const std::shared_ptr<const Page> page = m_run->PageAt(m_next);
    for (const TextMatch &m : PageText::Find(*page, m_pattern))
        m_matches.push_back(m);
    ++m_next;
    // the run knows whether a page follows the one just searched without laying anything out
    if (!m_wrapped && !m_run->HasPage(m_next)) {
        m_wrapped = true;
        m_wrapStart = qsizetype(m_matches.size());
        m_next = 1;
    }
    // Of five pages searched from 3, the walk is 3, 4, 5, 1, 2 and ends when m_next is 3 again;
    // from page 1 it ends at the wrap itself.
    m_complete = m_wrapped && m_next >= m_from;
    return m_waiting && answer();
}

bool PageTextSearch::Go(Move move)
{
    // A new move replaces one still waiting.
    m_waiting = move;
    return answer();
}

bool PageTextSearch::answer()
{
    const qsizetype n = qsizetype(m_matches.size());
    std::optional<qsizetype> to;
    if (*m_waiting == Move::Next) {
        if (m_current + 1 < n)
            to = m_current + 1;
        else if (m_complete && n > 0)
            to = 0;
    } else {
        // Going back from the first match, or from none (-1), needs the last match, which is known
        // only once the search is complete.
        if (m_current > 0)
            to = m_current - 1;
        else if (m_complete && n > 0)
            to = n - 1;
    }
    if (!to) {
        if (m_complete)
            m_waiting.reset();
        return false;
    }
    m_waiting.reset();
    m_current = *to;
    return true;
}

int PageTextSearch::CurrentOrdinal() const
{
    if (m_current < 0)
        return 0;
    if (m_wrapStart < 0)
        return int(m_current + 1);
    // the pages before the starting one come first in page order
    const qsizetype before = qsizetype(m_matches.size()) - m_wrapStart;
    // With a search from page 3 and matches on pages 3, 5, 1, m_wrapStart is 2 and before is 1:
    // index 0 gives 2, index 2 gives 1.
    return int(m_current >= m_wrapStart ? m_current - m_wrapStart + 1 : m_current + before + 1);
}

std::optional<TextMatch> PageTextSearch::Current() const
{
    if (m_current < 0)
        return std::nullopt;
    return m_matches[size_t(m_current)];
}

QVector<TextMatch> PageTextSearch::On(int page) const
{
    // the matches lie in the walk's order: a page's are together
    const auto key = walkKey(page);
    // Plain page numbers are not sorted here: from page 3, page 1 has the key (true, 1), which
    // follows (false, 5). A page without matches gives an empty range.
    const auto first = std::partition_point(m_matches.cbegin(), m_matches.cend(),
                                            [&](const TextMatch &m) { return walkKey(m.page) < key; });
    const auto last = std::partition_point(first, m_matches.cend(), [&](const TextMatch &m) { return m.page == page; });
    return QVector<TextMatch>(first, last);
}
