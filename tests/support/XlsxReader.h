#pragma once
// Reads back what a workbook file holds (through unzip): sheet names in order and each sheet's cells.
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
    explicit XlsxReader(const QString &path);
    QStringList SheetNames() const { return m_sheets; }
    // Cells of the 1-based sheet, keyed by reference ("A1").
    QHash<QString, XlsxCell> Cells(int sheet) const;
    QHash<QString, double> ColumnWidths(int sheet) const; // "A" -> width
    QString Entry(const QString &name) const;

private:
    QString m_path;
    QStringList m_sheets;
    QStringList m_shared;
};
