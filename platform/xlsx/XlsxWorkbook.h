#pragma once
// An Office Open XML workbook (.xlsx) written as it is produced: each sheet's cells go, row by
// row, straight into the file's deflate stream (see ZipWriter), so memory stays flat whatever the
// number of rows and no second copy of the sheet is ever made.
#include "platform/xlsx/ZipWriter.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QStringView>
#include <string>
#include <vector>

class QFileDevice;

class XlsxWorkbook {
public:
    // The most rows and columns a sheet holds, and the longest text a cell holds (UTF-16 units).
    static constexpr int MaxRows = 1048576;
    static constexpr int MaxColumns = 16384;
    static constexpr int MaxCellText = 32767;

    // The sheets by name in order (an empty name is "SheetN") and the number formats the cells
    // may use ("dd/mm/yyyy"): style n + 1 is format n, style 0 the standard one. The file must be
    // open for writing and seekable.
    XlsxWorkbook(QFileDevice &file, const QStringList &sheets, const QList<QByteArray> &numberFormats);

    // Starts the next sheet, with the widths of its first columns in characters (0: standard).
    // Cells follow row by row, left to right within a row; a sheet ends when the next one begins.
    void BeginSheet(const QList<double> &widths = {});
    void Number(int row, int col, double value, int style = 0); // a finite value
    void Whole(int row, int col, qint64 value, int style = 0);  // exact up to 2^53
    // At most MaxCellText units, as cut by the caller.
    void Text(int row, int col, QStringView text);
    // Day count of the spreadsheet's calendar, with the time as the fraction of the day.
    static double Serial(const QDateTime &wall);
    // Ends the last sheet and the archive. Failures throw Exception with the cause.
    void Save();

    // "C5" for row 4, column 2 (counted from 0).
    static QString CellName(int row, int col);

private:
    void cellStart(int row, int col, int style, bool text);
    template <typename Value> void numberCell(int row, int col, Value value, int style);
    void endSheet();
    const std::string &columnName(int col);

    ZipWriter m_zip;
    QStringList m_sheets;
    int m_sheet = -1;       // the sheet being written
    int m_row = -1;         // its open row
    char m_rowDigits[12]{}; // the open row's number as written
    size_t m_rowDigitCount = 0;
    std::vector<std::string> m_columnNames;
};
