// Code 39 as the sheets print it: the encoding rules, the printed width (checked, never wrapped past
// an int), and codes that an independent reader (zbar) decodes from a PDF page rendered at 300 dpi.
#include "platform/Exceptions.h"
#include "platform/report/Code39.h"
#include "platform/report/PageGenerator.h"
#include "platform/report/TppBDEPipeline.h"
#include "platform/report/TppComponents.h"
#include "platform/report/TppReport.h"
#include "tests/support/ReportFixture.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

class TestReportCode39 : public QObject {
    Q_OBJECT
private slots:
    void width_data();
    void width();
    void widthBeyondAnInt_data();
    void widthBeyondAnInt();
    void refusesCharacters_data();
    void refusesCharacters();
    void decodesFromPdf();
    void longCodes_data();
    void longCodes();

private:
    // Codes printed one per detail row of the sheet, to a PDF rasterized at 300 dpi; the run's
    // messages into *errors (without it they fail the test).
    QImage printSheet(const QStringList &codes, QTemporaryDir &dir, QString *pngFile, QString *errors = nullptr);
};

void TestReportCode39::width_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("microns");
    QTest::newRow("4 characters") << "xF51" << 25400;
    QTest::newRow("5 characters") << "xSAVE" << 29718;
    QTest::newRow("6 characters") << "xF5123" << 34036;
    QTest::newRow("8 characters") << "xF111234" << 42672;
}

// The bars' own geometry, and the same width measured on the page a PDF prints.
void TestReportCode39::width()
{
    QFETCH(QString, text);
    QFETCH(int, microns);
    const QString normalized = Code39::Normalize(text);
    QCOMPARE(Code39::Width(normalized), microns);
    const QVector<Code39::Bar> bars = Code39::Encode(normalized);
    QCOMPARE(bars.size(), (text.size() + 2) * 5);
    QCOMPARE(bars.first().left, 0);
    QCOMPARE(bars.last().left + bars.last().width, microns);
    for (const Code39::Bar &b : bars)
        QVERIFY(b.width == 254 || b.width == 762);

    QTemporaryDir dir;
    QString png;
    const QImage page = printSheet({text}, dir, &png);
    // The first code of the sheet: its bars start at the box's left edge (margin + 2.117 mm).
    constexpr double pxPerMm = 300 / 25.4;
    const int y = qRound((6.35 + CodeSheet::HeaderHeight / 1000.0 + CodeSheet::CodeTop / 1000.0 + 3) * pxPerMm);
    int first = -1, last = -1;
    for (int x = 0; x < qRound((6.35 + CodeSheet::ColumnWidth / 1000.0) * pxPerMm); ++x)
        if (qGray(page.pixel(x, y)) < 128) {
            if (first < 0)
                first = x;
            last = x;
        }
    QVERIFY(first >= 0);
    QVERIFY(qAbs(first / pxPerMm - (6.35 + CodeSheet::CodeLeft / 1000.0)) < 0.1);
    QVERIFY2(qAbs((last + 1 - first) / pxPerMm - microns / 1000.0) < 0.1,
             qPrintable(QStringLiteral("printed %1 mm").arg((last + 1 - first) / pxPerMm)));
}

void TestReportCode39::widthBeyondAnInt_data()
{
    QTest::addColumn<int>("narrow");
    QTest::addColumn<int>("ratio");
    constexpr int intMax = std::numeric_limits<int>::max();
    QTest::newRow("bars a quarter of an int wide") << intMax / 4 << 3;
    QTest::newRow("bars 100 m wide") << 100000000 << 3;
    QTest::newRow("a ratio of an int") << 254 << intMax;
    QTest::newRow("both at an int") << intMax << intMax;
    QTest::newRow("bars of no width") << 0 << 3;
    QTest::newRow("bars of a negative width") << -254 << 3;
    QTest::newRow("a ratio of 0") << 254 << 0;
}

// A code whose width is no int, or whose bars have no width, has no width: Width and Encode throw,
// naming the code, where the arithmetic used to wrap; the sheet prints such a code's text framed and
// names it, as it does a code too wide for its column.
void TestReportCode39::widthBeyondAnInt()
{
    QFETCH(int, narrow);
    QFETCH(int, ratio);
    QVERIFY(!Code39::CheckedWidth(QStringLiteral("XF51"), narrow, ratio));
    try {
        Code39::Width(QStringLiteral("XF51"), narrow, ratio);
        QFAIL("no exception");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().contains(QLatin1String("\"XF51\"")), qPrintable(e.Message()));
    }
    QVERIFY_THROWS_EXCEPTION(Exception, Code39::Encode(QStringLiteral("XF51"), narrow, ratio));

    MemoryData data({});
    data.Query(QStringLiteral("SELECT 'Item' AS DESCRICAO, 'xF51' AS COD_BARRA"));
    TppBDEPipeline pipeline;
    pipeline.DataSource = data.Source();
    TppReport report;
    CodeSheet::Build(report, pipeline);
    for (const auto &element : report.DetailBand.Elements())
        if (auto *code = dynamic_cast<TppDBBarCode *>(element.get())) {
            code->BarWidth = narrow;
            code->WideBarRatio = ratio;
        }
    const auto run = report.Generate();
    bool framed = false;
    for (const PageItem &item : run->PageAt(1)->items)
        framed = framed || (item.kind == PageItem::Kind::Text && item.text == QLatin1String("xF51"));
    QVERIFY(framed);
    QCOMPARE(run->Errors().size(), 1);
    QVERIFY2(run->Errors().first().contains(QLatin1String("\"XF51\""), Qt::CaseInsensitive),
             qPrintable(run->Errors().first()));
}

void TestReportCode39::refusesCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("character");
    QTest::newRow("accented") << "xFÇ1"
                              << "Ç";
    QTest::newRow("start/stop inside") << "A*B"
                                       << "*";
    QTest::newRow("underscore") << "x_1"
                                << "_";
}

// The message names the character and the whole text, and a print to PDF fails with it.
void TestReportCode39::refusesCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, character);
    try {
        Code39::Normalize(text);
        QFAIL("no exception");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().contains(QLatin1Char('\'') + character + QLatin1Char('\'')), qPrintable(e.Message()));
        QVERIFY2(e.Message().contains(text), qPrintable(e.Message()));
    }
    MemoryData data({});
    data.Query(QStringLiteral("SELECT 'x' AS DESCRICAO, '%1' AS COD_BARRA").arg(text));
    TppBDEPipeline pipeline;
    pipeline.DataSource = data.Source();
    TppReport report;
    CodeSheet::Build(report, pipeline);
    QTemporaryDir dir;
    report.DeviceType = QStringLiteral("PDFFile");
    report.TextFileName = dir.filePath(QStringLiteral("bad.pdf"));
    QVERIFY_THROWS_EXCEPTION(Exception, report.Print());
}

// Every character of the set, and codes of 4 to 8 characters (wider than their box), scan back.
void TestReportCode39::decodesFromPdf()
{
    const QStringList codes = {"0123456789", "ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ",   "-. $/+%", "xF51",
                               "xSAVE",      "xF5123",     "xF10123",    "xF111234", "xf8 12"};
    QTemporaryDir dir;
    QString png;
    printSheet(codes, dir, &png);
    QStringList scanned = PdfTools::ScanCode39(png);
    QStringList expected;
    for (const QString &c : codes)
        expected.append(c.toUpper());
    scanned.sort();
    expected.sort();
    QCOMPARE(scanned, expected);
}

void TestReportCode39::longCodes_data()
{
    QTest::addColumn<QStringList>("codes"); // filling the three columns of the first row left to right
    QTest::addColumn<QStringList>("tooLong");
    const QString twelve = "ABCDEFGHIJKL", thirteen = "ABCDEFGHIJKLM", twenty = "XF11234567890123456X";
    QTest::newRow("12 characters in every column")
        << QStringList{twelve, "MNOPQRSTUVWX", "0123456789-."} << QStringList{};
    QTest::newRow("13 characters in the first column")
        << QStringList{thirteen, "xF51", "xF52"} << QStringList{thirteen};
    QTest::newRow("20 characters in the middle column") << QStringList{"xF51", twenty, "xF52"} << QStringList{twenty};
    QTest::newRow("13 characters in the last column, past the paper's edge")
        << QStringList{"xF51", "xF52", thirteen} << QStringList{thirteen};
}

// A code prints only with ten narrow widths of blank after its bars inside its column (the next
// column's code, or the paper's edge, comes after it): a longer one prints its text framed, without
// bars, and the run names it; every code that prints scans.
void TestReportCode39::longCodes()
{
    QFETCH(QStringList, codes);
    QFETCH(QStringList, tooLong);
    QTemporaryDir dir;
    QString png, errors;
    printSheet(codes, dir, &png, &errors);
    for (const QString &code : tooLong)
        QVERIFY2(errors.contains('"' + code + '"') && errors.contains("too wide"), qPrintable(errors));
    QCOMPARE(errors.isEmpty(), tooLong.isEmpty());
    QStringList expected;
    for (const QString &c : codes)
        if (!tooLong.contains(c))
            expected.append(c.toUpper());
    QStringList scanned = PdfTools::ScanCode39(png);
    scanned.sort();
    expected.sort();
    QCOMPARE(scanned, expected);
}

QImage TestReportCode39::printSheet(const QStringList &codes, QTemporaryDir &dir, QString *pngFile, QString *errors)
{
    QStringList rows;
    for (const QString &c : codes)
        rows.append(QStringLiteral("SELECT %1 AS N, 'Item' AS DESCRICAO, '%2' AS COD_BARRA").arg(rows.size()).arg(c));
    MemoryData data({});
    data.Query(rows.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY N"));
    TppBDEPipeline pipeline;
    pipeline.DataSource = data.Source();
    TppReport report;
    CodeSheet::Build(report, pipeline);
    report.DeviceType = QStringLiteral("PDFFile");
    report.TextFileName = dir.filePath(QStringLiteral("codes.pdf"));
    try {
        report.Print();
    } catch (const Exception &e) {
        if (!errors)
            throw;
        *errors = e.Message();
    }
    const QStringList pages = PdfTools::Rasterize(report.TextFileName, 300, dir.filePath(QStringLiteral("page")));
    if (pages.size() != 1)
        qFatal("expected one page");
    *pngFile = pages.first();
    return QImage(pages.first());
}

QTEST_MAIN(TestReportCode39)
#include "test_report_code39.moc"
