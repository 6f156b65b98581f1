// A code Code 39 cannot carry is reported the same way on every path, once a run: printing directly,
// writing a PDF, printing from the preview (its button and Ctrl+P) and showing the pages on screen.
// The rest of the sheet prints either way.
#include "forms/U_Preview.h"
#include "platform/Exceptions.h"
#include "platform/app/Application.h"
#include "platform/report/PrintDialog.h"
#include "platform/report/TppBDEPipeline.h"
#include "platform/report/TppReport.h"
#include "tests/support/DemoDb.h"
#include "tests/support/ReportFixture.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
// 75 codes over three pages; the 40th, on page 2, has a '#'.
QString rowsWithABadCode()
{
    return QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 75) "
        "SELECT 'Item ' || i AS DESCRICAO, CASE WHEN i = 40 THEN 'x#40' ELSE 'xF5' || i END AS COD_BARRA "
        "FROM n ORDER BY i");
}
} // namespace

class TestReportErrors : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void everyPath_data();
    void everyPath();

private:
    std::unique_ptr<LoadedLibrary> m_library;
    std::unique_ptr<CodeSheet::Sheet> m_sheet;
    TppReport *m_report = nullptr;
    QStringList m_errors;
};

void TestReportErrors::initTestCase() { m_library = std::make_unique<LoadedLibrary>(); }

void TestReportErrors::cleanupTestCase() { m_library.reset(); }

void TestReportErrors::init()
{
    m_sheet = std::make_unique<CodeSheet::Sheet>(rowsWithABadCode());
    m_report = &m_sheet->report;
    m_errors.clear();
    Application->SetOnException([this](QObject *, const std::exception &e) { m_errors << ExceptionMessage(e); });
}

void TestReportErrors::cleanup()
{
    Application->SetOnException({});
    PrintDialog::SetHandler({});
    m_report = nullptr;
    m_sheet.reset();
}

void TestReportErrors::everyPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("reports"); // messages the user sees: one a run
    QTest::addColumn<bool>("printed");
    QTest::newRow("direct print") << "printer" << 1 << true;
    QTest::newRow("PDF file") << "pdf" << 1 << true;
    QTest::newRow("preview's Imprime") << "Imprime" << 1 << true;
    QTest::newRow("preview's Ctrl+P") << "Ctrl+P" << 1 << true;
    QTest::newRow("preview on screen, last page twice") << "screen" << 1 << false;
    QTest::newRow("on screen, then printed from the preview") << "screen+Imprime" << 2 << true;
}

void TestReportErrors::everyPath()
{
    QFETCH(QString, path);
    QFETCH(int, reports);
    QFETCH(bool, printed);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    PrintDialog::SetHandler([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    });
    if (path == QLatin1String("printer") || path == QLatin1String("pdf")) {
        m_report->DeviceType = path == QLatin1String("pdf") ? QStringLiteral("PDFFile") : QStringLiteral("Printer");
        m_report->TextFileName = file;
        try {
            m_report->Print();
        } catch (const Exception &e) {
            m_errors << e.Message();
        }
    } else {
        m_report->DeviceType = QStringLiteral("Screen");
        TF_Preview form;
        QTimer::singleShot(0, &form, [&] {
            if (!QTest::qWaitForWindowActive(&form) || !QTest::qWaitFor([&] { return form.Executed; }))
                QTest::qFail("the preview did not open", __FILE__, __LINE__);
            if (path.startsWith(QLatin1String("screen"))) {
                form.SpeedButton6->click(); // lays every page out, the bad code's page among them
                form.SpeedButton3->click();
                form.SpeedButton6->click();
            }
            if (path.endsWith(QLatin1String("Imprime")))
                form.B_Imprime->click();
            if (path == QLatin1String("Ctrl+P"))
                QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
            form.close();
        });
        form.Execute(m_report);
    }
    QCOMPARE(m_errors.size(), reports);
    for (const QString &e : m_errors)
        QVERIFY2(e.contains(QLatin1String("x#40")) && e.contains(QLatin1String("'#'")), qPrintable(e));
    QCOMPARE(QFile::exists(file), printed);
    if (printed) {
        QStringList codes = PdfTools::ScanCode39(PdfTools::Rasterize(file, 300, dir.filePath(QStringLiteral("p")))[1]);
        QCOMPARE(codes.size(), 29); // page 2: its other 29 codes
        // the bars are glyphs of the bar font: the file came from the PDF device on every path
        QVERIFY(PdfTools::Output(QStringLiteral("pdffonts"), {file}).contains(QLatin1String("Type 3")));
    }
}

QTEST_MAIN(TestReportErrors)
#include "test_report_errors.moc"
