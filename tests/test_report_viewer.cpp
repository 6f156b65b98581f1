// The page viewer over a 1,000-page sheet: showing page 1 lays out page 1 only, navigation clamps
// at both ends, zoom settings and scroll ranges, and the page it paints.
#include "platform/Exceptions.h"
#include "platform/report/TppBDEPipeline.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppViewer.h"
#include "tests/support/ReportFixture.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

// Drives a viewer over a report of 30,000 rows held in memory and checks the page number, status
// text, signals, scroll bars and painted pixels that result. The data, pipeline, report and viewer
// are built and joined in init, with the screen chosen as the device but nothing printed yet. Each
// test then calls Print itself, and the viewer is moved, zoomed or grabbed from page 1 onwards.
// The last test changes which viewer belongs to the report before it prints.
class TestReportViewer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstPageOnly();
    void navigation_data();
    void navigation();
    void zoom_data();
    void zoom();
    void paintsThePage();
    void screenIsTheViewerLastSet_data();
    void screenIsTheViewerLastSet();

private:
    std::unique_ptr<MemoryData> m_data;
    std::unique_ptr<TppBDEPipeline> m_pipeline;
    std::unique_ptr<TppReport> m_report;
    std::unique_ptr<TppViewer> m_viewer;
    int m_headers = 0;
};

// Qt Test runs this before each data row as well as each plain test, so no page position or zoom
// carries over from one row to the next.
void TestReportViewer::init()
{
    m_data = std::make_unique<MemoryData>(QStringList{});
    // At 30 rows to a page this makes the 1,000 pages that the navigation rows count on.
    m_data->Query(CodeSheet::Rows(30000));
    m_pipeline = std::make_unique<TppBDEPipeline>();
    m_pipeline->DataSource = m_data->Source();
    m_report = std::make_unique<TppReport>();
    CodeSheet::Build(*m_report, *m_pipeline);
    m_headers = 0;
    // The header band is printed once for a page, so the counter tells how many pages were laid
    // out: it must stand at 1 after page 1 is shown.
    m_report->HeaderBand.BeforePrint = [this] { ++m_headers; };
    m_viewer = std::make_unique<TppViewer>();
    m_viewer->resize(900, 700);
    m_viewer->SetReport(m_report.get());
    m_viewer->show();
    m_report->DeviceType = QStringLiteral("Screen");
}

// Destroys the objects in the reverse of the order in which init built them, because the viewer
// was given a plain pointer to the report, and the report was built on the pipeline and its data.
// A test may already have emptied m_viewer; resetting an empty unique_ptr does nothing.
void TestReportViewer::cleanup()
{
    m_viewer.reset();
    m_report.reset();
    m_pipeline.reset();
    m_data.reset();
}

void TestReportViewer::firstPageOnly()
{
    QSignalSpy pages(m_viewer.get(), &TppViewer::PageChange);
    QSignalSpy status(m_viewer.get(), &TppViewer::StatusChange);
    m_report->Print();
    QCOMPARE(m_viewer->AbsolutePageNo(), 1);
    QCOMPARE(m_headers, 1);
    QCOMPARE(pages.count(), 1);
    QVERIFY(status.count() >= 1);
    // The status has no total yet, as only one page has been laid out; the total appears once the
    // last page has been reached.
    QCOMPARE(m_viewer->Status(), QStringLiteral("Página 1"));
    m_viewer->LastPage();
    QCOMPARE(m_viewer->AbsolutePageNo(), 1000);
    QCOMPARE(m_viewer->Status(), QStringLiteral("Página 1000 de 1000"));
}

void TestReportViewer::navigation_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("page");
    // PageChange signals expected, one for each step that lands on a different page: "goto500
    // prior" goes from 1 to 500 to 499 and gives 2, while "prior" on page 1 stays there and gives
    // 0.
    QTest::addColumn<int>("changes");
    QTest::newRow("next") << "next" << 2 << 1;
    QTest::newRow("prior at the first page") << "prior" << 1 << 0;
    QTest::newRow("goto 500, prior") << "goto500 prior" << 499 << 2;
    QTest::newRow("past the end") << "goto5000" << 1000 << 1;
    QTest::newRow("below 1") << "next goto0" << 1 << 2;
    QTest::newRow("last, next") << "last next" << 1000 << 1;
    QTest::newRow("last, first") << "last first" << 1 << 2;
}

void TestReportViewer::navigation()
{
    QFETCH(QString, steps);
    QFETCH(int, page);
    QFETCH(int, changes);
    m_report->Print();
    // Attached after Print, so the signal for first showing page 1 is not counted.
    QSignalSpy spy(m_viewer.get(), &TppViewer::PageChange);
    for (const QString &step : steps.split(' ')) {
        // A step that is none of the four names is a goto: mid(4) drops the word and leaves the
        // number, so "goto5000" asks for page 5000 and must end on 1000.
        if (step == "next")
            m_viewer->NextPage();
        else if (step == "prior")
            m_viewer->PriorPage();
        else if (step == "last")
            m_viewer->LastPage();
        else if (step == "first")
            m_viewer->FirstPage();
        else
            m_viewer->GotoPage(step.mid(4).toInt());
    }
    QCOMPARE(m_viewer->AbsolutePageNo(), page);
    QCOMPARE(spy.count(), changes);
}

void TestReportViewer::zoom_data()
{
    QTest::addColumn<int>("setting");
    // 0 applies the setting in the first column; another value is set as a percentage, which must
    // by itself switch the viewer to zsPercentage.
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("scrollsDown");
    QTest::addColumn<bool>("scrollsAcross");
    const int width = int(TppViewer::TppZoomSetting::zsPageWidth);
    const int whole = int(TppViewer::TppZoomSetting::zsWholePage);
    const int percentage = int(TppViewer::TppZoomSetting::zsPercentage);
    QTest::newRow("page width") << width << 0 << true << false;
    QTest::newRow("whole page") << whole << 0 << false << false;
    // At 96 logical dpi the page is about 794 by 1123 pixels at 100%, narrower than the 900-pixel
    // viewer but taller than its 700, so it scrolls down only. At 150% it is about 1191 pixels
    // wide and scrolls across too.
    QTest::newRow("100%") << percentage << 100 << true << false;
    QTest::newRow("150%") << percentage << 150 << true << true;
    QTest::newRow("10%") << percentage << 10 << false << false;
}

void TestReportViewer::zoom()
{
    QFETCH(int, setting);
    QFETCH(int, percent);
    QFETCH(bool, scrollsDown);
    QFETCH(bool, scrollsAcross);
    m_report->Print();
    if (percent)
        m_viewer->SetZoomPercentage(percent);
    else
        m_viewer->SetZoomSetting(TppViewer::TppZoomSetting(setting));
    QCOMPARE(int(m_viewer->ZoomSetting()), setting);
    const QWidget *view = m_viewer->viewport();
    const double dpi = m_viewer->logicalDpiX();
    const double pageWidth = 210 / 25.4 * dpi;
    const double pageHeight = 297 / 25.4 * dpi;
    // The two fitted settings are worked out from the viewport less 60 pixels in each direction.
    // Whole page takes the smaller of the two ratios, so that neither side of the page overflows.
    int expected = percent;
    if (setting == int(TppViewer::TppZoomSetting::zsPageWidth))
        expected = qRound((view->width() - 60) / pageWidth * 100);
    else if (setting == int(TppViewer::TppZoomSetting::zsWholePage))
        expected = qRound(qMin((view->width() - 60) / pageWidth, (view->height() - 60) / pageHeight) * 100);
    QCOMPARE(m_viewer->ZoomPercentage(), expected);
    QCOMPARE(m_viewer->verticalScrollBar()->maximum() > 0, scrollsDown);
    QCOMPARE(m_viewer->horizontalScrollBar()->maximum() > 0, scrollsAcross);
    QVERIFY(m_viewer->verticalScrollBar()->singleStep() > 0);
}

// The page area is painted: white paper with dark bars, on the viewer's background.
void TestReportViewer::paintsThePage()
{
    m_report->Print();
    const QImage shot = m_viewer->viewport()->grab().toImage();
    const QColor background = m_viewer->viewport()->palette().color(QPalette::Dark);
    int paper = 0, ink = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) {
            const QColor c = shot.pixelColor(x, y);
            paper += c == m_viewer->PageColor;
            ink += qGray(c.rgb()) < 64;
        }
    // The loop samples every second pixel both ways, a quarter of the image, so a bound of one
    // sixteenth of all pixels asks for more than a quarter of the samples to be paper.
    QVERIFY(paper > shot.width() * shot.height() / 16);
    QVERIFY(qAbs(qGray(shot.pixel(5, 5)) - qGray(background.rgb())) <= 2); // around the page
    QVERIFY(ink > 100);
}

void TestReportViewer::screenIsTheViewerLastSet_data()
{
    QTest::addColumn<QString>("change"); // to the viewer set on the report in init
    QTest::addColumn<int>("shownIn");    // 1 that viewer, 2 a second one, 0 none: the print fails
    QTest::newRow("none") << "" << 1;
    QTest::newRow("a second viewer set on it") << "second" << 2;
    QTest::newRow("the viewer closed") << "closed" << 0;
    QTest::newRow("the viewer set on another report") << "moved" << 0;
    QTest::newRow("the viewer set on none") << "none" << 0;
}

// A "Screen" print shows the report in the viewer last set on it, and fails, naming the report,
// once that viewer has gone or shows something else.
void TestReportViewer::screenIsTheViewerLastSet()
{
    QFETCH(QString, change);
    QFETCH(int, shownIn);
    m_report->setObjectName(QStringLiteral("ppReport1"));
    TppViewer second;
    TppReport other;
    // The empty change of the first row matches no branch and leaves the viewer from init in
    // place.
    if (change == "second")
        second.SetReport(m_report.get());
    else if (change == "closed")
        m_viewer.reset();
    else if (change == "moved")
        m_viewer->SetReport(&other);
    else if (change == "none")
        m_viewer->SetReport(nullptr);
    if (shownIn == 0) {
        try {
            m_report->Print();
            QFAIL("a report printed to a screen it has not");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("ppReport1: no viewer to show the report on"));
        }
        // The print has to fail before any layout starts, so not even the first header was
        // printed. The return then keeps the checks below from using m_viewer, which is null in
        // the "closed" row.
        QCOMPARE(m_headers, 0);
        return;
    }
    m_report->Print();
    // A viewer that shows nothing stays at page 0, so the two checks together prove that the
    // report went to the intended viewer and not to the other.
    QCOMPARE(second.AbsolutePageNo(), shownIn == 2 ? 1 : 0);
    QCOMPARE(m_viewer->AbsolutePageNo(), shownIn == 1 ? 1 : 0);
}

QTEST_MAIN(TestReportViewer)
#include "test_report_viewer.moc"
