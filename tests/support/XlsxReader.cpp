/*
 * Reads a workbook back through the unzip program and an XML stream parser, independently of any
 * spreadsheet library. The constructor tests the archive, lists its entries, collects the sheet
 * names and shared strings, then parses the sheets once, so an object that exists has passed all
 * of these. Cells and ColumnWidths extract and parse the sheet's part anew on each call. Problems
 * go through fail, which logs a message and throws.
 */
#include "tests/support/XlsxReader.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <stdexcept>

namespace {

struct TUnzip {
    bool ok;
    QByteArray out;
};

TUnzip unzip(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), arguments);
    const bool finished = p.waitForFinished(60000);
    const QByteArray out = p.readAllStandardOutput();
    // Success takes all three: finished within 60 seconds, no crash and exit code 0. The output is
    // returned either way.
    return {finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, out};
}

// Reads the whole document, calling at(reader) on each token; the parser's error, if any.
template <typename At> QString parse(const QString &xml, At at)
{
    // The callback may move the reader on itself, as readElementText does; the loop simply
    // continues from there.
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        at(x);
    }
    return x.hasError() ? x.errorString() : QString();
}

} // namespace

void XlsxReader::fail(const QString &what) const
{
    const QString message = QStringLiteral("workbook %1: %2").arg(m_path, what);
    qWarning("%s", qPrintable(message));
    throw std::runtime_error(message.toStdString());
}

// Sheets are numbered from 1 and the number goes straight into the part name: 2 gives
// xl/worksheets/sheet2.xml.
QString XlsxReader::sheetPart(int sheet) { return QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet); }

QString XlsxReader::Entry(const QString &name) const
{
    if (!m_entries.contains(name))
        fail(QStringLiteral("no part %1").arg(name));
    // With -p the part's bytes alone go to standard output, so they can be parsed as they are.
    const TUnzip part = unzip({QStringLiteral("-p"), m_path, name});
    if (!part.ok)
        fail(QStringLiteral("the part %1 cannot be read").arg(name));
    return QString::fromUtf8(part.out);
}

XlsxReader::XlsxReader(const QString &path) : m_path(path)
{
    // The -t option unpacks every entry and checks its CRC without writing files, so damage is
    // reported here before any part is parsed.
    if (!unzip({QStringLiteral("-tqq"), path}).ok)
        fail(QStringLiteral("not a sound zip archive"));
    // This listing prints one bare name per line, which is what the split relies on.
    const TUnzip list = unzip({QStringLiteral("-Z1"), path});
    if (!list.ok)
        fail(QStringLiteral("its entries cannot be listed"));
    m_entries = QString::fromUtf8(list.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // (present is enough: unzip's test read it, and its name is a pattern to unzip -p)
    if (!m_entries.contains(QStringLiteral("[Content_Types].xml")))
        fail(QStringLiteral("no part [Content_Types].xml"));
    const auto readSheetNames = [this](QXmlStreamReader &x) {
        if (x.isStartElement() && x.name() == QLatin1String("sheet"))
            m_sheets << x.attributes().value(QStringLiteral("name")).toString();
    };
    if (const QString error = parse(Entry(QStringLiteral("xl/workbook.xml")), readSheetNames); !error.isEmpty())
        fail(QStringLiteral("xl/workbook.xml: %1").arg(error));
    if (m_sheets.isEmpty())
        fail(QStringLiteral("the workbook lists no sheet"));
    // shared strings are optional (the writer under test writes its texts inline)
    if (m_entries.contains(QStringLiteral("xl/sharedStrings.xml"))) {
        // The texts must be in m_shared before the sheets are read below, because cells of type s
        // hold an index into it.
        const auto readShared = [this](QXmlStreamReader &x) {
            if (x.isStartElement() && x.name() == QLatin1String("t"))
                m_shared << x.readElementText();
        };
        if (const QString error = parse(Entry(QStringLiteral("xl/sharedStrings.xml")), readShared); !error.isEmpty())
            fail(QStringLiteral("xl/sharedStrings.xml: %1").arg(error));
    }
    // The cells are thrown away: the call is made for its checks, so that a sheet that is absent
    // or malformed fails at construction.
    for (int sheet = 1; sheet <= m_sheets.size(); ++sheet)
        Cells(sheet);
}

QHash<QString, XlsxCell> XlsxReader::Cells(int sheet) const
{
    QHash<QString, XlsxCell> cells;
    QString ref;
    XlsxCell cell;
    // One cell spans several tokens, so ref and cell live outside the callback: the start of c
    // resets them, v or t fills in the value, and the end of c stores the result. A cell without
    // either is kept with an empty value.
    const QString error = parse(Entry(sheetPart(sheet)), [&](QXmlStreamReader &x) {
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QStringLiteral("r")).toString();
            cell = XlsxCell{x.attributes().value(QStringLiteral("t")).toString(), QString(),
                            x.attributes().value(QStringLiteral("s")).toInt()};
            // The format lets a numeric cell omit its type, so a missing one means n.
            if (cell.type.isEmpty())
                cell.type = QStringLiteral("n");
        } else if (x.isStartElement() && (x.name() == QLatin1String("v") || x.name() == QLatin1String("t"))) {
            const QString v = x.readElementText();
            // For type s a stored 2 picks the third shared text, and an index out of range gives
            // an empty string. Other types keep the text as written.
            cell.value = cell.type == QLatin1String("s") ? m_shared.value(v.toInt()) : v;
        } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
            cells.insert(ref, cell);
        }
    });
    if (!error.isEmpty())
        fail(QStringLiteral("%1: %2").arg(sheetPart(sheet), error));
    return cells;
}

QHash<QString, double> XlsxReader::ColumnWidths(int sheet) const
{
    QHash<QString, double> widths;
    const QString error = parse(Entry(sheetPart(sheet)), [&](QXmlStreamReader &x) {
        if (x.isStartElement() && x.name() == QLatin1String("col")) {
            const int min = x.attributes().value(QStringLiteral("min")).toInt();
            // Columns count from 1, so a min of 3 gives 'A' + 2, which is C. A range of columns is
            // entered under its first letter.
            widths.insert(QString(QChar('A' + min - 1)), x.attributes().value(QStringLiteral("width")).toDouble());
        }
    });
    if (!error.isEmpty())
        fail(QStringLiteral("%1: %2").arg(sheetPart(sheet), error));
    return widths;
}

QString XlsxReader::Decoded(const QString &stored)
{
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString text;
    qsizetype from = 0;
    // Each _xHHHH_ escape becomes one UTF-16 unit, so _x000D_ is a carriage return. Matches are
    // taken from the stored text and results are not scanned again: _x005F_x000D_ gives the
    // literal _x000D_, since the first escape uses up the underscore between them.
    for (auto m = escape.globalMatch(stored); m.hasNext();) {
        const auto match = m.next();
        text += stored.mid(from, match.capturedStart() - from);
        text += QChar(char16_t(match.captured(1).toUShort(nullptr, 16)));
        from = match.capturedEnd();
    }
    return text + stored.mid(from);
}
