#pragma once
// The page viewer: shows one page of a report's run at a zoom, with scroll bars, page navigation,
// a status text and printing. Pages are laid out only as they are shown.
// A client of the engine: it installs the reports' "Screen" output, which shows a report in the
// viewer last set on it.
#include "platform/report/TppReport.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <memory>

class ArchivedReport;
class PageSource;
struct Page;

class TppViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class TppZoomSetting { zsWholePage, zsPageWidth, zsPercentage };

    explicit TppViewer(QWidget *parent = nullptr);
    ~TppViewer() override;

    void SetReport(TppReport *report);
    TppReport *Report() const { return m_report; }
    // Shows the pages of a report archive instead of a report (no report attached).
    void SetArchive(std::shared_ptr<ArchivedReport> archive);
    // Runs the report into the viewer (or takes the archive's pages) and shows its first page. Here and
    // in every move to a page, what the run could not print on the pages laid out so far is raised
    // once the page is shown, each message once a run.
    void Generate();

    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    // Pages below 1 show the first page, pages past the end the last one.
    void GotoPage(int page);
    int AbsolutePageNo() const { return m_pageNo; }
    // The page on show (none before the report is generated).
    std::shared_ptr<const Page> CurrentPage() const { return m_page; }
    // The run on show (none before the report is generated), for panes that follow it.
    std::shared_ptr<PageSource> Run() const { return m_run; }
    QString Status() const { return m_status; }
    // The page on show, and the page total once the run knows it ("Página 1 de 8"): called again
    // when the run has laid out more pages by other hands (the preview lays the rest out while idle).
    void UpdateStatus();

    // Marks on a page (µm boxes in page coordinates, such as the matches of a search), painted over
    // its ink as a highlighter would; the current one stands out. Kept until replaced (an empty list
    // clears them).
    void SetMarks(int page, const QVector<QRect> &marks, int current = -1);
    // Shows page and, when an area of it (µm) is not in sight, scrolls to bring it to the middle.
    void ShowArea(int page, const QRect &area);

    TppZoomSetting ZoomSetting() const { return m_zoomSetting; }
    void SetZoomSetting(TppZoomSetting setting);
    // The zoom in percent; under the fitting settings, the one they give.
    int ZoomPercentage() const;
    void SetZoomPercentage(int percent);

    // Prints the report on the printer (its print dialog first when the report asks for it) in a run
    // of its own, whose failures it raises once printed; an archive's pages with the print dialog.
    void Print();

    QColor PageColor;
    int PageBorder = 30; // pixels around the page

signals:
    void PageChange();
    void StatusChange();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPage(int page);
    void setStatus(const QString &status);
    void updateScrollBars();
    double scale() const; // pixels per µm
    QSize pageSize() const;
    QPoint pageOrigin() const; // the page's top left corner, scrolled to the start

    QPointer<TppReport> m_report;
    std::shared_ptr<ArchivedReport> m_archive;
    std::shared_ptr<PageSource> m_run; // the pages shown: the report's run or the archive
    std::shared_ptr<const Page> m_page;
    int m_pageNo = 0;
    QString m_status;
    TppZoomSetting m_zoomSetting = TppZoomSetting::zsPageWidth;
    int m_zoomPercentage = 100;
    int m_marksPage = 0;
    QVector<QRect> m_marks;
    int m_currentMark = -1;
};
