#include "forms/SpreadsheetExport.h"

#include "platform/DateTime.h"
#include "platform/DecimalText.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/db/ForwardWalk.h"
#include "platform/db/TQuery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <locale.h>
#include <xlsxwriter.h>

namespace SpreadsheetExport {

namespace {

void check(lxw_error rc)
{
    if (rc != LXW_NO_ERROR)
        throw Exception(QStringLiteral("Não foi possível gravar a planilha: %1").arg(QString::fromUtf8(lxw_strerror(rc))));
}

// The writer formats numbers with the C library, which follows the process's locale: under pt_BR
// 12.5 would go into the file as "12,5", which no spreadsheet reads. While a workbook is written
// this thread formats numbers the C way (the setting is the thread's own; others are untouched).
class CNumbers {
public:
    CNumbers() : m_c(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE))), m_previous(uselocale(m_c)) {}
    ~CNumbers()
    {
        uselocale(m_previous);
        freelocale(m_c);
    }
    CNumbers(const CNumbers &) = delete;
    CNumbers &operator=(const CNumbers &) = delete;

private:
    locale_t m_c;
    locale_t m_previous;
};

// The longest text a cell holds (characters).
constexpr int MaxCellText = 32767;

// A workbook written to a temporary file beside the target and moved over it once complete, so a
// failure never leaves a half-written file under the target's name and an existing file is
// replaced in one step. The finished file has the mode a file created there gets (the umask's), or,
// when it replaces one, that file's mode.
class Workbook {
public:
    explicit Workbook(const QString &path) : m_path(path)
    {
        const QFileInfo target(path);
        const QFileInfo folder(target.absolutePath());
        if (!folder.isDir()) {
            // a file where a folder of the path should be, or the folder missing
            QFileInfo above = folder;
            while (!above.exists() && !above.isRoot() && above.absolutePath() != above.absoluteFilePath())
                above = QFileInfo(above.absolutePath());
            if (above.exists() && !above.isDir())
                throw Exception(QStringLiteral("%1 não é uma pasta.").arg(above.absoluteFilePath()));
            throw Exception(QStringLiteral("A pasta %1 não existe.").arg(folder.absoluteFilePath()));
        }
        if (target.isDir())
            throw Exception(QStringLiteral("%1 é uma pasta.").arg(path));
        if (target.exists()) {
            m_mode = QFile::permissions(path);
        } else {
            // created now, empty: proves the name can be written there before any row is read
            QFile placeholder(path);
            if (!placeholder.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                throw Exception(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(path, placeholder.errorString()));
            m_placeholder = true;
            m_mode = placeholder.permissions();
        }
        m_temp.setFileTemplate(target.absoluteDir().filePath(QStringLiteral(".export-XXXXXX.xlsx")));
        if (!m_temp.open())
            abandon(QStringLiteral("Não foi possível gravar na pasta %1: %2").arg(folder.filePath(), m_temp.errorString()));
        m_temp.close();
        // rows go to disk as they are written: memory stays flat whatever the row count
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        m_book = workbook_new_opt(QFile::encodeName(m_temp.fileName()).constData(), &options);
        if (!m_book)
            abandon(QStringLiteral("Não foi possível criar a planilha %1").arg(path));
    }
    ~Workbook()
    {
        if (m_book)
            workbook_close(m_book); // abandoned: the temporary file is removed with m_temp
        if (m_placeholder)
            QFile::remove(m_path);
    }
    lxw_worksheet *AddSheet(const QString &name)
    {
        const QByteArray utf8 = name.toUtf8();
        lxw_worksheet *sheet = workbook_add_worksheet(m_book, name.isEmpty() ? nullptr : utf8.constData());
        if (!sheet)
            throw Exception(QStringLiteral("Não foi possível criar a folha %1").arg(name));
        return sheet;
    }
    lxw_format *DateFormat(const char *pattern)
    {
        lxw_format *f = workbook_add_format(m_book);
        format_set_num_format(f, pattern);
        return f;
    }
    // A text cell; an empty text is an empty cell. A text longer than a cell holds keeps its first
    // MaxCellText characters, and the cell is noted in Cut.
    void WriteText(lxw_worksheet *sheet, int row, int col, const QString &text)
    {
        if (text.isEmpty())
            return;
        QStringView kept(text);
        if (kept.size() > MaxCellText) {
            // never half a surrogate pair: a character outside the basic plane counts once
            kept = kept.left(kept.at(MaxCellText - 1).isHighSurrogate() ? MaxCellText - 1 : MaxCellText);
            char name[LXW_MAX_CELL_NAME_LENGTH];
            lxw_rowcol_to_cell(name, lxw_row_t(row), lxw_col_t(col));
            Cut.append(QString::fromLatin1(name));
        }
        check(worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(col), kept.toUtf8().constData(), nullptr));
    }
    void Save()
    {
        const lxw_error rc = workbook_close(m_book);
        m_book = nullptr;
        if (rc != LXW_NO_ERROR)
            throw Exception(QStringLiteral("Não foi possível gravar a planilha %1: %2").arg(m_path, QString::fromUtf8(lxw_strerror(rc))));
        if (!m_temp.setPermissions(m_mode))
            throw Exception(QStringLiteral("Não foi possível gravar a planilha %1: %2").arg(m_path, m_temp.errorString()));
        // one step: the old file stays whole until the new one takes its name
        std::error_code error;
        std::filesystem::rename(std::filesystem::path(QFile::encodeName(m_temp.fileName()).toStdString()),
                                std::filesystem::path(QFile::encodeName(m_path).toStdString()), error);
        if (error)
            throw Exception(QStringLiteral("Não foi possível gravar a planilha %1: %2").arg(m_path, QString::fromLocal8Bit(error.message())));
        m_temp.setAutoRemove(false);
        m_placeholder = false;
    }

    QStringList Cut; // cells whose text was cut, as "C5"

private:
    [[noreturn]] void abandon(const QString &why)
    {
        if (m_placeholder)
            QFile::remove(m_path);
        m_placeholder = false;
        throw Exception(why);
    }

    CNumbers m_numbers; // first: in force from the first write to the last
    QString m_path;
    QTemporaryFile m_temp;
    lxw_workbook *m_book = nullptr;
    QFile::Permissions m_mode;
    bool m_placeholder = false; // the empty file made to hold the name, removed unless saved over
};

lxw_datetime toLxw(const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

// A workbook number is a double: a value that is no finite number ("<v>NAN</v>" makes the file
// unreadable) goes as its text.
void writeNumber(Workbook &book, lxw_worksheet *sheet, int row, int col, double number)
{
    if (std::isfinite(number))
        check(worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(col), number, nullptr));
    else
        book.WriteText(sheet, row, col, NumberText(number));
}

// A whole number that no double holds exactly (beyond 2^53) goes as its digits, never rounded.
void writeWhole(Workbook &book, lxw_worksheet *sheet, int row, int col, qint64 number)
{
    if (FitsDouble(number))
        check(worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(col), double(number), nullptr));
    else
        book.WriteText(sheet, row, col, QString::number(number));
}

bool isWhole(const QVariant &v)
{
    return v.typeId() == QMetaType::Int || v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::LongLong;
}

// A non-null numeric field's value, exactly as the database gave it.
void writeNumeric(Workbook &book, lxw_worksheet *sheet, int row, int col, const TField &f)
{
    const QVariant v = f.Value();
    if (isWhole(v))
        writeWhole(book, sheet, row, col, v.toLongLong());
    else
        writeNumber(book, sheet, row, col, f.AsFloat());
}

struct GuessFormats {
    lxw_format *date;
    lxw_format *dateTime;
};

// A value's cell by the value's own type where it has one (numbers exactly, date-times with their
// time); text becomes a number or a date only when it reads as one under the format settings
// (their decimal separator and short date format), else it stays text.
void writeGuessed(Workbook &book, lxw_worksheet *sheet, int row, int col, const TField &f, const GuessFormats &formats)
{
    if (f.IsNull())
        return;
    const QVariant v = f.Value();
    if (isWhole(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        writeNumeric(book, sheet, row, col, f);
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
        writeNumber(book, sheet, row, col, number);
    } else if (date.isValid()) {
        lxw_datetime dt = toLxw(DateTime::Wall(date));
        check(worksheet_write_datetime(sheet, lxw_row_t(row), lxw_col_t(col), &dt, formats.date));
    } else {
        book.WriteText(sheet, row, col, text);
    }
}

} // namespace

QStringList WriteTyped(TQuery &query, const QString &path)
{
    Workbook book(path);
    lxw_worksheet *sheet = book.AddSheet(QStringLiteral("Relatório"));
    book.AddSheet(QString());
    lxw_format *dateFormat = book.DateFormat("dd/mm/yyyy hh:mm:ss");
    const int n = query.FieldCount();
    for (int i = 0; i < n; ++i)
        book.WriteText(sheet, 0, i, query.Fields(i).DisplayName());
    int r = 0;
    ForwardWalk::Run(query, [&] {
        ++r;
        for (int i = 0; i < n; ++i) {
            const TField &f = query.Fields(i);
            switch (f.DataType()) {
            case TFieldType::Float:
            case TFieldType::Integer:
                if (f.IsNull())
                    writeNumber(book, sheet, r, i, 0);
                else
                    writeNumeric(book, sheet, r, i, f);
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
                book.WriteText(sheet, r, i, f.DisplayText());
            }
        }
    });
    book.Save();
    return book.Cut;
}

QStringList WriteGuessed(TQuery &query, const QString &path, int columns)
{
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
            book.WriteText(sheet, 0, i, title);
        }
        for (int i = 0; i < n; ++i) {
            const TField &f = query.Fields(i);
            const QString text = f.AsString();
            if (!f.IsNull() && widths[i] < text.size())
                widen(i, text.size() + 10);
            writeGuessed(book, sheet, j, i, f, formats);
        }
    }
    book.Save();
    return book.Cut;
}

} // namespace SpreadsheetExport
