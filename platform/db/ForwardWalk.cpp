#include "platform/db/ForwardWalk.h"

#include "platform/db/TQuery.h"

namespace {
// Views follow the query again however the walk ends.
struct ControlsOff {
    TQuery &query;
    explicit ControlsOff(TQuery &q) : query(q) { query.DisableControls(); }
    ~ControlsOff() { query.EnableControls(); }
};
} // namespace

void ForwardWalk::Run(TQuery &query, const std::function<void()> &visit)
{
    query.First();
    if (query.m_rows.empty())
        return;
    bool dropped = false;
    {
        const ControlsOff off(query);
        try {
            for (size_t i = 0; i < query.m_rows.size(); ++i) {
                query.m_row = int(i);
                visit();
            }
            const int last = int(query.m_rows.size()) - 1;
            // each row read from here on takes the place after the cached ones, and leaves it
            while (query.fetchOne()) {
                dropped = true;
                query.m_row = last + 1;
                visit();
                query.m_rows.pop_back();
            }
            query.m_row = last;
            query.m_eof = true;
        } catch (...) {
            if (dropped)
                query.Close(); // its cache no longer holds what the database returned
            throw;
        }
    }
    if (dropped) {
        query.Close();
        query.Open();
    }
}
