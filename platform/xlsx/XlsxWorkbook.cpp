/*
 * Streams a spreadsheet package into a zip file as the cells arrive. The constructor writes the
 * parts that describe the workbook, so sheet names and number formats must be known up front; the
 * sheets follow one at a time, in the order of the name list. BeginSheet closes the sheet before
 * it, each cell call appends straight to the open zip entry, and Save adds the sheets not yet
 * begun and finishes the archive. Nothing written is revisited, so cells have to come row by row,
 * and left to right within a row. m_sheet and m_row hold the open sheet and row.
 */
#include "platform/xlsx/XlsxWorkbook.h"

#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {
// The messages below in the session's language: the catalogue's context XlsxWorkbook.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(XlsxWorkbook)
};

const char MainNs[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char RelNs[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char PackageRelNs[] = "http://schemas.openxmlformats.org/package/2006/relationships";
const char XmlHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// Text for an XML attribute or element, escaped.
QByteArray escaped(const QString &text) { return text.toHtmlEscaped().toUtf8(); }

// The part of a worksheet after its cells.
const char SheetTail[] = "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
                         "header=\"0.3\" footer=\"0.3\"/></worksheet>";

// Copies a literal without its closing NUL and returns the position after it; the caller
// guarantees the room.
template <size_t N> char *put(char *p, const char (&literal)[N])
{
    std::memcpy(p, literal, N - 1);
    return p + N - 1;
}

bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }

bool isHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// "_xHHHH_" in a cell's text stands for the character HHHH: characters XML cannot carry (or, as a
// carriage return, not keep) are written that way, and an underscore that would start such a
// sequence is itself escaped.
char *putEscapedUnit(char *p, unsigned unit)
{
    static const char hex[] = "0123456789ABCDEF";
    p = put(p, "_x");
    // Four hex digits, highest first: a carriage return gives _x000D_, an underscore _x005F_, 7
    // bytes each.
    for (int shift = 12; shift >= 0; shift -= 4)
        *p++ = hex[(unit >> shift) & 0xF];
    *p++ = '_';
    return p;
}

// The text as UTF-8 XML element content. p must have room for 7 bytes per unit.
char *putText(char *p, QStringView text)
{
    // Seven bytes is the worst case, an escaped unit; a surrogate pair needs 4 bytes for its two
    // units.
    const char16_t *s = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (c < 0x80) {
            if (c >= 0x20 && c != u'&' && c != u'<' && c != u'>' && c != u'_') {
                *p++ = char(c);
            } else if (c == u'&') {
                p = put(p, "&amp;");
            } else if (c == u'<') {
                p = put(p, "&lt;");
            } else if (c == u'>') {
                p = put(p, "&gt;");
            } else if (c == u'_') {
                // The text _x0041_ would be read back as A, so its first underscore is escaped and
                // it is written _x005F_x0041_; any other underscore goes out as it is.
                const bool sequence = i + 6 < n && s[i + 1] == u'x' && isHex(s[i + 2]) && isHex(s[i + 3]) &&
                                      isHex(s[i + 4]) && isHex(s[i + 5]) && s[i + 6] == u'_';
                p = sequence ? putEscapedUnit(p, c) : (*p++ = '_', p);
            } else if (c == u'\t' || c == u'\n') {
                *p++ = char(c);
            } else {
                // a carriage return too: XML reads a raw one (or CR LF) as a line feed
                p = putEscapedUnit(p, c);
            }
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
            // The low half is consumed here too: D83D DE00 joins to 1F600 and becomes the bytes F0
            // 9F 98 80.
            const char32_t u = QChar::surrogateToUcs4(c, s[++i]);
            *p++ = char(0xF0 | (u >> 18));
            *p++ = char(0x80 | ((u >> 12) & 0x3F));
            *p++ = char(0x80 | ((u >> 6) & 0x3F));
            *p++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isSurrogate(c) || c >= 0xFFFE) {
            p = putEscapedUnit(p, c); // no character of its own: kept as its code
        } else {
            *p++ = char(0xE0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
        }
    }
    return p;
}

// A width in characters as the spreadsheet stores it: whole pixels of its standard font, plus
// the cell's padding.
double storedWidth(double characters)
{
    // Ten characters give 70 + 5 = 75 pixels, stored as 2742 / 256 = 10.7109375. Below one
    // character the padding is scaled in, at 12 pixels per character, and both formulas meet at 12
    // pixels for a width of 1.
    const double pixels = characters < 1 ? std::floor(characters * 12 + 0.5) : std::floor(characters * 7 + 0.5) + 5;
    return std::floor(pixels / 7 * 256) / 256;
}

// "A" for column 0, then "Z", "AA", … up to "XFD" for the last.
std::string columnLetters(int col)
{
    std::string name;
    // The letters have no zero, hence n - 1 at each step: column 27 starts with n = 28, which
    // gives B, then n = 1 gives A, so AB.
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), char('A' + (n - 1) % 26));
    return name;
}

QByteArray sheetName(const QStringList &names, int i)
{
    return names[i].isEmpty() ? "Sheet" + QByteArray::number(i + 1) : escaped(names[i]);
}

} // namespace

XlsxWorkbook::XlsxWorkbook(QFileDevice &file, const QStringList &sheets, const QList<QByteArray> &numberFormats)
    : m_zip(file), m_sheets(sheets)
{
    const qsizetype count = sheets.size();
    QByteArray types = XmlHead;
    types += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Override PartName=\"/xl/workbook.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
             "<Override PartName=\"/xl/styles.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
             "<Override PartName=\"/docProps/core.xml\" "
             "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>";
    for (qsizetype i = 1; i <= count; ++i)
        types += "<Override PartName=\"/xl/worksheets/sheet" + QByteArray::number(i) +
                 ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    types += "</Types>";

    QByteArray rels = XmlHead;
    rels += QByteArray("<Relationships xmlns=\"") + PackageRelNs + "\">" + "<Relationship Id=\"rId1\" Type=\"" + RelNs +
            "/officeDocument\" Target=\"xl/workbook.xml\"/>" + "<Relationship Id=\"rId2\" Type=\"" + PackageRelNs +
            "/metadata/core-properties\" Target=\"docProps/core.xml\"/></Relationships>";

    QByteArray core = XmlHead;
    core += "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
            "xmlns:dcterms=\"http://purl.org/dc/terms/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
            "<dcterms:created xsi:type=\"dcterms:W3CDTF\">" +
            QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toLatin1() + "</dcterms:created></cp:coreProperties>";

    QByteArray workbook = XmlHead;
    workbook += QByteArray("<workbook xmlns=\"") + MainNs + "\" xmlns:r=\"" + RelNs +
                "\"><bookViews><workbookView/></bookViews><sheets>";
    QByteArray bookRels = XmlHead;
    bookRels += QByteArray("<Relationships xmlns=\"") + PackageRelNs + "\">";
    // One number serves as sheet id, relationship id and file number. With three sheets the
    // relationships are rId1 to rId3 and the styles part takes rId4.
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        workbook += "<sheet name=\"" + sheetName(sheets, i) + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        bookRels += "<Relationship Id=\"rId" + n + "\" Type=\"" + RelNs + "/worksheet\" Target=\"worksheets/sheet" + n +
                    ".xml\"/>";
    }
    workbook += "</sheets></workbook>";
    bookRels += "<Relationship Id=\"rId" + QByteArray::number(count + 1) + "\" Type=\"" + RelNs +
                "/styles\" Target=\"styles.xml\"/></Relationships>";

    QByteArray styles = XmlHead;
    styles += QByteArray("<styleSheet xmlns=\"") + MainNs + "\">";
    if (!numberFormats.isEmpty()) {
        styles += "<numFmts count=\"" + QByteArray::number(numberFormats.size()) + "\">";
        // Format i gets the id 164 + i, leaving the lower ids to built-in formats; the loop over
        // the cell styles below must use the same sum.
        for (int i = 0; i < numberFormats.size(); ++i)
            styles += "<numFmt numFmtId=\"" + QByteArray::number(164 + i) + "\" formatCode=\"" +
                      escaped(QString::fromUtf8(numberFormats[i])) + "\"/>";
        styles += "</numFmts>";
    }
    styles += "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
              "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
              "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
              "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
              "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
              "<cellXfs count=\"" +
              QByteArray::number(numberFormats.size() + 1) +
              "\">"
              "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
    // A cell's style is its position in this list: 0 is the plain entry above, and format i is
    // style i + 1, so the first format is chosen with style 1.
    for (int i = 0; i < numberFormats.size(); ++i)
        styles += "<xf numFmtId=\"" + QByteArray::number(164 + i) +
                  "\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>";
    styles += "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
              "</styleSheet>";

    const std::pair<const char *, const QByteArray &> parts[] = {{"[Content_Types].xml", types},
                                                                 {"_rels/.rels", rels},
                                                                 {"docProps/core.xml", core},
                                                                 {"xl/workbook.xml", workbook},
                                                                 {"xl/_rels/workbook.xml.rels", bookRels},
                                                                 {"xl/styles.xml", styles}};
    for (const auto &[name, bytes] : parts) {
        m_zip.BeginEntry(name);
        m_zip.Append(bytes);
        m_zip.EndEntry();
    }
}

void XlsxWorkbook::BeginSheet(const QList<double> &widths)
{
    endSheet();
    // The index moves even when this throws; it then lies past the list, where endSheet does
    // nothing, so Save can still finish the file.
    if (++m_sheet >= m_sheets.size())
        throw Exception(Words::tr("A planilha tem só %1 folhas.").arg(m_sheets.size()));
    m_zip.BeginEntry("xl/worksheets/sheet" + QByteArray::number(m_sheet + 1) + ".xml");
    QByteArray head = XmlHead;
    head += QByteArray("<worksheet xmlns=\"") + MainNs + "\" xmlns:r=\"" + RelNs + "\"><sheetViews><sheetView " +
            (m_sheet == 0 ? "tabSelected=\"1\" " : "") + "workbookViewId=\"0\"/></sheetViews>" +
            "<sheetFormatPr defaultRowHeight=\"15\"/>";
    QByteArray cols;
    // Widths of zero or less get no entry and leave the column at the default; with none set the
    // whole cols element is omitted.
    for (int i = 0; i < widths.size(); ++i)
        if (widths[i] > 0)
            cols += "<col min=\"" + QByteArray::number(i + 1) + "\" max=\"" + QByteArray::number(i + 1) +
                    "\" width=\"" + QByteArray::number(storedWidth(widths[i]), 'g', 17) + "\" customWidth=\"1\"/>";
    if (!cols.isEmpty())
        head += "<cols>" + cols + "</cols>";
    head += "<sheetData>";
    m_zip.Append(head);
    // -1 means no row is open, so neither the first cell nor endSheet on an empty sheet closes
    // one.
    m_row = -1;
}

void XlsxWorkbook::endSheet()
{
    if (m_sheet < 0 || m_sheet >= m_sheets.size())
        return;
    if (m_row >= 0)
        m_zip.Append("</row>", 6);
    m_zip.Append(SheetTail, sizeof SheetTail - 1);
    m_zip.EndEntry();
}

const std::string &XlsxWorkbook::columnName(int col)
{
    // Names are built once and kept: asking for column 2 first fills in A, B and C. cellStart uses
    // the reference before another call can extend the list.
    while (int(m_columnNames.size()) <= col)
        m_columnNames.push_back(columnLetters(int(m_columnNames.size())));
    return m_columnNames[size_t(col)];
}

QString XlsxWorkbook::CellName(int row, int col)
{
    return QString::fromStdString(columnLetters(col)) + QString::number(row + 1);
}

void XlsxWorkbook::cellStart(int row, int col, int style, bool text)
{
    // Tested before a byte is written, so a refused cell leaves the sheet as it was.
    if (row >= MaxRows || col >= MaxColumns)
        throw Exception(Words::tr("Uma planilha comporta até %1 linhas e %2 colunas: a célula %3 não cabe.")
                            .arg(MaxRows)
                            .arg(MaxColumns)
                            .arg(CellName(row, col)));
    const std::string &column = columnName(col);
    // Room for the longest opening: a seven-digit row number, three letters and a ten-digit style
    // add up to 70 bytes. Longer markup needs a larger number here.
    char *start = m_zip.Reserve(80);
    char *p = start;
    if (row != m_row) {
        if (m_row >= 0)
            p = put(p, "</row>");
        m_row = row;
        // The row's digits are kept because each of its cells repeats them in its name.
        m_rowDigitCount =
            size_t(std::to_chars(m_rowDigits, m_rowDigits + sizeof m_rowDigits, row + 1).ptr - m_rowDigits);
        p = put(p, "<row r=\"");
        p = std::copy_n(m_rowDigits, m_rowDigitCount, p);
        p = put(p, "\">");
    }
    p = put(p, "<c r=\"");
    p = std::copy(column.begin(), column.end(), p);
    p = std::copy_n(m_rowDigits, m_rowDigitCount, p);
    *p++ = '"';
    if (style > 0) {
        p = put(p, " s=\"");
        p = std::to_chars(p, p + 12, style).ptr;
        *p++ = '"';
    }
    // The cell stays open: the caller must append the value and the closing tags. Row 0, column 1,
    // style 2 has by now opened row 1 and cell B1.
    p = text ? put(p, " t=\"inlineStr\">") : put(p, "><v>");
    m_zip.Commit(size_t(p - start));
}

template <typename Value> void XlsxWorkbook::numberCell(int row, int col, Value value, int style)
{
    cellStart(row, col, style, false);
    char *start = m_zip.Reserve(48);
    // A double takes at most 24 characters in this form and a qint64 20, so 32 are enough, and 16
    // remain for the closing tags.
    char *p = std::to_chars(start, start + 32, value).ptr; // the shortest text that reads back exactly
    p = put(p, "</v></c>");
    m_zip.Commit(size_t(p - start));
}

void XlsxWorkbook::Number(int row, int col, double value, int style) { numberCell(row, col, value, style); }

// Digits are written from the integer itself: 9007199254740993, which no double holds, comes out
// exact.
void XlsxWorkbook::Whole(int row, int col, qint64 value, int style) { numberCell(row, col, value, style); }

void XlsxWorkbook::Text(int row, int col, QStringView text)
{
    cellStart(row, col, 0, true);
    // Seven bytes per unit is what putText asks for; the wrapping tags take at most 41 of the
    // other 48.
    char *start = m_zip.Reserve(size_t(text.size()) * 7 + 48);
    char *p = start;
    // spaces at either end survive only when the text says so
    p = !text.isEmpty() && (isSpace(text.front().unicode()) || isSpace(text.back().unicode()))
            ? put(p, "<is><t xml:space=\"preserve\">")
            : put(p, "<is><t>");
    p = putText(p, text);
    p = put(p, "</t></is></c>");
    m_zip.Commit(size_t(p - start));
}

// Takes date and clock time as they read in wall, with no zone conversion.
double XlsxWorkbook::Serial(const QDateTime &wall)
{
    // day 1 is 1900-01-01; the calendar counts a 29 February 1900, so from March on the count is
    // one day ahead of the days elapsed
    qint64 day = QDate(1899, 12, 30).daysTo(wall.date());
    // 1900-01-01 is 2 days after the base and becomes 1, 28 February is 60 and becomes 59, 1 March
    // stays 61; 60 is left for the day that never was. Noon adds 0.5.
    if (day < 61)
        --day;
    return double(day) + double(wall.time().msecsSinceStartOfDay()) / 86400000.0;
}

void XlsxWorkbook::Save()
{
    // The constructor has already listed every sheet, so those not begun are written empty.
    while (m_sheet + 1 < m_sheets.size())
        BeginSheet();
    endSheet();
    // Past the end, endSheet has nothing to close and BeginSheet throws.
    m_sheet = int(m_sheets.size()); // ended
    m_zip.Finish();
}
