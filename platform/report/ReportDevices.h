#pragma once
// The output devices of the engine: pages to a paged paint device (a printer), to a PDF file (the
// cairo device), to PNG files, to an image. Each file output raises what its run could not print once
// the file is complete.
#include <QImage>
#include <QStringList>

class PageGenerator;
class QPagedPaintDevice;
class TppReport;

namespace ReportDevices {

// Writes every page (or pages from..to, 1-based, inclusive) to a device already set to the page size.
void PaintPages(QPagedPaintDevice &device, PageGenerator &run, int from = 1, int to = 0);
void WritePdf(TppReport &report, const QString &fileName);
// Pages from..to of a run to a PDF file through the PDF device, put in place only once complete.
void WritePdfFile(TppReport &report, PageGenerator &run, const QString &fileName, int from = 1, int to = 0);
// One PNG a page: NAME-1.png, NAME-2.png, ... beside fileName (its ".png" suffix dropped). Returns them.
QStringList WritePng(TppReport &report, const QString &fileName, int dpi);
// Page n (1-based) of a run at a resolution, on white.
QImage RenderPage(PageGenerator &run, int n, int dpi);

} // namespace ReportDevices
