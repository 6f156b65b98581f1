#pragma once
// How many rows a search found, as far as the lookup dialogs care: none, exactly one, or several.
// Reads at most two rows, so a huge result is not fetched for it.
class TQuery;

enum class TResultCount { None, One, Several };

// Leaves the first row current.
TResultCount CountResult(TQuery &query);
