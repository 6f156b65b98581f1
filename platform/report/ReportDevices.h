#pragma once
// The output devices of the engine: pages to a paged paint device (a printer), to a PDF file (the
// cairo device), to PNG files, to an image. Each draws a page source: a report's run or an archive.
// A report's file output raises what its run could not print once the file is complete.
#include "platform/report/PageGenerator.h" // a run is a PageSource: callers pass theirs as they are

#include <QImage>
#include <QStringList>

class QPagedPaintDevice;
class TppReport;

namespace ReportDevices {

// Writes every page (or pages from..to, 1-based, inclusive) to a device already set to the page size.
void PaintPages(QPagedPaintDevice &device, PageSource &run, int from = 1, int to = 0);
// A fresh run of the report to a PDF file; what it could not print is raised once the file is complete.
void WritePdf(TppReport &report, const QString &fileName);
// Pages from..to of a run or an archive to a PDF file through the PDF device, titled, with the
// source's outline as bookmarks; put in place only once complete.
void WritePdf(PageSource &pages, const QString &title, const QString &fileName, int from = 1, int to = 0);
// One PNG a page: NAME-1.png, NAME-2.png, ... beside fileName (its ".png" suffix dropped), put in place
// together once all are written, the old run's surplus pages removed (PageFileSet). Returns them.
QStringList WritePng(TppReport &report, const QString &fileName, int dpi);
QStringList WritePng(PageSource &pages, const QString &fileName, int dpi);
// Page n (1-based) of a run at a resolution, on white.
QImage RenderPage(PageSource &run, int n, int dpi);

} // namespace ReportDevices
