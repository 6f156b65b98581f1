#include "platform/report/PrinterDevice.h"

#include "platform/report/PageGenerator.h"
#include "platform/report/PrintDialog.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/TppReport.h"

#include <QApplication>
#include <QPageSize>
#include <QPrinter>

namespace PrinterDevice {

namespace {
QPageLayout pageLayout(const TppReport &report)
{
    const QSize size = report.PrinterSetup.PageSize();
    const QSizeF mm(size.width() / 1000.0, size.height() / 1000.0);
    return QPageLayout(QPageSize(mm, QPageSize::Millimeter, report.PrinterSetup.PaperName, QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF());
}

// Linked whole into every program that links the report clients, so the device is always there.
[[maybe_unused]] const bool installed = [] {
    TppReport::InstallOutput(QStringLiteral("Printer"), [](TppReport &report) { Print(report, report.ShowPrintDialog); });
    return true;
}();
} // namespace

bool Print(TppReport &report, bool showDialog)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.PrinterSetup.DocumentName);
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(report));
    if (showDialog && !PrintDialog::Execute(printer, QApplication::activeWindow()))
        return false;
    auto run = report.Generate();
    const bool range = printer.printRange() == QPrinter::PageRange;
    const int from = range ? printer.fromPage() : 1;
    const int to = range ? printer.toPage() : 0;
    // printing to a PDF file goes through the PDF device, like every other PDF the reports write
    if (printer.outputFormat() == QPrinter::PdfFormat)
        ReportDevices::WritePdfFile(report, *run, printer.outputFileName(), from, to);
    else
        ReportDevices::PaintPages(printer, *run, from, to);
    run->RaiseNewErrors();
    return true;
}

} // namespace PrinterDevice
