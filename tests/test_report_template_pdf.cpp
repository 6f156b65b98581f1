// The demo classification sheet: every page of its PDF, rasterised by poppler, against the same
// page painted by QPainter as the preview paints it.
#include "library/Library.h"
#include "platform/report/PageGenerator.h"
#include "platform/report/PdfDevice.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/TppReport.h"
#include "reports/U_RGabaritoClassificacaoFinal.h"
#include "tests/support/DemoDb.h"
#include "tests/support/PageCompare.h"
#include "tests/support/ReportFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Generates the classification report once from the demo database and sends that single run down
// two paths: written to a PDF file and rasterised from there, and rendered straight to an image.
// Since both sides share the run, a difference between them comes from the drawing, not from the
// data or the layout. The library is loaded and bound to the database before the form is built and
// refreshed.
class TestReportTemplatePdf : public QObject {
    Q_OBJECT
private slots:
    void printedEqualsPreviewed();
};

void TestReportTemplatePdf::printedEqualsPreviewed()
{
    constexpr int dpi = 300;
    LoadedLibrary library;
    DemoDb demo;
    demo.Exec("select \"talma.pkg_talma.set_empresa\"(1)");
    Library_DBSync(demo.Handle());
    TF_RGabaritoClassificacaoFinal form;
    form.RefreshData();
    auto run = form.ppReport1->Generate();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("demo.pdf"));
    {
        // The inner scope closes the file, so its buffered bytes are written before the rasteriser
        // opens it by name.
        QFile out(pdf);
        QVERIFY(out.open(QIODevice::WriteOnly));
        PdfDevice::Write(*run, out, {});
    }
    const QStringList pages = PdfTools::Rasterize(pdf, dpi, dir.filePath(QStringLiteral("page")));
    QCOMPARE(pages.size(), 8);
    for (int n = 1; n <= pages.size(); ++n) {
        const QImage printed(pages[n - 1]);
        const QImage previewed = ReportDevices::RenderPage(*run, n, dpi);
        // The two sides may round the page to whole pixels differently: 210 mm at 300 dpi is
        // 2480.3 pixels, so 2480 against 2481 passes.
        QVERIFY(qAbs(printed.width() - previewed.width()) <= 1 && qAbs(printed.height() - previewed.height()) <= 1);
        const PageCompare::Difference d = PageCompare::Compare(printed, previewed, dpi);
        const QString detail =
            QStringLiteral("page %1: worst cell %2 at %3, mean %4").arg(n).arg(d.worstCell).arg(d.worstAt).arg(d.mean);
        QVERIFY2(d.worstCell < 0.2, qPrintable(detail));
        QVERIFY2(d.mean < 0.01, qPrintable(detail)); // bar edges rounded to the raster's pixels by QPainter
    }
}

QTEST_MAIN(TestReportTemplatePdf)
#include "test_report_template_pdf.moc"
