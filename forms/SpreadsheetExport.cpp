#include "forms/SpreadsheetExport.h"

#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/db/TQuery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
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

} // namespace

void WriteTyped(TQuery &query, const QString &path)
{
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
                check(worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(i), f.IsNull() ? 0 : f.AsFloat(), nullptr));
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
    Workbook book(path);
    lxw_worksheet *sheet = book.AddSheet(QString());
    lxw_format *dateFormat = book.DateFormat("dd/mm/yyyy");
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
            bool isNumber = false;
            const double number = FormatSettings().ToFloat(text, &isNumber);
            const QDate date = isNumber ? QDate() : FormatSettings().ToDate(text);
            if (isNumber) {
                check(worksheet_write_number(sheet, lxw_row_t(j), lxw_col_t(i), number, nullptr));
            } else if (date.isValid()) {
                lxw_datetime dt = toLxw(QDateTime(date, QTime(0, 0)));
                check(worksheet_write_datetime(sheet, lxw_row_t(j), lxw_col_t(i), &dt, dateFormat));
            } else {
                writeText(sheet, j, i, text);
            }
        }
    }
    book.Save();
}

} // namespace SpreadsheetExport
