#include "platform/report/ReportDevices.h"

#include "platform/Exceptions.h"
#include "platform/report/PageFileSet.h"
#include "platform/report/PageGenerator.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PrintDialog.h"
#include "platform/report/TppReport.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace ReportDevices {

namespace {
QPageLayout pageLayout(const TppReport &report)
{
    const QSize size = report.PrinterSetup.PageSize();
    const QSizeF mm(size.width() / 1000.0, size.height() / 1000.0);
    return QPageLayout(QPageSize(mm, QPageSize::Millimeter, report.PrinterSetup.PaperName, QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF());
}
} // namespace

void PaintPages(QPagedPaintDevice &device, PageGenerator &run, int from, int to)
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
    // written aside and put in place only when complete: a failed run leaves no partial file and
    // keeps whatever file was there
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString()));
    auto run = report.Generate();
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setTitle(report.PrinterSetup.DocumentName);
        writer.setCreator(QStringLiteral("Classificação"));
        writer.setPageLayout(pageLayout(report));
        PaintPages(writer, *run);
    }
    if (!file.commit())
        throw Exception(QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString()));
}

QImage RenderPage(PageGenerator &run, int n, int dpi)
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
    QString base = fileName;
    if (base.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        base.chop(4);
    PageFileSet pages(base);
    int n = 1;
    for (; run->HasPage(n); ++n) {
        // encoded in memory first: a failing write (a full disk) is then the file's plain error
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!RenderPage(*run, n, dpi).save(&buffer, "PNG"))
            throw Exception(QStringLiteral("Could not encode page %1 as PNG").arg(n));
        QSaveFile file(pages.StagedFile(n));
        if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit())
            throw Exception(QStringLiteral("Could not write %1: %2").arg(pages.FinalFile(n), file.errorString()));
    }
    return pages.Commit(n - 1);
}

bool PrintToPrinter(TppReport &report, bool showDialog)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.PrinterSetup.DocumentName);
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(report));
    if (showDialog && !PrintDialog::Execute(printer, QApplication::activeWindow()))
        return false;
    auto run = report.Generate();
    const bool range = printer.printRange() == QPrinter::PageRange;
    PaintPages(printer, *run, range ? printer.fromPage() : 1, range ? printer.toPage() : 0);
    return true;
}

} // namespace ReportDevices
