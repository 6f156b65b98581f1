#pragma once
// A walk over an open query's rows, first to last, that keeps none of the rows it reads from the
// database: exports of any size run in memory that does not grow with the rows.
#include <functional>

class TQuery;

class ForwardWalk {
public:
    // Moves the query to its first row and calls visit at each row in turn; the query's fields read
    // the row being visited. Rows the query had already read are visited from its cache; the others
    // come from the cursor one at a time and are dropped once visited. Views of the query do not
    // follow the walk. Afterwards a query that dropped rows is opened again (at its first row), so
    // it and its views read the whole result anew; one whose walk failed midway is left closed.
    static void Run(TQuery &query, const std::function<void()> &visit);
};
