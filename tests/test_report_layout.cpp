// The banded layout, checked on the PDF it writes (pdftotext positions) and on PNG pages: columns
// filled left to right, a group on a new page, a memo that stretches its band, page numbers, and
// before-print events once per page.
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/report/PrintDialog.h"
#include "platform/report/TppBDEPipeline.h"
#include "platform/report/TppReport.h"
#include "tests/support/ReportFixture.h"

#include <QDate>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The empty middle line is deliberate: pdfLayout measures from "um" to "três" as two line steps.
// Both words must stay unique on page 1, since find returns the first hit.
const QString Memo = QStringLiteral("linha um\n\nlinha três");
// Too long for one line of the 60 mm memo, and written with single spaces, because pdfLayout joins
// the wrapped words with one space and compares the result with this text.
const QString LongMemo =
    QStringLiteral("palavras que não cabem numa única linha da coluna e seguem quebradas nas palavras");

// Margins 10 mm; header 20 mm; group header 8 mm; detail 10 mm in three columns of 63 mm; group footer
// 6 mm; page footer 8 mm.
struct SmallReport {
    // Sizes and positions are in thousandths of a millimetre. The data object must outlive this
    // one, which reads through its source. The band events capture this and the controls, so an
    // instance must stay where it was built.
    explicit SmallReport(MemoryData &data)
    {
        // Seven rows, five in group A and two in B; only A4 and B1 carry a memo. Sorting by NOME
        // also keeps each group's rows together. The memos are pasted into SQL literals, so they
        // must hold no single quote.
        data.Query(QStringLiteral("SELECT * FROM (SELECT 'A' GRUPO, 'A1' NOME, '' OBS UNION ALL SELECT 'A', 'A2', '' "
                                  "UNION ALL SELECT 'A', 'A3', '' "
                                  "UNION ALL SELECT 'A', 'A4', '%1' UNION ALL SELECT 'A', 'A5', '' "
                                  "UNION ALL SELECT 'B', 'B1', '%2' UNION ALL SELECT 'B', 'B2', '') ORDER BY NOME")
                       .arg(Memo, LongMemo));
        pipeline.DataSource = data.Source();
        report.DataPipeline = &pipeline;
        report.PrinterSetup.MarginTop = report.PrinterSetup.MarginBottom = 10000;
        report.PrinterSetup.MarginLeft = report.PrinterSetup.MarginRight = 10000;
        // Three columns of 63 mm take 189 of the 190 mm between the margins.
        report.Columns = 3;
        report.ColumnWidth = 63000;

        report.HeaderBand.Height = 20000;
        auto *title = report.HeaderBand.Add<TppLabel>(QStringLiteral("ppLabel1"), 0, 2000, 100000, 6000);
        title->Caption = QStringLiteral("Relatório");
        title->Font = QFont(QStringLiteral("Arial"), 12);
        auto *pageLabel = report.HeaderBand.Add<TppLabel>(QStringLiteral("pplbPagina"), 120000, 2000, 70000, 6000);
        pageLabel->Alignment = TppAlignment::taRightJustified;
        auto *logo = report.HeaderBand.Add<TppImage>(QStringLiteral("ppImage1"), 0, 10000, 20000, 8000);
        logo->Stretch = true;
        logo->MaintainAspectRatio = false;
        // The caption and picture are set here, at print time, so a page shows them only if the
        // event ran before its header was drawn. The counter goes up first, which makes the first
        // page read "Cabeçalho-1".
        report.HeaderBand.BeforePrint = [this, pageLabel, logo] {
            ++headerEvents;
            pageLabel->Caption = QStringLiteral("Cabeçalho-%1").arg(headerEvents);
            QImage red(4, 4, QImage::Format_RGB32);
            red.fill(Qt::red);
            logo->Picture = red;
        };

        TppGroup *group = report.AddGroup(QStringLiteral("GRUPO"));
        // Group B has to start page 2 although page 1 has plenty of room left.
        group->NewPage = true;
        group->HeaderBand.Height = 8000;
        auto *groupName = group->HeaderBand.Add<TppDBText>(QStringLiteral("ppDBText1"), 0, 1000, 80000, 5000);
        groupName->DataField = QStringLiteral("GRUPO");
        group->FooterBand.Height = 6000;
        group->FooterBand.Add<TppLabel>(QStringLiteral("ppLabel3"), 0, 1000, 50000, 4000)->Caption =
            QStringLiteral("Fim");

        report.DetailBand.Height = 10000;
        auto *name = report.DetailBand.Add<TppDBText>(QStringLiteral("ppDBText2"), 1000, 1000, 60000, 4000);
        name->DataField = QStringLiteral("NOME");
        // The box spans 5 to 9 mm of a 10 mm band. Three lines of at least 3 mm each end at 14 mm
        // or lower, so the band must grow to hold A4's memo.
        auto *memo = report.DetailBand.Add<TppDBMemo>(QStringLiteral("ppDBMemo1"), 1000, 5000, 60000, 4000);
        memo->DataField = QStringLiteral("OBS");
        memo->Font = QFont(QStringLiteral("Arial"), 9);
        report.DetailBand.BeforePrint = [this] { ++detailEvents; };

        report.FooterBand.Height = 8000;
        auto *date =
            report.FooterBand.Add<TppSystemVariable>(QStringLiteral("ppSystemVariable1"), 0, 2000, 30000, 4000);
        date->VarType = TppVarType::vtPrintDate;
        auto *page =
            report.FooterBand.Add<TppSystemVariable>(QStringLiteral("ppSystemVariable2"), 170000, 2000, 20000, 4000);
        page->VarType = TppVarType::vtPageNo;
        page->Alignment = TppAlignment::taRightJustified;
    }
    // Declared before the report, which keeps a pointer to it, so that it is destroyed after the
    // report.
    TppBDEPipeline pipeline;
    TppReport report;
    int headerEvents = 0;
    int detailEvents = 0;
};

// Returns the first word equal to the text, on any page when page is 0, or null when there is
// none. The pointer leads into the caller's list and is valid only as long as that list.
const PdfTools::Word *find(const QList<PdfTools::Word> &words, const QString &text, int page = 0)
{
    for (const PdfTools::Word &w : words)
        if (w.text == text && (page == 0 || w.page == page))
            return &w;
    return nullptr;
}
} // namespace

// Each test builds its own data and SmallReport, so the event counters start from zero and no test
// depends on another's output.
class TestReportLayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pdfLayout();
    void pngPages();
    void printer_data();
    void printer();
    void deviceFailures_data();
    void deviceFailures();
    void emptyData();
};

// pdfLayout looks for the printed date as dd/MM/yyyy, so the format is fixed once before the first
// test runs.
void TestReportLayout::initTestCase() { FormatSettings().ShortDateFormat = QStringLiteral("dd/MM/yyyy"); }

// Expected positions are millimetres from the page's top left corner, added up from margin, bands
// above and the control's offset: A1 lies at 10 + 20 + 8 + 1 = 39 mm.
void TestReportLayout::pdfLayout()
{
    MemoryData data({});
    SmallReport r(data);
    QTemporaryDir dir;
    r.report.DeviceType = QStringLiteral("PDFFile");
    r.report.TextFileName = dir.filePath(QStringLiteral("small.pdf"));
    r.report.Print();
    QCOMPARE(PdfTools::PageCount(r.report.TextFileName), 2);
    QCOMPARE(r.headerEvents, 2);
    QCOMPARE(r.detailEvents, 7);
    const QList<PdfTools::Word> words = PdfTools::Words(r.report.TextFileName);
    // QVERIFY expands to a bare return, which a lambda returning a box cannot contain; qFatal ends
    // the program before a null word is dereferenced.
    auto at = [&](const QString &text, int page) {
        const PdfTools::Word *w = find(words, text, page);
        if (!w)
            qFatal("'%s' not on page %d", qPrintable(text), page);
        return w->box;
    };
    // The tolerance is in millimetres and still tells apart positions 1 mm from each other.
    auto near = [](double a, double b) { return qAbs(a - b) < 0.6; };

    // header: title at its box; the caption the event set, once per page
    QVERIFY(near(at("Relatório", 1).left(), 10));
    QVERIFY(near(at("Relatório", 1).top(), 12));
    QVERIFY(near(at("Cabeçalho-1", 1).right(), 200));
    QVERIFY(find(words, "Cabeçalho-2", 2));
    // group header, then details across the columns, left to right
    QVERIFY(near(at("A", 1).top(), 31));
    const double firstLine = at("A1", 1).top();
    QVERIFY(near(firstLine, 10 + 20 + 8 + 1));
    QVERIFY(near(at("A1", 1).left(), 11));
    QVERIFY(near(at("A2", 1).left(), 11 + 63));
    QVERIFY(near(at("A3", 1).left(), 11 + 126));
    QVERIFY(near(at("A2", 1).top(), firstLine) && near(at("A3", 1).top(), firstLine));
    QVERIFY(near(at("A4", 1).left(), 11) && near(at("A4", 1).top(), firstLine + 10));
    QVERIFY(near(at("A5", 1).left(), 11 + 63) && near(at("A5", 1).top(), firstLine + 10));
    // the memo of A4 keeps its empty line, and its lines stretch the band: the group footer follows them
    const double lineOne = at("um", 1).top();
    const double lineThree = at("três", 1).top();
    QVERIFY(near(lineOne, firstLine + 10 + 4));
    QVERIFY(lineThree > lineOne + 1.5 * (lineThree - lineOne) / 2);
    // If the empty line were dropped, the distance would be a single step and half of it would
    // fall below the 3 mm limit.
    const double lineHeight = (lineThree - lineOne) / 2;
    QVERIFY(lineHeight > 3 && lineHeight < 4.5);
    // In an unstretched band "Fim" would lie at about 10 + 20 + 8 + 20 + 1 = 59 mm, too high to
    // clear the third memo line.
    QVERIFY(at("Fim", 1).top() > lineThree + lineHeight);
    // group B on its own page, right under the header
    QVERIFY(!find(words, "B1", 1));
    QVERIFY(near(at("B", 2).top(), 31));
    QVERIFY(near(at("B1", 2).top(), 10 + 20 + 8 + 1));
    QVERIFY(near(at("B2", 2).left(), 11 + 63));
    // the long memo wraps at words inside its 60 mm
    QStringList wrapped;
    double bottom = 0;
    // Keeps the memo's words only: column one, below B1's name and above the group footer. B2
    // starts at 74 mm and is left out by the 72 mm limit.
    for (const PdfTools::Word &w : words)
        if (w.page == 2 && w.box.left() < 72 && w.box.top() > at("B1", 2).top() + 2 &&
            w.box.top() < at("Fim", 2).top()) {
            // The memo's right edge is 10 + 1 + 60 = 71 mm; 0.2 mm is allowed for rounding.
            QVERIFY2(w.box.right() <= 71.2,
                     qPrintable(QStringLiteral("%1 %2 %3").arg(w.text).arg(w.box.left()).arg(w.box.right())));
            wrapped.append(w.text);
            bottom = qMax(bottom, w.box.top());
        }
    QCOMPARE(wrapped.join(' '), LongMemo);
    // The memo starts 4 mm below the name, so a line more than 8 mm below it shows that the text
    // really wrapped.
    QVERIFY(bottom > at("B1", 2).top() + 8);
    // footer: the print date and the page number, right-aligned at 200 mm
    QVERIFY(near(at(QDate::currentDate().toString("dd/MM/yyyy"), 1).left(), 10));
    QVERIFY(near(at("1", 1).right(), 200) && near(at("1", 1).top(), 297 - 10 - 8 + 2));
    QVERIFY(near(at("2", 2).right(), 200));
}

void TestReportLayout::pngPages()
{
    MemoryData data({});
    SmallReport r(data);
    QTemporaryDir dir;
    r.report.DeviceType = QStringLiteral("PNGFile");
    r.report.ImageResolution = 100;
    r.report.TextFileName = dir.filePath(QStringLiteral("small.png"));
    r.report.Print();
    QCOMPARE(r.headerEvents, 2);
    for (int page = 1; page <= 2; ++page) {
        const QImage image(dir.filePath(QStringLiteral("small-%1.png").arg(page)));
        // An A4 page at 100 dots per inch: 827 x 1169 pixels.
        QCOMPARE(image.size(), QSize(qRound(210 / 25.4 * 100), qRound(297 / 25.4 * 100)));
        // the picture the header's event set fills its 20 x 8 mm box at (10, 20) mm
        const double px = 100 / 25.4;
        // The samples lie near two opposite corners of the box and just past its right edge. With
        // its proportions kept, the square picture would be 8 mm wide and could not reach both
        // corners.
        QCOMPARE(image.pixelColor(qRound(11 * px), qRound(21 * px)), QColor(Qt::red));
        QCOMPARE(image.pixelColor(qRound(29 * px), qRound(27.5 * px)), QColor(Qt::red));
        QCOMPARE(image.pixelColor(qRound(31 * px), qRound(27.5 * px)), QColor(Qt::white));
    }
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("small-3.png"))));
}

void TestReportLayout::printer_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("pages");
    QTest::newRow("cancelled") << false << 0;
    QTest::newRow("page 2 to a file") << true << 1;
}

// The dialog comes first; cancelling it prints nothing and runs no event.
void TestReportLayout::printer()
{
    QFETCH(bool, accept);
    QFETCH(int, pages);
    MemoryData data({});
    SmallReport r(data);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("printed.pdf"));
    int dialogs = 0;
    // Takes the dialog's place: it sends the print to a PDF, asks for page 2 only, and returns
    // whether the user accepted.
    PrintDialog::SetHandler([&](QPrinter &printer) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
        return accept;
    });
    r.report.DeviceType = QStringLiteral("Printer");
    r.report.Print();
    // The handler holds references to this function's locals. It is cleared before the first check
    // because a failing QCOMPARE returns at once.
    PrintDialog::SetHandler({});
    QCOMPARE(dialogs, 1);
    QCOMPARE(QFile::exists(file), pages > 0);
    // Two events for one printed page: page 1 is still laid out to reach page 2.
    QCOMPARE(r.headerEvents, accept ? 2 : 0);
    if (pages > 0) {
        QCOMPARE(PdfTools::PageCount(file), pages);
        // Page 2 of the report, where group B starts, is page 1 of the file.
        QVERIFY(find(PdfTools::Words(file), "B1", 1));
    }
}

void TestReportLayout::deviceFailures_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("file");
    QTest::newRow("screen without a viewer") << "Screen"
                                             << "";
    QTest::newRow("unknown device") << "Fax"
                                    << "";
    QTest::newRow("PDF without a file") << "PDFFile"
                                        << "";
    QTest::newRow("PDF in a missing folder") << "PDFFile"
                                             << "/nonexistent/folder/x.pdf";
}

// DeviceType is plain text, so a wrong name comes to light only in Print, which must report each
// of these cases as an Exception.
void TestReportLayout::deviceFailures()
{
    QFETCH(QString, device);
    QFETCH(QString, file);
    MemoryData data({});
    SmallReport r(data);
    r.report.DeviceType = device;
    r.report.TextFileName = file;
    QVERIFY_THROWS_EXCEPTION(Exception, r.report.Print());
}

// No rows: one page with the page bands only.
void TestReportLayout::emptyData()
{
    MemoryData data({QStringLiteral("CREATE TABLE t (GRUPO TEXT, NOME TEXT, OBS TEXT)")});
    SmallReport r(data);
    // Replaces the rows queried by the constructor. The empty table has the same three columns, so
    // the group and the data controls still find their fields.
    data.Query(QStringLiteral("SELECT * FROM t"));
    QTemporaryDir dir;
    r.report.DeviceType = QStringLiteral("PDFFile");
    r.report.TextFileName = dir.filePath(QStringLiteral("empty.pdf"));
    r.report.Print();
    QCOMPARE(PdfTools::PageCount(r.report.TextFileName), 1);
    QCOMPARE(r.detailEvents, 0);
    QVERIFY(find(PdfTools::Words(r.report.TextFileName), "Cabeçalho-1", 1));
}

QTEST_MAIN(TestReportLayout)
#include "test_report_layout.moc"
