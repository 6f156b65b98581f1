#pragma once
// The output devices of the engine: pages to a paged paint device (a printer), to a PDF file (the
// cairo device), to PNG files, to an image. Each draws a page source: a report's run or an archive.
// A report's file output raises what its run could not print once the file is complete.
#include "platform/report/PageGenerator.h" // a run is a PageSource: callers pass theirs as they are
#include "platform/report/PdfDevice.h"

#include <QImage>
#include <QStringList>

class QPagedPaintDevice;
class TppReport;

namespace ReportDevices {

// Writes every page (or pages from..to, 1-based, inclusive) to a device already set to the page size.
void PaintPages(QPagedPaintDevice &device, PageSource &run, int from = 1, int to = 0);
// Pages from..to to a PDF file through the PDF device, put in place only once complete.
void WritePdfFile(PageSource &pages, const PdfDevice::Options &options, const QString &fileName, int from = 1,
                  int to = 0);
void WritePdf(TppReport &report, const QString &fileName);
// The pages of a run or an archive, titled.
void WritePdf(PageSource &pages, const QString &title, const QString &fileName);
// One PNG a page: NAME-1.png, NAME-2.png, ... beside fileName (its ".png" suffix dropped). Returns them.
QStringList WritePng(TppReport &report, const QString &fileName, int dpi);
QStringList WritePng(PageSource &pages, const QString &fileName, int dpi);
// Page n (1-based) of a run at a resolution, on white.
QImage RenderPage(PageSource &run, int n, int dpi);

} // namespace ReportDevices
