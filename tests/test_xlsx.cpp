// The workbook writer, read back through unzip: the archive is sound, texts arrive as written
// (escaped where XML or the format needs it), numbers and dates exactly, sheets and widths as
// declared, and a failure to write (a full disk, a file past the format's 4 GB) names its cause.
#include "platform/Exceptions.h"
#include "platform/OutputFile.h"
#include "platform/xlsx/XlsxWorkbook.h"
#include "platform/xlsx/ZipWriter.h"
#include "tests/support/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

namespace {

// A workbook of the given sheets, written by fill into a file of dir and saved.
template <typename Fill> QString written(QTemporaryDir &dir, const QStringList &sheets, Fill fill)
{
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot open %s", qPrintable(path));
    XlsxWorkbook book(file, sheets, {"dd/mm/yyyy", "dd/mm/yyyy hh:mm:ss"});
    fill(book);
    book.Save();
    file.close();
    return path;
}

bool archiveSound(const QString &path)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), path});
    unzip.waitForFinished();
    return unzip.exitStatus() == QProcess::NormalExit && unzip.exitCode() == 0;
}

} // namespace

class TestXlsx : public QObject {
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void numbers_data();
    void numbers();
    void serials_data();
    void serials();
    void sheetsStylesAndWidths();
    void largeSheetStreams();
    void beyondTheLastRowFails();
    void fullDiskNamesCause();
    void overTheLimitFailsAsRowsArrive_data();
    void overTheLimitFailsAsRowsArrive();
    void brokenWorkbookIsNoEmptyOne_data();
    void brokenWorkbookIsNoEmptyOne();
};

void TestXlsx::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored"); // as the sheet's XML holds it, unescaped by the XML reader
    QTest::newRow("plain") << "Boi Gordo"
                           << "Boi Gordo";
    QTest::newRow("accents") << "Carcaça Câmara Frigorífico"
                             << "Carcaça Câmara Frigorífico";
    QTest::newRow("markup") << "a & b < c > d \"e\""
                            << "a & b < c > d \"e\"";
    QTest::newRow("spaces at the ends") << "  lote 7 \t"
                                        << "  lote 7 \t";
    QTest::newRow("lines") << "linha 1\nlinha 2"
                           << "linha 1\nlinha 2";
    // XML reads a raw carriage return (or CR LF) as a line feed: it goes as its code
    QTest::newRow("carriage return and line feed") << "linha 1\r\nlinha 2"
                                                   << "linha 1_x000D_\nlinha 2";
    QTest::newRow("carriage returns alone, at the ends too") << "\ra\rb\r"
                                                             << "_x000D_a_x000D_b_x000D_";
    QTest::newRow("control characters") << QString("a\x01"
                                                   "b\x1f")
                                        << "a_x0001_b_x001F_";
    QTest::newRow("an escape's look-alike") << "_x0041_ e _x00_"
                                            << "_x005F_x0041_ e _x00_";
    QTest::newRow("outside the basic plane")
        << QString::fromUtf8("boi \xF0\x9D\x84\x9E") << QString::fromUtf8("boi \xF0\x9D\x84\x9E");
    QTest::newRow("half a pair") << QString(QChar(0xD834)) + "x"
                                 << "_xD834_x";
}

void TestXlsx::texts()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QTemporaryDir dir;
    const QString path = written(dir, {QString()}, [&](XlsxWorkbook &book) {
        book.BeginSheet();
        book.Text(0, 0, text);
        book.Text(0, 27, QStringLiteral("fim"));
    });
    QVERIFY(archiveSound(path));
    const auto cells = XlsxReader(path).Cells(1);
    QCOMPARE(cells["A1"].type, QString("inlineStr"));
    QCOMPARE(cells["A1"].value, stored);
    QCOMPARE(XlsxReader::Decoded(cells["A1"].value), text); // as a spreadsheet shows it: as written
    QCOMPARE(cells["AB1"].value, QString("fim"));
}

void TestXlsx::numbers_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << 3.0;
    QTest::newRow("fraction") << 12.5;
    QTest::newRow("shortest exact") << 0.1;
    QTest::newRow("a seventh") << 1.0 / 7;
    QTest::newRow("negative") << -1234.5678;
    QTest::newRow("huge") << 1.7976931348623157e308;
    QTest::newRow("tiny") << 5e-324;
}

void TestXlsx::numbers()
{
    QFETCH(double, value);
    QTemporaryDir dir;
    const QString path = written(dir, {QString()}, [&](XlsxWorkbook &book) {
        book.BeginSheet();
        book.Number(4, 2, value);
        book.Whole(4, 3, 9007199254740992LL);
    });
    const auto cells = XlsxReader(path).Cells(1);
    QCOMPARE(cells["C5"].type, QString("n"));
    bool ok = false;
    QCOMPARE(cells["C5"].value.toDouble(&ok), value); // read back to the same double
    QVERIFY(ok);
    QCOMPARE(cells["D5"].value, QString("9007199254740992"));
}

void TestXlsx::serials_data()
{
    QTest::addColumn<QDateTime>("wall");
    QTest::addColumn<double>("serial");
    const QTime midnight(0, 0);
    QTest::newRow("first day") << QDateTime(QDate(1900, 1, 1), midnight) << 1.0;
    QTest::newRow("last day of February 1900") << QDateTime(QDate(1900, 2, 28), midnight) << 59.0;
    QTest::newRow("first of March 1900 (after the calendar's 29th)") << QDateTime(QDate(1900, 3, 1), midnight) << 61.0;
    QTest::newRow("Christmas 2020") << QDateTime(QDate(2020, 12, 25), midnight) << 44190.0;
    QTest::newRow("noon") << QDateTime(QDate(2020, 12, 25), QTime(12, 0)) << 44190.5;
    QTest::newRow("a second before midnight")
        << QDateTime(QDate(2020, 12, 25), QTime(23, 59, 59)) << 44190.0 + 86399.0 / 86400.0;
}

void TestXlsx::serials()
{
    QFETCH(QDateTime, wall);
    QFETCH(double, serial);
    QCOMPARE(XlsxWorkbook::Serial(wall), serial);
}

void TestXlsx::sheetsStylesAndWidths()
{
    QTemporaryDir dir;
    const QString path =
        written(dir, {QStringLiteral("Relatório & resumo"), QString(), QStringLiteral("Fim")}, [](XlsxWorkbook &book) {
            book.BeginSheet({19, 0, 0.5});
            book.Number(1, 0, 44190, 1);
            book.Number(1, 1, 44190.5, 2);
            // the second and third sheets are never begun: written empty
        });
    QVERIFY(archiveSound(path));
    XlsxReader reader(path);
    QCOMPARE(reader.SheetNames(), QStringList({"Relatório & resumo", "Sheet2", "Fim"}));
    const auto cells = reader.Cells(1);
    QCOMPARE(cells["A2"].style, 1);
    QCOMPARE(cells["B2"].style, 2);
    const auto widths = reader.ColumnWidths(1);
    QCOMPARE(widths.size(), 2);        // the standard width is not written
    QCOMPARE(widths["A"], 19.7109375); // 138 pixels: 19 digits of 7 pixels and 5 of padding, in 1/256ths
    QVERIFY(widths["C"] > 0 && widths["C"] < 1.5);
    QVERIFY(reader.Cells(3).isEmpty());
    const QString styles = reader.Entry(QStringLiteral("xl/styles.xml"));
    QVERIFY(styles.contains(QStringLiteral("<numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>")));
    QVERIFY(styles.contains(QStringLiteral("<numFmt numFmtId=\"165\" formatCode=\"dd/mm/yyyy hh:mm:ss\"/>")));
    QVERIFY(styles.contains(QStringLiteral("<cellXfs count=\"3\">")));
}

// More than the writer's buffers hold, across several hand-offs to the compressing thread: every
// row arrives, in order.
void TestXlsx::largeSheetStreams()
{
    const int rows = 20000;
    QTemporaryDir dir;
    const QString path = written(dir, {QString()}, [&](XlsxWorkbook &book) {
        book.BeginSheet();
        for (int r = 0; r < rows; ++r) {
            book.Text(r, 0, QStringLiteral("Carcaça %1").arg(r));
            book.Whole(r, 1, r);
        }
    });
    QVERIFY(archiveSound(path));
    const auto cells = XlsxReader(path).Cells(1);
    QCOMPARE(cells.size(), 2 * rows);
    for (int r : {0, 1, 4095, 12345, rows - 1}) {
        QCOMPARE(cells[XlsxWorkbook::CellName(r, 0)].value, QStringLiteral("Carcaça %1").arg(r));
        QCOMPARE(cells[XlsxWorkbook::CellName(r, 1)].value, QString::number(r));
    }
}

void TestXlsx::beyondTheLastRowFails()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("book.xlsx")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    XlsxWorkbook book(file, {QString()}, {});
    book.BeginSheet();
    book.Number(XlsxWorkbook::MaxRows - 1, 0, 1); // the last row holds a value
    try {
        book.Number(XlsxWorkbook::MaxRows, 0, 1);
        QFAIL("a row beyond the sheet's last was written");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().contains(QStringLiteral("A1048577")), qPrintable(e.Message()));
    }
    try {
        book.Number(XlsxWorkbook::MaxRows - 1, XlsxWorkbook::MaxColumns, 1);
        QFAIL("a column beyond the sheet's last was written");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().contains(QStringLiteral("XFE1048576")), qPrintable(e.Message()));
    }
}

// A disk that fills up midway: the failure comes back with the system's cause, not as a
// finished file.
void TestXlsx::fullDiskNamesCause()
{
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        QSKIP("no /dev/full on this machine");
    try {
        XlsxWorkbook book(full, {QString()}, {});
        book.BeginSheet();
        for (int r = 0; r < 20000; ++r)
            book.Text(r, 0, QStringLiteral("linha %1 de um disco cheio").arg(r));
        book.Save();
        QFAIL("a workbook was saved on a full disk");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().startsWith(QStringLiteral("Não foi possível gravar o arquivo /dev/full: ")),
                 qPrintable(e.Message()));
        QVERIFY2(e.Message().size() > 40, qPrintable(e.Message())); // the cause follows
    }
}

void TestXlsx::overTheLimitFailsAsRowsArrive_data()
{
    QTest::addColumn<QByteArray>("older"); // the file the export would replace; null: none
    QTest::newRow("no file before") << QByteArray();
    QTest::newRow("an older file") << QByteArray("a workbook of last month");
}

// A workbook past 4 GB (the most this zip form holds) fails while its rows arrive, with the reason,
// and is never put in place: the older file stays, or no file is left. The output starts 1 MB
// short of the limit (a sparse file: nothing below is written), and the sheet is text that deflate
// barely shrinks, several megabytes of it.
void TestXlsx::overTheLimitFailsAsRowsArrive()
{
    QFETCH(QByteArray, older);
    const int rows = 40000;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("book.xlsx"));
    if (!older.isNull()) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(older) == older.size());
    }
    QRandomGenerator random(39);
    QString text(100, QChar());
    int failedAt = -1;
    try {
        OutputFile file(target);
        QVERIFY(file.seek(qint64(0xFFFFFFFFu) - (1 << 20)));
        XlsxWorkbook book(file, {QString()}, {});
        book.BeginSheet();
        for (int r = 0; r < rows && failedAt < 0; ++r) {
            for (QChar &c : text)
                c = QChar(u'a' + random.bounded(26));
            try {
                book.Text(r, 0, text);
            } catch (const Exception &) {
                failedAt = r;
                throw;
            }
        }
        book.Save();
        file.Commit();
        QFAIL("a workbook past 4 GB was saved");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), QStringLiteral("O arquivo passaria de 4 GB, o maior que este formato grava."));
    }
    // the room (1 MB) takes some 15,000 of these rows deflated; the failure comes a buffer or two later
    QVERIFY2(failedAt > 0 && failedAt < rows / 2, qPrintable(QString::number(failedAt)));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             older.isNull() ? QStringList() : QStringList{"book.xlsx"});
    if (!older.isNull()) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), older);
    }
}

void TestXlsx::brokenWorkbookIsNoEmptyOne_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // what the reader names
    QTest::newRow("an empty file") << "empty"
                                   << "not a sound zip archive";
    QTest::newRow("garbage") << "garbage"
                             << "not a sound zip archive";
    QTest::newRow("a workbook cut short") << "cut"
                                          << "not a sound zip archive";
    QTest::newRow("a sheet that is no XML") << "bad sheet"
                                            << "xl/worksheets/sheet1.xml: ";
    QTest::newRow("a listed sheet missing") << "no sheet"
                                            << "no part xl/worksheets/sheet1.xml";
}

// The tests' reader of workbooks fails on a file no spreadsheet could open, instead of finding no
// cells in it: an export test that reads nothing back then fails, and an empty one passes only on
// a sound, empty workbook.
void TestXlsx::brokenWorkbookIsNoEmptyOne()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString sound = written(dir, {QString()}, [](XlsxWorkbook &book) {
        book.BeginSheet();
        for (int r = 0; r < 500; ++r)
            book.Text(r, 0, QStringLiteral("Carcaça %1").arg(r));
    });
    QVERIFY(XlsxReader(sound).Cells(1).size() == 500); // the fixture itself reads
    const QString path = dir.filePath(QStringLiteral("broken.xlsx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    if (kind == QLatin1String("garbage")) {
        file.write("PK\x03\x04 this is not a workbook at all");
    } else if (kind == QLatin1String("cut")) {
        QFile whole(sound);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        file.write(whole.readAll().left(whole.size() / 2));
    } else if (kind != QLatin1String("empty")) {
        // an archive sound in itself, around parts that are not
        ZipWriter zip(file);
        const auto entry = [&](const QByteArray &name, const QByteArray &bytes) {
            zip.BeginEntry(name);
            zip.Append(bytes);
            zip.EndEntry();
        };
        entry("[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
        entry("xl/workbook.xml", "<workbook><sheets><sheet name=\"Relatório\" sheetId=\"1\"/></sheets></workbook>");
        if (kind == QLatin1String("bad sheet"))
            entry("xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c>");
        zip.Finish();
    }
    file.close();
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^workbook .*broken\\.xlsx: " + QRegularExpression::escape(reason)));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, XlsxReader{path});
}

QTEST_GUILESS_MAIN(TestXlsx)
#include "test_xlsx.moc"
