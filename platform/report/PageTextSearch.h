#pragma once
// Finding a text on a run's pages as they show it: every line of text (headers and footers
// included) and the human-readable text under each bar code. A search walks the pages one at a time,
// from the page the user is on to the last and then from the first back to it, so the first match
// after that page is found as soon as its page is laid out, and no page after it is laid out first;
// the caller spreads the rest over idle time. It keeps the matches only, never the pages, so its
// memory does not grow with the report, and it lays out no page that the run still holds.
#include "platform/report/PageSource.h"
#include "platform/report/TextPattern.h"

#include <optional>
#include <vector>

struct TextMatch {
    int page = 0; // 1-based
    int item = 0; // index into the page's display list
    TextSpan span;
    friend bool operator==(const TextMatch &, const TextMatch &) = default;
};

namespace PageText {

// The text an item shows on the page: a line's text, a code's human-readable text; null otherwise.
const QString *Shown(const PageItem &item);
// The matches on a page, in the order of its display list (the order its bands print).
QVector<TextMatch> Find(const Page &page, const TextPattern &pattern);
// The part of the page a match's characters cover (µm), placed as the painters place the text.
QRect Box(const Page &page, const FontTable &fonts, const TextMatch &match);

} // namespace PageText

class PageTextSearch {
public:
    // A search of run for pattern from page from (page 1 when the run has no such page).
    PageTextSearch(std::shared_ptr<PageSource> run, TextPattern pattern, int from);

    const std::shared_ptr<PageSource> &Run() const { return m_run; }
    const TextPattern &Pattern() const { return m_pattern; }

    // Searches the next page in turn (taking it from the run, which lays it out when it does not hold
    // it), then answers a move that waited for it. True when a waiting move was answered. A failure of
    // the run's layout is thrown and the page stays next.
    bool SearchNextPage();
    bool Complete() const { return m_complete; }

    enum class Move { Next, Previous };
    // Makes the match after (or before) the current one current, going round at either end; the
    // first Next gives the first match from the starting page on. A move whose match lies in pages
    // not searched yet waits for SearchNextPage. True when answered now (the match may be the same
    // one, the only match there is); a move for which the finished search has no match is dropped.
    bool Go(Move move);
    bool Waiting() const { return m_waiting.has_value(); }

    int Count() const { return int(m_matches.size()); } // found so far
    // The current match's place among those found so far, in page order (1-based); 0 for none.
    int CurrentOrdinal() const;
    std::optional<TextMatch> Current() const;
    // The matches found on a page, in the order of its display list.
    QVector<TextMatch> On(int page) const;

private:
    bool answer();
    // Pages from the starting one come first in the walk, those before it after.
    std::pair<bool, int> walkKey(int page) const { return {page < m_from, page}; }

    std::shared_ptr<PageSource> m_run;
    TextPattern m_pattern;
    int m_from = 1;
    int m_next = 1; // the page to search next
    bool m_wrapped = false;
    bool m_complete = false;
    std::vector<TextMatch> m_matches; // in the walk's order
    qsizetype m_wrapStart = -1;       // where the matches of the pages before m_from begin
    qsizetype m_current = -1;
    std::optional<Move> m_waiting;
};
