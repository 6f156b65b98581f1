/*
 * Keeps the ticks in the query's own rows and carries them across a reopening. Ticks turns each
 * ticked row into a key made of its other columns' texts; after the caller has reopened the query,
 * Retick walks the new result and ticks the rows whose key is in that set. Each walk holds a guard
 * that enables the views' controls again on leaving, also when an exception ends it.
 */
#include "search/Selection.h"

#include "platform/db/TQuery.h"

#include <QScopeGuard>

namespace Selection {

namespace {

void write(TQuery &query, TField &sel, bool ticked)
{
    query.Edit();
    sel.SetAsString(ticked ? QStringLiteral("1") : QStringLiteral("0"));
    query.Post();
}

// Views catch up once, after the walk.
auto withoutControls(TQuery &query)
{
    query.DisableControls();
    return qScopeGuard([&query] { query.EnableControls(); });
}

// The row's values but the tick's.
QStringList rowKey(TQuery &query, int sel)
{
    // Keys compare by position, so the reopened query must return the same columns in the same
    // order. With the tick at index 0, the row (1, 7, Ana) gives the key (7, Ana).
    QStringList values;
    for (int i = 0; i < query.FieldCount(); ++i)
        if (i != sel)
            values.append(query.Fields(i).AsString());
    return values;
}

} // namespace

void TickAll(TQuery &query, const QString &selField, TTickAction action)
{
    if (!query.Active() || query.IsEmpty())
        return;
    TField &sel = query.FieldByName(selField);
    const auto controls = withoutControls(query);
    const TQuery::TBookmark current = query.GetBookmark();
    for (query.First(); !query.Eof(); query.Next()) {
        switch (action) {
        case TTickAction::Tick:
            write(query, sel, true);
            break;
        case TTickAction::Untick:
            write(query, sel, false);
            break;
        case TTickAction::Invert:
            write(query, sel, sel.AsInteger() == 0);
            break;
        }
    }
    query.GotoBookmark(current);
}

void TickCurrent(TQuery &query, const QString &selField) { write(query, query.FieldByName(selField), true); }

QStringList TickedValues(TQuery &query, const QString &selField, int column)
{
    QStringList values;
    const auto controls = withoutControls(query);
    // The row count is tested after this move so that a single row is current when its value is
    // read.
    query.First();
    if (query.RecordCount() == 1)
        return {query.Fields(column).AsString()};
    TField &sel = query.FieldByName(selField);
    TField &value = query.Fields(column);
    for (; !query.Eof(); query.Next())
        if (sel.AsInteger() == 1)
            values.append(value.AsString());
    return values;
}

TTicks Ticks(TQuery &query, const QString &selField)
{
    // A closed or empty result gives the empty set, which Retick takes as nothing to do.
    TTicks ticks;
    if (!query.Active() || query.IsEmpty())
        return ticks;
    TField &sel = query.FieldByName(selField);
    const auto controls = withoutControls(query);
    const TQuery::TBookmark current = query.GetBookmark();
    // the ticks are among the rows read so far: the rest have never been shown
    for (int row = 0; row < query.FetchedRows(); ++row) {
        // The loop index serves as the bookmark, so this relies on bookmarks being row numbers
        // counted from 0.
        query.GotoBookmark(row);
        if (sel.AsInteger() == 1)
            ticks.insert(rowKey(query, sel.Index()));
    }
    query.GotoBookmark(current);
    return ticks;
}

void Retick(TQuery &query, const QString &selField, const TTicks &ticks)
{
    if (ticks.empty() || !query.Active() || query.IsEmpty())
        return;
    TField &sel = query.FieldByName(selField);
    const auto controls = withoutControls(query);
    // Goes through to the end, since the new order may have put a ticked row anywhere.
    for (query.First(); !query.Eof(); query.Next())
        if (ticks.count(rowKey(query, sel.Index())) > 0)
            write(query, sel, true);
    query.First();
}

} // namespace Selection
