// The bar-code sheet (three codes a row, ten rows a page) through the report engine:
//   report_bench pdf FILE PAGES   writes the sheet to a PDF and prints the time and peak memory
//   report_bench screen PAGES     times page 1 of the sheet appearing in the viewer
#include "platform/report/TppViewer.h"
#include "tests/support/ReportFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("pdf")) {
        CodeSheet::Sheet sheet(args[3].toInt() * 30);
        sheet.report.DeviceType = QStringLiteral("PDFFile");
        sheet.report.TextFileName = args[2];
        QElapsedTimer timer;
        timer.start();
        sheet.report.Print();
        std::printf("engine  %d pages to PDF: %.2f s, peak memory %.1f MB\n", args[3].toInt(), timer.elapsed() / 1000.0,
                    peakMegabytes());
        return 0;
    }
    if (args.size() == 3 && args[1] == QLatin1String("screen")) {
        CodeSheet::Sheet sheet(args[2].toInt() * 30);
        TppViewer viewer;
        viewer.resize(1000, 800);
        viewer.SetReport(&sheet.report);
        viewer.show();
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        sheet.report.DeviceType = QStringLiteral("Screen");
        sheet.report.Print();
        viewer.viewport()->repaint();
        std::printf("engine  page 1 of %d pages on screen: %.1f ms\n", args[2].toInt(), timer.nsecsElapsed() / 1e6);
        return 0;
    }
    std::fprintf(stderr, "usage: report_bench pdf FILE PAGES | screen PAGES\n");
    return 2;
}
