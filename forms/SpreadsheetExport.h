#pragma once
// Workbook files (.xlsx) from a query's rows, as the print form's two spreadsheet exports write them.
#include <QStringList>

class TQuery;

namespace SpreadsheetExport {

// Both exports: a text longer than a cell holds (32,767 characters) is cut to that length, and the
// cells cut are returned ("C5"). The file appears only when complete and replaces an existing one in
// one step, keeping its mode; a new file gets the mode of any file created in its folder. Failures
// throw Exception with the cause, worded for the user; a failed export leaves no file behind and an
// existing one as it was.

// Sheet "Relatório" first (header of display names, then one row per record, cells typed by field
// type; nulls as 0, the date 0 or empty text) and an empty second sheet. The query is walked forward
// without keeping its rows (see ForwardWalk): memory does not grow with the rows.
QStringList WriteTyped(TQuery &query, const QString &path);

// One sheet: header, then the values of the first `columns` fields (0: all). A value typed by the
// database keeps its type (numbers exactly: a whole number beyond 2^53 goes as its digits;
// date-times as dates, with their time when it is not midnight); a text that reads as a finite
// number under the library's format settings (their decimal separator) becomes a number, one that
// reads as a date in the short date format a date, else it stays text. Column widths follow the header and the values. An empty
// query writes no header.
QStringList WriteGuessed(TQuery &query, const QString &path, int columns);

} // namespace SpreadsheetExport
