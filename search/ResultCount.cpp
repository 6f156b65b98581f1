/*
 * Tells one row from several by stepping past the first and testing for the end.
 */
#include "search/ResultCount.h"

#include "platform/db/TQuery.h"

TResultCount CountResult(TQuery &query)
{
    if (query.IsEmpty())
        return TResultCount::None;
    query.First();
    query.Next();
    const bool one = query.Eof();
    query.First();
    return one ? TResultCount::One : TResultCount::Several;
}
