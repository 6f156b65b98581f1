#include "tests/support/XlsxReader.h"

#include <QProcess>
#include <QXmlStreamReader>

QString XlsxReader::Entry(const QString &name) const
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), m_path, name});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

XlsxReader::XlsxReader(const QString &path) : m_path(path)
{
    QXmlStreamReader wb(Entry(QStringLiteral("xl/workbook.xml")));
    while (!wb.atEnd())
        if (wb.readNext() == QXmlStreamReader::StartElement && wb.name() == QLatin1String("sheet"))
            m_sheets << wb.attributes().value(QStringLiteral("name")).toString();
    QXmlStreamReader ss(Entry(QStringLiteral("xl/sharedStrings.xml")));
    while (!ss.atEnd())
        if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == QLatin1String("t"))
            m_shared << ss.readElementText();
}

QHash<QString, XlsxCell> XlsxReader::Cells(int sheet) const
{
    QHash<QString, XlsxCell> cells;
    QXmlStreamReader x(Entry(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
    QString ref;
    XlsxCell cell;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QStringLiteral("r")).toString();
            cell = XlsxCell{x.attributes().value(QStringLiteral("t")).toString(), QString(),
                            x.attributes().value(QStringLiteral("s")).toInt()};
            if (cell.type.isEmpty())
                cell.type = QStringLiteral("n");
        } else if (x.isStartElement() && (x.name() == QLatin1String("v") || x.name() == QLatin1String("t"))) {
            const QString v = x.readElementText();
            cell.value = cell.type == QLatin1String("s") ? m_shared.value(v.toInt()) : v;
        } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
            cells.insert(ref, cell);
        }
    }
    return cells;
}

QHash<QString, double> XlsxReader::ColumnWidths(int sheet) const
{
    QHash<QString, double> widths;
    QXmlStreamReader x(Entry(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
    while (!x.atEnd()) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("col")) {
            const int min = x.attributes().value(QStringLiteral("min")).toInt();
            widths.insert(QString(QChar('A' + min - 1)), x.attributes().value(QStringLiteral("width")).toDouble());
        }
    }
    return widths;
}
