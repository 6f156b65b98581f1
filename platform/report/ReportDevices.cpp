/*
 * Draws the pages of a source through a painter, into a PDF or into PNG images. The overloads
 * taking a report make a fresh run, pass it to the page source version and raise the run's errors
 * last, when the output is already in place. File output is staged and then committed, so the
 * commit must stay the last step of writing.
 */
#include "platform/report/ReportDevices.h"

#include "platform/Exceptions.h"
#include "platform/OutputFile.h"
#include "platform/report/PageFileSet.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PdfDevice.h"
#include "platform/report/TppReport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {
// The messages below in the session's language: the catalogue's context ReportDevices.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(ReportDevices)
};
} // namespace

namespace ReportDevices {

void PaintPages(QPagedPaintDevice &device, PageSource &run, int from, int to)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw Exception(Words::tr("The output device could not be opened"));
    // Page lengths are in micrometres, 25400 to the inch: at 600 dpi a width of 210000 becomes
    // about 4961 pixels.
    const double scale = device.logicalDpiX() / 25400.0;
    // A from below 1 starts at page 1, and a to of 0 or less means up to the last page. The range
    // is tested first, so no page past it is asked for.
    for (int n = qMax(1, from); (to <= 0 || n <= to) && run.HasPage(n); ++n) {
        // begin has already opened the first page: for pages 3 to 5, newPage runs before 4 and 5
        // only.
        if (n > qMax(1, from) && !device.newPage())
            throw Exception(Words::tr("The output device refused a new page"));
        PagePainter::Paint(painter, *run.PageAt(n), run.Fonts(), scale);
    }
    // Ended by hand because the destructor could not report a failure.
    if (!painter.end())
        throw Exception(Words::tr("The output could not be completed"));
}

void WritePdf(PageSource &pages, const QString &title, const QString &fileName, int from, int to)
{
    if (fileName.isEmpty())
        throw Exception(Words::tr("No file name for the PDF output"));
    // written aside and put in place only when complete and synced: a failed run leaves no partial
    // file and keeps whatever file was there
    OutputFile file(fileName);
    PdfDevice::Write(pages, file, {title, QStringLiteral("Classificação"), {}}, from, to);
    file.Commit();
}

void WritePdf(TppReport &report, const QString &fileName)
{
    // Tested before Generate, so a missing name does not cost a whole run.
    if (fileName.isEmpty())
        throw Exception(Words::tr("No file name for the PDF output"));
    auto run = report.Generate();
    WritePdf(*run, report.PrinterSetup.DocumentName, fileName);
    run->RaiseNewErrors();
}

QImage RenderPage(PageSource &run, int n, int dpi)
{
    const auto page = run.PageAt(n);
    const double scale = dpi / 25400.0;
    // At 96 dpi a sheet of 210000 by 297000 gives 794 by 1123 pixels.
    QImage image(qRound(run.PageSize().width() * scale), qRound(run.PageSize().height() * scale), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage holds uninitialised pixels, so the ground must be filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    PagePainter::Paint(painter, *page, run.Fonts(), scale);
    return image;
}

QStringList WritePng(TppReport &report, const QString &fileName, int dpi)
{
    if (fileName.isEmpty())
        throw Exception(Words::tr("No file name for the image output"));
    auto run = report.Generate();
    const QStringList files = WritePng(*run, fileName, dpi);
    run->RaiseNewErrors();
    return files;
}

QStringList WritePng(PageSource &pages, const QString &fileName, int dpi)
{
    if (fileName.isEmpty())
        throw Exception(Words::tr("No file name for the image output"));
    QString base = fileName;
    // "list.PNG" becomes "list"; another extension stays part of the name.
    if (base.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        base.chop(4);
    PageFileSet files(base);
    int n = 1;
    for (; pages.HasPage(n); ++n) {
        // encoded in memory first: a failing write (a full disk) is then the file's plain error
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!RenderPage(pages, n, dpi).save(&buffer, "PNG"))
            throw Exception(Words::tr("Could not encode page %1 as PNG").arg(n));
        OutputFile file(files.StagedFile(n), {}, files.FinalFile(n));
        if (file.write(png) != png.size())
            file.Fail();
        file.Commit();
    }
    // n stopped at the first page not there, so n - 1 is the number written: after three pages n
    // is 4.
    return files.Commit(n - 1);
}

namespace {
const TppInstalledOutput pdfFile(QStringLiteral("PDFFile"),
                                 [](TppReport &report) { WritePdf(report, report.TextFileName); });
const TppInstalledOutput pngFile(QStringLiteral("PNGFile"), [](TppReport &report) {
    WritePng(report, report.TextFileName, report.ImageResolution);
});
} // namespace

} // namespace ReportDevices
