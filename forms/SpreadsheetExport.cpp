#include "forms/SpreadsheetExport.h"

#include "platform/DateTime.h"
#include "platform/DecimalText.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/db/TQuery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <clocale>
#include <cmath>
#include <xlsxwriter.h>

namespace SpreadsheetExport {

namespace {

// A workbook written to a temporary file beside the target and moved over it once complete, so a
// failure never leaves a half-written file under the target's name.
class Workbook {
public:
    explicit Workbook(const QString &path) : m_path(path)
    {
        const QFileInfo target(path);
        if (!target.absoluteDir().exists())
            throw Exception(QStringLiteral("The folder %1 does not exist").arg(target.absolutePath()));
        m_temp.setFileTemplate(target.absoluteDir().filePath(QStringLiteral(".export-XXXXXX.xlsx")));
        if (!m_temp.open())
            throw Exception(QStringLiteral("Cannot write in %1: %2").arg(target.absolutePath(), m_temp.errorString()));
        m_temp.close();
        // rows go to disk as they are written: memory stays flat whatever the row count
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        m_book = workbook_new_opt(QFile::encodeName(m_temp.fileName()).constData(), &options);
        if (!m_book)
            throw Exception(QStringLiteral("Cannot create the workbook %1").arg(path));
    }
    ~Workbook()
    {
        if (m_book)
            workbook_close(m_book); // abandoned: the temporary file is removed with m_temp
    }
    lxw_worksheet *AddSheet(const QString &name)
    {
        const QByteArray utf8 = name.toUtf8();
        lxw_worksheet *sheet = workbook_add_worksheet(m_book, name.isEmpty() ? nullptr : utf8.constData());
        if (!sheet)
            throw Exception(QStringLiteral("Cannot add the worksheet %1").arg(name));
        return sheet;
    }
    lxw_format *DateFormat(const char *pattern)
    {
        lxw_format *f = workbook_add_format(m_book);
        format_set_num_format(f, pattern);
        return f;
    }
    void Save()
    {
        const lxw_error rc = workbook_close(m_book);
        m_book = nullptr;
        if (rc != LXW_NO_ERROR)
            throw Exception(QStringLiteral("Cannot save the workbook %1: %2").arg(m_path, QString::fromUtf8(lxw_strerror(rc))));
        QFile::remove(m_path);
        if (!m_temp.rename(m_path))
            throw Exception(QStringLiteral("Cannot save the workbook %1: %2").arg(m_path, m_temp.errorString()));
        m_temp.setAutoRemove(false);
    }

private:
    QString m_path;
    QTemporaryFile m_temp;
    lxw_workbook *m_book = nullptr;
};

// The spreadsheet writer prints numbers with the C library's printf, which follows the process's
// numeric locale: under a Brazilian locale 12.5 would be written "12,5", a value no spreadsheet
// reads. The writing thread uses the C numeric rules while a workbook is being written.
class CNumericLocale {
public:
    CNumericLocale() : m_c(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE)))
    {
        if (!m_c)
            throw Exception(QStringLiteral("Cannot select the C numeric locale"));
        m_previous = uselocale(m_c);
    }
    ~CNumericLocale()
    {
        uselocale(m_previous);
        freelocale(m_c);
    }
    CNumericLocale(const CNumericLocale &) = delete;
    CNumericLocale &operator=(const CNumericLocale &) = delete;

private:
    locale_t m_c;
    locale_t m_previous = nullptr;
};

void check(lxw_error rc)
{
    if (rc != LXW_NO_ERROR)
        throw Exception(QStringLiteral("Cannot write the workbook: %1").arg(QString::fromUtf8(lxw_strerror(rc))));
}

void writeText(lxw_worksheet *sheet, int row, int col, const QString &text)
{
    if (text.isEmpty())
        return; // an empty text is an empty cell
    check(worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(col), text.toUtf8().constData(), nullptr));
}

lxw_datetime toLxw(const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

// A workbook number is a double: a value that is no finite number ("<v>NAN</v>" makes the file
// unreadable) goes as its text.
void writeNumber(lxw_worksheet *sheet, int row, int col, double number)
{
    if (std::isfinite(number))
        check(worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(col), number, nullptr));
    else
        writeText(sheet, row, col, NumberText(number));
}

// A whole number that no double holds exactly (beyond 2^53) goes as its digits, never rounded.
void writeWhole(lxw_worksheet *sheet, int row, int col, qint64 number)
{
    if (FitsDouble(number))
        check(worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(col), double(number), nullptr));
    else
        writeText(sheet, row, col, QString::number(number));
}

bool isWhole(const QVariant &v)
{
    return v.typeId() == QMetaType::Int || v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::LongLong;
}

// A non-null numeric field's value, exactly as the database gave it.
void writeNumeric(lxw_worksheet *sheet, int row, int col, const TField &f)
{
    const QVariant v = f.Value();
    if (isWhole(v))
        writeWhole(sheet, row, col, v.toLongLong());
    else
        writeNumber(sheet, row, col, f.AsFloat());
}

struct GuessFormats {
    lxw_format *date;
    lxw_format *dateTime;
};

// A value's cell by the value's own type where it has one (numbers exactly, date-times with their
// time); text becomes a number or a date only when it reads as one under the format settings
// (their decimal separator and short date format), else it stays text.
void writeGuessed(lxw_worksheet *sheet, int row, int col, const TField &f, const GuessFormats &formats)
{
    if (f.IsNull())
        return;
    const QVariant v = f.Value();
    if (isWhole(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        writeNumeric(sheet, row, col, f);
        return;
    }
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime value = v.toDateTime();
        lxw_datetime dt = toLxw(value);
        check(worksheet_write_datetime(sheet, lxw_row_t(row), lxw_col_t(col), &dt,
                                       value.time() == QTime(0, 0) ? formats.date : formats.dateTime));
        return;
    }
    const QString text = f.AsString();
    bool isNumber = false;
    const double number = v.typeId() == QMetaType::QString ? FormatSettings().ToFloat(text, &isNumber) : 0;
    const QDate date = isNumber || v.typeId() != QMetaType::QString ? QDate() : FormatSettings().ToDate(text);
    if (isNumber) {
        writeNumber(sheet, row, col, number);
    } else if (date.isValid()) {
        lxw_datetime dt = toLxw(DateTime::Wall(date));
        check(worksheet_write_datetime(sheet, lxw_row_t(row), lxw_col_t(col), &dt, formats.date));
    } else {
        writeText(sheet, row, col, text);
    }
}

} // namespace

void WriteTyped(TQuery &query, const QString &path)
{
    const CNumericLocale numbers;
    Workbook book(path);
    lxw_worksheet *sheet = book.AddSheet(QStringLiteral("Relatório"));
    book.AddSheet(QString());
    lxw_format *dateFormat = book.DateFormat("dd/mm/yyyy hh:mm:ss");
    query.First();
    const int n = query.FieldCount();
    for (int i = 0; i < n; ++i)
        writeText(sheet, 0, i, query.Fields(i).DisplayName());
    for (int r = 1; !query.Eof(); ++r, query.Next()) {
        for (int i = 0; i < n; ++i) {
            const TField &f = query.Fields(i);
            switch (f.DataType()) {
            case TFieldType::Float:
            case TFieldType::Integer:
                if (f.IsNull())
                    writeNumber(sheet, r, i, 0);
                else
                    writeNumeric(sheet, r, i, f);
                break;
            case TFieldType::DateTime:
                if (f.IsNull()) {
                    check(worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(i), 0, dateFormat));
                } else {
                    lxw_datetime dt = toLxw(f.AsDateTime());
                    check(worksheet_write_datetime(sheet, lxw_row_t(r), lxw_col_t(i), &dt, dateFormat));
                }
                break;
            default:
                writeText(sheet, r, i, f.DisplayText());
            }
        }
    }
    book.Save();
}

void WriteGuessed(TQuery &query, const QString &path, int columns)
{
    const CNumericLocale numbers;
    Workbook book(path);
    lxw_worksheet *sheet = book.AddSheet(QString());
    const GuessFormats formats{book.DateFormat("dd/mm/yyyy"), book.DateFormat("dd/mm/yyyy hh:mm:ss")};
    const int n = columns > 0 ? qMin(columns, query.FieldCount()) : query.FieldCount();
    QVector<double> widths(n, 8.43); // a new sheet's standard column width
    auto widen = [&](int i, double width) {
        if (widths[i] < width) {
            widths[i] = width;
            check(worksheet_set_column(sheet, lxw_col_t(i), lxw_col_t(i), width, nullptr));
        }
    };
    query.First();
    for (int j = 1; !query.Eof(); ++j, query.Next()) {
        // the header goes with the first row (rows are written in order)
        for (int i = 0; j == 1 && i < n; ++i) {
            const QString title = query.Fields(i).DisplayName();
            if (widths[i] < title.size())
                widen(i, title.size() + 3);
            writeText(sheet, 0, i, title);
        }
        for (int i = 0; i < n; ++i) {
            const TField &f = query.Fields(i);
            const QString text = f.AsString();
            if (!f.IsNull() && widths[i] < text.size())
                widen(i, text.size() + 10);
            writeGuessed(sheet, j, i, f, formats);
        }
    }
    book.Save();
}

} // namespace SpreadsheetExport
