#pragma once
// Workbook files (.xlsx) from a query's rows, as the print form's two spreadsheet exports write them.
#include <QString>

class TQuery;

namespace SpreadsheetExport {

// Sheet "Relatório" first (header of display names, then one row per record, cells typed by field
// type; nulls as 0, the date 0 or empty text) and an empty second sheet. Overwrites the file. The
// file appears only when complete. Throws Exception on any failure.
void WriteTyped(TQuery &query, const QString &path);

// One sheet: header, then the values of the first `columns` fields (0: all). A value typed by the
// database keeps its type (numbers exactly: a whole number beyond 2^53 goes as its digits;
// date-times as dates, with their time when it is not midnight); a text that reads as a finite
// number under the library's format settings (their decimal separator) becomes a number, one that
// reads as a date in the short date format a date, else it stays text. Column widths follow the header and the values. An empty
// query writes no header. Throws Exception on any failure.
void WriteGuessed(TQuery &query, const QString &path, int columns);

} // namespace SpreadsheetExport
