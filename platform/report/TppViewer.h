#pragma once
// The page viewer: shows one page of a report's run at a zoom, with scroll bars, page navigation,
// a status text and printing. Pages are laid out only as they are shown.
#include <QAbstractScrollArea>
#include <QPointer>
#include <memory>

class PageGenerator;
struct Page;
class TppReport;

class TppViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class TppZoomSetting { zsWholePage, zsPageWidth, zsPercentage };

    explicit TppViewer(QWidget *parent = nullptr);
    ~TppViewer() override;

    void SetReport(TppReport *report);
    TppReport *Report() const { return m_report; }
    // Runs the report into the viewer and shows its first page.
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
    std::shared_ptr<PageGenerator> Run() const { return m_run; }
    QString Status() const { return m_status; }

    TppZoomSetting ZoomSetting() const { return m_zoomSetting; }
    void SetZoomSetting(TppZoomSetting setting);
    // The zoom in percent; under the fitting settings, the one they give.
    int ZoomPercentage() const;
    void SetZoomPercentage(int percent);

    // Prints the report on the printer (its print dialog first when the report asks for it).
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

    QPointer<TppReport> m_report;
    std::shared_ptr<PageGenerator> m_run;
    std::shared_ptr<const Page> m_page;
    int m_pageNo = 0;
    QString m_status;
    TppZoomSetting m_zoomSetting = TppZoomSetting::zsPageWidth;
    int m_zoomPercentage = 100;
};
