#pragma once
// Reads back what a workbook file holds (through unzip): sheet names in order and each sheet's cells.
// A broken workbook never reads as an empty one: a file that is no sound archive (unzip's test
// fails), or a part that is missing or no well-formed XML, throws std::runtime_error naming the file
// and the part (and says so on the test's log).
#include <QHash>
#include <QString>
#include <QStringList>

struct XlsxCell {
    QString type;  // "s" shared text, "n" number, "inlineStr", ...
    QString value; // text resolved, or the number as written
    int style = 0;
};

class XlsxReader {
public:
    // Checks the archive, its workbook and every sheet the workbook lists.
    explicit XlsxReader(const QString &path);
    QStringList SheetNames() const { return m_sheets; }
    // Cells of the 1-based sheet, keyed by reference ("A1").
    QHash<QString, XlsxCell> Cells(int sheet) const;
    QHash<QString, double> ColumnWidths(int sheet) const; // "A" -> width
    // The bytes of a part as text; a part the archive lacks throws.
    QString Entry(const QString &name) const;

    // A cell's text as a spreadsheet shows it: each "_xHHHH_" is the character HHHH.
    static QString Decoded(const QString &stored);

private:
    [[noreturn]] void fail(const QString &what) const;
    static QString sheetPart(int sheet);

    QString m_path;
    QStringList m_entries;
    QStringList m_sheets;
    QStringList m_shared;
};
