#pragma once
// The output devices: pages to a paged device (PDF writer or printer), to PNG files, to an image.
#include <QImage>
#include <QStringList>

class PageGenerator;
class QPagedPaintDevice;
class QPrinter;
class TppReport;

namespace ReportDevices {

// Writes every page (or pages from..to, 1-based, inclusive) to a device already set to the page size.
void PaintPages(QPagedPaintDevice &device, PageGenerator &run, int from = 1, int to = 0);
void WritePdf(TppReport &report, const QString &fileName);
// One PNG a page: NAME-1.png, NAME-2.png, ... beside fileName (its ".png" suffix dropped), put in place
// together once all are written, the old run's surplus pages removed (PageFileSet). Returns them.
QStringList WritePng(TppReport &report, const QString &fileName, int dpi);
// Page n (1-based) of a run at a resolution, on white.
QImage RenderPage(PageGenerator &run, int n, int dpi);
// The print dialog first when asked; cancelling prints nothing. Returns whether it printed.
bool PrintToPrinter(TppReport &report, bool showDialog);

} // namespace ReportDevices
