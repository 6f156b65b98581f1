#include "platform/report/ReportDevices.h"

#include "platform/Exceptions.h"
#include "platform/report/PageGenerator.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PrintDialog.h"
#include "platform/report/ReportArchive.h"
#include "platform/report/TppReport.h"

#include <QApplication>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace ReportDevices {

namespace {
QPageLayout pageLayout(QSize size, const QString &paperName)
{
    const QSizeF mm(size.width() / 1000.0, size.height() / 1000.0);
    return QPageLayout(QPageSize(mm, QPageSize::Millimeter, paperName, QPageSize::ExactMatch), QPageLayout::Portrait,
                       QMarginsF());
}

// The printer (or the file the print dialog chose), the pages made only once the dialog has agreed.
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
        return true;
    }
    const bool range = printer.printRange() == QPrinter::PageRange;
    PaintPages(printer, *run, range ? printer.fromPage() : 1, range ? printer.toPage() : 0);
    return true;
}
} // namespace

void PaintPages(QPagedPaintDevice &device, PageSource &run, int from, int to)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw Exception(QStringLiteral("The output device could not be opened"));
    const double scale = device.logicalDpiX() / 25400.0;
    for (int n = qMax(1, from); (to <= 0 || n <= to) && run.HasPage(n); ++n) {
        if (n > qMax(1, from) && !device.newPage())
            throw Exception(QStringLiteral("The output device refused a new page"));
        PagePainter::Paint(painter, *run.PageAt(n), run.Fonts(), scale);
    }
    if (!painter.end())
        throw Exception(QStringLiteral("The output could not be completed"));
}

void WritePdf(TppReport &report, const QString &fileName)
{
    if (fileName.isEmpty())
        throw Exception(QStringLiteral("No file name for the PDF output"));
    auto run = report.Generate();
    WritePdf(*run, report.PrinterSetup.PaperName, report.PrinterSetup.DocumentName, fileName);
}

void WritePdf(PageSource &pages, const QString &paperName, const QString &title, const QString &fileName)
{
    if (fileName.isEmpty())
        throw Exception(QStringLiteral("No file name for the PDF output"));
    // written aside and put in place only when complete: a failed run leaves no partial file and
    // keeps whatever file was there
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Classificação"));
        writer.setPageLayout(pageLayout(pages.PageSize(), paperName));
        PaintPages(writer, pages);
    }
    if (!file.commit())
        throw Exception(QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString()));
}

QImage RenderPage(PageSource &run, int n, int dpi)
{
    const auto page = run.PageAt(n);
    const double scale = dpi / 25400.0;
    QImage image(qRound(run.PageSize().width() * scale), qRound(run.PageSize().height() * scale), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    PagePainter::Paint(painter, *page, run.Fonts(), scale);
    return image;
}

QStringList WritePng(TppReport &report, const QString &fileName, int dpi)
{
    if (fileName.isEmpty())
        throw Exception(QStringLiteral("No file name for the image output"));
    auto run = report.Generate();
    return WritePng(*run, fileName, dpi);
}

QStringList WritePng(PageSource &pages, const QString &fileName, int dpi)
{
    if (fileName.isEmpty())
        throw Exception(QStringLiteral("No file name for the image output"));
    QString base = fileName;
    if (base.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        base.chop(4);
    QStringList files;
    for (int n = 1; pages.HasPage(n); ++n) {
        const QString name = QStringLiteral("%1-%2.png").arg(base).arg(n);
        if (!RenderPage(pages, n, dpi).save(name, "PNG"))
            throw Exception(QStringLiteral("Could not write %1").arg(name));
        files.append(name);
    }
    return files;
}

bool PrintToPrinter(TppReport &report, bool showDialog)
{
    return printPages(report.PrinterSetup.PageSize(), report.PrinterSetup.PaperName, report.PrinterSetup.DocumentName, showDialog,
                      [&report] { return std::shared_ptr<PageSource>(report.Generate()); });
}

bool PrintToPrinter(ArchivedReport &archive, bool showDialog)
{
    // the archive's own pages: a shared pointer that does not own them
    return printPages(archive.PageSize(), archive.PaperName(), archive.DocumentName(), showDialog,
                      [&archive] { return std::shared_ptr<PageSource>(std::shared_ptr<PageSource>(), &archive); });
}

} // namespace ReportDevices
