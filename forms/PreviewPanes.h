#pragma once
// The preview window's side panes beside its page viewer: the report's outline above a strip of page
// thumbnails. Page 1 shows first; the rest of the run is then laid out one page at a time while the
// window is idle, and the panes grow with it.
#include <QSplitter>
#include <QTimer>
#include <memory>

class PageSource;
class PreviewOutline;
class PreviewThumbnails;
class TppViewer;

class PreviewPanes : public QSplitter {
    Q_OBJECT
public:
    // Takes the viewer in, to the right of the panes.
    PreviewPanes(TppViewer *viewer, QWidget *parent);

    PreviewOutline *Outline;
    PreviewThumbnails *Thumbnails;

private:
    void follow();     // the viewer shows another page, perhaps of a new run
    void layOutNext(); // one more page of the run, while idle

    TppViewer *m_viewer;
    std::weak_ptr<PageSource> m_run;
    QTimer m_idle;
};
