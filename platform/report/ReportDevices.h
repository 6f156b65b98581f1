#pragma once
// The output devices: pages to a paged device (PDF writer or printer), to PNG files, to an image.
#include "platform/report/PageGenerator.h" // a run is a PageSource: callers pass theirs as they are

#include <QImage>
#include <QStringList>

class ArchivedReport;
class QPagedPaintDevice;
class QPrinter;
class TppReport;

namespace ReportDevices {

// Writes every page (or pages from..to, 1-based, inclusive) to a device already set to the page size.
void PaintPages(QPagedPaintDevice &device, PageSource &run, int from = 1, int to = 0);
void WritePdf(TppReport &report, const QString &fileName);
// The pages of a run or an archive, on paper of that name.
void WritePdf(PageSource &pages, const QString &paperName, const QString &title, const QString &fileName);
// One PNG a page: NAME-1.png, NAME-2.png, ... beside fileName (its ".png" suffix dropped). Returns them.
QStringList WritePng(TppReport &report, const QString &fileName, int dpi);
QStringList WritePng(PageSource &pages, const QString &fileName, int dpi);
// Page n (1-based) of a run at a resolution, on white.
QImage RenderPage(PageSource &run, int n, int dpi);
// The print dialog first when asked; cancelling prints nothing. Returns whether it printed. The
// dialog's archive choice writes the pages to a report archive instead.
bool PrintToPrinter(TppReport &report, bool showDialog);
bool PrintToPrinter(ArchivedReport &archive, bool showDialog);

} // namespace ReportDevices
