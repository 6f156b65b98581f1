/*
 * Shows one page at a time from a run of pages, which comes either from a report or from an
 * archive, scaled and scrolled inside a Qt scroll area. Page moves end in showPage, which fetches
 * the page, announces the change and refreshes status, scroll bars and view; painting then draws
 * from the page and run kept there. A table shared by the viewers maps a report to the viewer it
 * was last set on, and the "Screen" output looks its target up in it. A report or an archive has
 * to be set before Generate has pages to show.
 */
#include "platform/report/TppViewer.h"

#include "platform/Exceptions.h"
#include "platform/report/PageGenerator.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PrinterDevice.h"
#include "platform/report/ReportArchive.h"

#include <QPainter>
#include <QScrollBar>

namespace {
constexpr int LineStep = 16;

// The viewer each report shows its "Screen" prints in: the last one it was set on.
QHash<const TppReport *, QPointer<TppViewer>> &screens()
{
    // Built on first use, so the table is ready whichever static object asks for it first.
    static QHash<const TppReport *, QPointer<TppViewer>> viewers;
    return viewers;
}

const TppInstalledOutput screen(QStringLiteral("Screen"), [](TppReport &report) {
    const QPointer<TppViewer> viewer = screens().value(&report);
    // a viewer outlived by a new report at the old one's address shows another report
    if (!viewer || viewer->Report() != &report)
        throw Exception(TppViewer::tr("%1: no viewer to show the report on").arg(report.objectName()));
    viewer->Generate();
});

// Forgets a viewer's report (and the reports of viewers gone): the table holds the reports on view.
void leaveScreen(const TppViewer *viewer)
{
    // erase() gives the iterator after the removed entry, so the loop steps forward by itself only
    // when it keeps one.
    for (auto it = screens().begin(); it != screens().end();)
        it = it.value() == viewer || !it.value() ? screens().erase(it) : std::next(it);
}
} // namespace

TppViewer::TppViewer(QWidget *parent) : QAbstractScrollArea(parent)
{
    // the pages in the window colour on the button-shadow colour
    PageColor = palette().color(QPalette::Base);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    horizontalScrollBar()->setSingleStep(LineStep);
    verticalScrollBar()->setSingleStep(LineStep);
    setStatus(QString());
}

// Qt clears the table's QPointer only in the base class destructors, so here the entry still
// compares equal to this and is found.
TppViewer::~TppViewer() { leaveScreen(this); }

void TppViewer::SetReport(TppReport *report)
{
    // The old entry goes first, so that the former report no longer prints here; the insert below
    // then takes the new report over from a viewer that had it.
    leaveScreen(this);
    m_report = report;
    m_archive.reset();
    m_run.reset();
    m_page.reset();
    m_pageNo = 0;
    if (report)
        screens().insert(report, this);
    updateScrollBars();
    viewport()->update();
}

void TppViewer::SetArchive(std::shared_ptr<ArchivedReport> archive)
{
    // SetReport also drops the archive held so far, so it has to run before the new one is stored.
    SetReport(nullptr);
    m_archive = std::move(archive);
    updateScrollBars();
}

void TppViewer::Generate()
{
    if (m_archive) {
        m_run = m_archive;
        m_pageNo = 0;
        showPage(1);
        return;
    }
    if (!m_report)
        return;
    setStatus(tr("Gerando páginas..."));
    m_run = m_report->Generate();
    // Page 0 makes showPage(1) count as a change even when page 1 of the former run was on show:
    // the view goes back to the top and PageChange is emitted.
    m_pageNo = 0;
    showPage(1);
}

void TppViewer::FirstPage() { GotoPage(1); }
void TppViewer::PriorPage() { GotoPage(m_pageNo - 1); }
void TppViewer::NextPage() { GotoPage(m_pageNo + 1); }

void TppViewer::LastPage()
{
    if (m_run)
        showPage(m_run->PageCount());
}

void TppViewer::GotoPage(int page)
{
    if (!m_run)
        return;
    page = qMax(1, page);
    // PriorPage on page 1 asks for 0 and gets 1; page 9 of an 8-page run gives 8. The page count
    // is asked for only when the page is not there.
    showPage(m_run->HasPage(page) ? page : m_run->PageCount());
}

void TppViewer::showPage(int page)
{
    // The page is fetched before the state changes: if PageAt throws, the old page and its number
    // stay together.
    auto shown = m_run->PageAt(page);
    const bool changed = page != m_pageNo;
    m_page = std::move(shown);
    m_pageNo = page;
    // Showing the same page again keeps the scroll position. Slots of PageChange already see the
    // new page and number, while the status text follows after them.
    if (changed) {
        verticalScrollBar()->setValue(0);
        emit PageChange();
    }
    UpdateStatus();
    updateScrollBars();
    viewport()->update();
    // Comes last because it can throw, and by then page, status and scroll bars agree.
    m_run->RaiseNewErrors();
}

void TppViewer::UpdateStatus()
{
    if (!m_run || m_pageNo < 1)
        return;
    setStatus(m_run->Complete() ? tr("Página %1 de %2").arg(m_pageNo).arg(m_run->KnownPages())
                                : tr("Página %1").arg(m_pageNo));
}

void TppViewer::setStatus(const QString &status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit StatusChange();
}

void TppViewer::SetZoomSetting(TppZoomSetting setting)
{
    m_zoomSetting = setting;
    updateScrollBars();
    viewport()->update();
}

void TppViewer::SetZoomPercentage(int percent)
{
    // The percentage is kept within 1 to 1000, so 0 becomes 1, and setting it leaves the fitting
    // modes.
    m_zoomPercentage = qBound(1, percent, 1000);
    m_zoomSetting = TppZoomSetting::zsPercentage;
    updateScrollBars();
    viewport()->update();
}

int TppViewer::ZoomPercentage() const { return qRound(scale() * 25400.0 / logicalDpiX() * 100.0); }

void TppViewer::Print()
{
    if (m_archive)
        PrinterDevice::Print(*m_archive, true);
    else if (m_report)
        PrinterDevice::Print(*m_report, m_report->ShowPrintDialog);
}

QSize TppViewer::pageSize() const
{
    if (m_archive)
        return m_archive->PageSize();
    // With nothing set, an A4 sheet in µm stands in, which keeps the divisions in scale() away
    // from zero.
    return m_report ? m_report->PrinterSetup.PageSize() : QSize(210000, 297000);
}

double TppViewer::scale() const
{
    const QSize page = pageSize();
    const double byWidth = double(viewport()->width() - 2 * PageBorder) / page.width();
    switch (m_zoomSetting) {
    case TppZoomSetting::zsPageWidth:
        // A view narrower than its two borders gives a negative width; the lower limit keeps the
        // scale positive.
        return qMax(byWidth, 1e-4);
    case TppZoomSetting::zsWholePage:
        return qMax(qMin(byWidth, double(viewport()->height() - 2 * PageBorder) / page.height()), 1e-4);
    case TppZoomSetting::zsPercentage:
        break;
    }
    return m_zoomPercentage / 100.0 * logicalDpiX() / 25400.0;
}

void TppViewer::updateScrollBars()
{
    const QSize page = pageSize();
    const double s = scale();
    const int width = qRound(page.width() * s) + 2 * PageBorder;
    const int height = qRound(page.height() * s) + 2 * PageBorder;
    // A page of 794 pixels with borders of 30 takes 854; a view of 800 leaves a range of 0 to 54,
    // and a view that holds it all gets 0.
    horizontalScrollBar()->setRange(0, qMax(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, qMax(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void TppViewer::SetMarks(int page, const QVector<QRect> &marks, int current)
{
    if (page == m_marksPage && marks == m_marks && current == m_currentMark)
        return;
    m_marksPage = page;
    m_marks = marks;
    m_currentMark = current;
    viewport()->update();
}

void TppViewer::ShowArea(int page, const QRect &area)
{
    GotoPage(page);
    const double s = scale();
    // Measured from the page's unscrolled corner, so it can be compared directly with the scroll
    // bar values.
    const QPointF at = QPointF(pageOrigin()) + QPointF(area.x(), area.y()) * s;
    const QSizeF size = QSizeF(area.size()) * s;
    auto bring = [](QScrollBar *bar, double from, double length, int view) {
        // Length 20 at 1000 in a view of 400 scrolls to 1000 + 10 - 200 = 810; an area already in
        // full sight moves nothing.
        if (from < bar->value() || from + length > bar->value() + view)
            bar->setValue(qRound(from + length / 2 - view / 2.0));
    };
    bring(horizontalScrollBar(), at.x(), size.width(), viewport()->width());
    bring(verticalScrollBar(), at.y(), size.height(), viewport()->height());
}

void TppViewer::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

QPoint TppViewer::pageOrigin() const
{
    // a page narrower than the view stands in its middle
    const int pageWidth = qRound(pageSize().width() * scale());
    // A page of 794 pixels in a view of 1000 starts at 103; a page wider than the view starts at
    // the border.
    return QPoint(qMax(PageBorder, (viewport()->width() - pageWidth) / 2), PageBorder);
}

void TppViewer::paintEvent(QPaintEvent *)
{
    if (!m_page || !m_run)
        return;
    QPainter painter(viewport());
    const double s = scale();
    const QSize page = pageSize();
    // The origin moves against the scroll values, so the drawing below works in page coordinates
    // times s.
    painter.translate(pageOrigin() - QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
    painter.fillRect(QRect(0, 0, qRound(page.width() * s), qRound(page.height() * s)), PageColor);
    PagePainter::Paint(painter, *m_page, m_run->Fonts(), s, PagePainter::Bars::OnWholePixels);
    if (m_marksPage != m_pageNo)
        return;
    // multiplied into the page: the paper takes the marker's colour, the ink stays dark
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    for (qsizetype i = 0; i < m_marks.size(); ++i) {
        const QRect &m = m_marks[i];
        painter.fillRect(QRectF(m.x() * s, m.y() * s, m.width() * s, m.height() * s),
                         i == m_currentMark ? QColor(255, 150, 40) : QColor(255, 235, 90));
    }
}
