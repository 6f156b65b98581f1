#include "forms/SpreadsheetExport.h"

#include "platform/DateTime.h"
#include "platform/DecimalText.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/OutputFile.h"
#include "platform/db/ForwardWalk.h"
#include "platform/db/TQuery.h"
#include "platform/xlsx/XlsxWorkbook.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cmath>
#include <optional>

namespace SpreadsheetExport {

namespace {

// The messages below in the session's language: the catalogue's context SpreadsheetExport.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(SpreadsheetExport)
};

// A workbook written beside the target and put in its place only once complete and synced
// (OutputFile): a failure, or a kill, never leaves a half-written or empty file under the target's
// name, and an existing file is replaced in one step. The finished file has the mode a file created
// there gets (the umask's), or, when it replaces one, that file's mode.
class Workbook {
public:
    Workbook(const QString &path, const QStringList &sheets, const QList<QByteArray> &numberFormats)
    {
        const QFileInfo target(path);
        const QFileInfo folder(target.absolutePath());
        if (!folder.isDir()) {
            // a file where a folder of the path should be, or the folder missing
            QFileInfo above = folder;
            while (!above.exists() && !above.isRoot() && above.absolutePath() != above.absoluteFilePath())
                above = QFileInfo(above.absolutePath());
            if (above.exists() && !above.isDir())
                throw Exception(Words::tr("%1 não é uma pasta.").arg(above.absoluteFilePath()));
            throw Exception(Words::tr("A pasta %1 não existe.").arg(folder.absoluteFilePath()));
        }
        if (target.isDir())
            throw Exception(Words::tr("%1 é uma pasta.").arg(path));
        m_file.emplace(path, OutputFile::Wording{Words::tr("%1 não é um arquivo comum; ele fica como está."),
                                                 Words::tr("Não foi possível criar o arquivo %1: %2"),
                                                 Words::tr("Não foi possível gravar o arquivo %1: %2")});
        m_book.emplace(*m_file, sheets, numberFormats);
    }
    XlsxWorkbook &Book() { return *m_book; }
    // A text cell; an empty text is an empty cell. A text longer than a cell holds keeps its first
    // MaxCellText characters, and the cell is noted in Cut.
    void WriteText(int row, int col, const QString &text)
    {
        if (text.isEmpty())
            return;
        QStringView kept(text);
        if (kept.size() > XlsxWorkbook::MaxCellText) {
            // never half a surrogate pair: a character outside the basic plane counts once
            const int max = XlsxWorkbook::MaxCellText;
            kept = kept.left(kept.at(max - 1).isHighSurrogate() ? max - 1 : max);
            Cut.append(XlsxWorkbook::CellName(row, col));
        }
        m_book->Text(row, col, kept);
    }
    // A workbook number is a double: a value that is no finite number ("<v>NAN</v>" makes the file
    // unreadable) goes as its text.
    void WriteNumber(int row, int col, double number, int style = 0)
    {
        if (std::isfinite(number))
            m_book->Number(row, col, number, style);
        else
            WriteText(row, col, NumberText(number));
    }
    // A whole number that no double holds exactly (beyond 2^53) goes as its digits, never rounded.
    void WriteWhole(int row, int col, qint64 number)
    {
        if (FitsDouble(number))
            m_book->Whole(row, col, number);
        else
            WriteText(row, col, QString::number(number));
    }
    void Save()
    {
        m_book->Save(); // its failures name their cause already
        m_book.reset();
        m_file->Commit(); // one step: the old file stays whole until the new one takes its name
    }

    QStringList Cut; // cells whose text was cut, as "C5"

private:
    std::optional<OutputFile> m_file;
    std::optional<XlsxWorkbook> m_book; // writes into m_file: declared after it, gone before it
};

bool isWhole(const QVariant &v)
{
    return v.typeId() == QMetaType::Int || v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::LongLong;
}

// A non-null numeric field's value, exactly as the database gave it.
void writeNumeric(Workbook &book, int row, int col, const TField &f)
{
    const QVariant v = f.Value();
    if (isWhole(v))
        book.WriteWhole(row, col, v.toLongLong());
    else
        book.WriteNumber(row, col, f.AsFloat());
}

// Cell styles of the dates: the formats' order in the workbook.
constexpr int DateStyle = 1;
constexpr int DateTimeStyle = 2;
const QList<QByteArray> DateFormats = {"dd/mm/yyyy", "dd/mm/yyyy hh:mm:ss"};

// A value's cell by the value's own type where it has one (numbers exactly, date-times with their
// time); text becomes a number or a date only when it reads as one under the format settings
// (their decimal separator and short date format), else it stays text.
void writeGuessed(Workbook &book, int row, int col, const TField &f)
{
    if (f.IsNull())
        return;
    const QVariant v = f.Value();
    if (isWhole(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        writeNumeric(book, row, col, f);
        return;
    }
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime value = v.toDateTime();
        book.WriteNumber(row, col, XlsxWorkbook::Serial(value),
                         value.time() == QTime(0, 0) ? DateStyle : DateTimeStyle);
        return;
    }
    const QString text = f.AsString();
    bool isNumber = false;
    const double number = v.typeId() == QMetaType::QString ? FormatSettings().ToFloat(text, &isNumber) : 0;
    const QDate date = isNumber || v.typeId() != QMetaType::QString ? QDate() : FormatSettings().ToDate(text);
    if (isNumber)
        book.WriteNumber(row, col, number);
    else if (date.isValid())
        book.WriteNumber(row, col, XlsxWorkbook::Serial(DateTime::Wall(date)), DateStyle);
    else
        book.WriteText(row, col, text);
}

} // namespace

QStringList WriteTyped(TQuery &query, const QString &path)
{
    Workbook book(path, {QStringLiteral("Relatório"), QString()}, DateFormats);
    book.Book().BeginSheet();
    const int n = query.FieldCount();
    for (int i = 0; i < n; ++i)
        book.WriteText(0, i, query.Fields(i).DisplayName());
    int r = 0;
    ForwardWalk::Run(query, [&] {
        ++r;
        for (int i = 0; i < n; ++i) {
            const TField &f = query.Fields(i);
            switch (f.DataType()) {
            case TFieldType::Float:
            case TFieldType::Integer:
                if (f.IsNull())
                    book.WriteNumber(r, i, 0);
                else
                    writeNumeric(book, r, i, f);
                break;
            case TFieldType::DateTime:
                book.WriteNumber(r, i, f.IsNull() ? 0 : XlsxWorkbook::Serial(f.AsDateTime()), DateTimeStyle);
                break;
            default:
                book.WriteText(r, i, f.DisplayText());
            }
        }
    });
    book.Save();
    return book.Cut;
}

QStringList WriteGuessed(TQuery &query, const QString &path, int columns)
{
    const int n = columns > 0 ? qMin(columns, query.FieldCount()) : query.FieldCount();
    // the widths come first in the sheet: a first walk finds them (the header's length + 3, a
    // value's + 10, whichever is wider than the standard width)
    QList<double> widths(n, 0);
    auto widen = [&](int i, qsizetype length, int padding) {
        if (qMax(widths[i], 8.43) < double(length))
            widths[i] = double(length + padding);
    };
    query.First();
    for (int i = 0; !query.Eof() && i < n; ++i)
        widen(i, query.Fields(i).DisplayName().size(), 3);
    for (; !query.Eof(); query.Next())
        for (int i = 0; i < n; ++i)
            if (!query.Fields(i).IsNull())
                widen(i, query.Fields(i).AsString().size(), 10);

    Workbook book(path, {QString()}, DateFormats);
    book.Book().BeginSheet(widths);
    query.First();
    for (int j = 1; !query.Eof(); ++j, query.Next()) {
        // the header goes with the first row: an empty query writes none
        for (int i = 0; j == 1 && i < n; ++i)
            book.WriteText(0, i, query.Fields(i).DisplayName());
        for (int i = 0; i < n; ++i)
            writeGuessed(book, j, i, query.Fields(i));
    }
    book.Save();
    return book.Cut;
}

} // namespace SpreadsheetExport
