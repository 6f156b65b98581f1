#include "platform/report/PrinterDevice.h"

#if TALMA_CUPS
#include "platform/report/CupsJob.h"
#endif
#include "platform/report/PrintDialog.h"
#include "platform/report/ReportArchive.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/TppReport.h"

#include <QApplication>
#include <QPageSize>
#include <QPrinter>
#include <functional>

namespace PrinterDevice {

namespace {
QPageLayout pageLayout(QSize size, const QString &paperName)
{
    const QSizeF mm(size.width() / 1000.0, size.height() / 1000.0);
    return QPageLayout(QPageSize(mm, QPageSize::Millimeter, paperName, QPageSize::ExactMatch), QPageLayout::Portrait,
                       QMarginsF());
}

#if TALMA_CUPS
// What the print dialog chose, for the job on the print server.
CupsJob::Settings jobSettings(const QPrinter &printer)
{
    CupsJob::Settings settings;
    settings.printer = printer.printerName();
    settings.title = printer.docName();
    settings.copies = printer.copyCount();
    settings.collate = printer.collateCopies();
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        break;
    case QPrinter::DuplexAuto:
        // the pages turn on their long edge unless they lie landscape
        settings.sides = printer.pageLayout().orientation() == QPageLayout::Landscape ? CupsJob::Sides::ShortEdge
                                                                                      : CupsJob::Sides::LongEdge;
        break;
    case QPrinter::DuplexLongSide:
        settings.sides = CupsJob::Sides::LongEdge;
        break;
    case QPrinter::DuplexShortSide:
        settings.sides = CupsJob::Sides::ShortEdge;
        break;
    }
    return settings;
}
#endif

// The printer (or the file the print dialog chose), the pages made only once the dialog has agreed;
// what they could not print is raised once they are printed.
bool printPages(QSize pageSize, const QString &paperName, const QString &documentName, bool showDialog,
                const std::function<std::shared_ptr<PageSource>()> &pages)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(pageSize, paperName));
    if (showDialog && !PrintDialog::Execute(printer, QApplication::activeWindow()))
        return false;
    const std::shared_ptr<PageSource> run = pages();
    if (PrintDialog::ArchiveChosen(printer)) {
        ReportArchive::Write(*run, paperName, documentName, printer.outputFileName());
    } else {
        const bool range = printer.printRange() == QPrinter::PageRange;
        const int from = range ? printer.fromPage() : 1;
        const int to = range ? printer.toPage() : 0;
        // printing to a PDF file goes through the PDF device, like every other PDF the reports write, and
        // so does a print job where the printers are CUPS's; QPrinter paints where there is no CUPS
        if (printer.outputFormat() == QPrinter::PdfFormat)
            ReportDevices::WritePdf(*run, documentName, printer.outputFileName(), from, to);
        else
#if TALMA_CUPS
            CupsJob::Print(*run, jobSettings(printer), from, to);
#else
            ReportDevices::PaintPages(printer, *run, from, to);
#endif
    }
    run->RaiseNewErrors();
    return true;
}

const TppInstalledOutput printer(QStringLiteral("Printer"),
                                 [](TppReport &report) { Print(report, report.ShowPrintDialog); });
} // namespace

bool Print(TppReport &report, bool showDialog)
{
    return printPages(report.PrinterSetup.PageSize(), report.PrinterSetup.PaperName, report.PrinterSetup.DocumentName,
                      showDialog, [&report] { return std::shared_ptr<PageSource>(report.Generate()); });
}

bool Print(ArchivedReport &archive, bool showDialog)
{
    // the archive's own pages: a shared pointer that does not own them
    return printPages(archive.PageSize(), archive.PaperName(), archive.DocumentName(), showDialog,
                      [&archive] { return std::shared_ptr<PageSource>(std::shared_ptr<PageSource>(), &archive); });
}

} // namespace PrinterDevice
