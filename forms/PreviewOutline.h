#pragma once
// The outline pane of the preview: a node per group of the report's run and under it a node per
// page; clicking a node shows its page. It shows the outline of the pages laid out so far.
#include <QHash>
#include <QTreeWidget>
#include <memory>

class PageSource;
class TppViewer;

class PreviewOutline : public QTreeWidget {
    Q_OBJECT
public:
    PreviewOutline(TppViewer *viewer, QWidget *parent);

    // Shows the run's outline as far as it is known (a new run starts afresh).
    void Refresh(const std::shared_ptr<PageSource> &run);
    // Selects the node of the page on show.
    void MarkPage(int page);

private:
    TppViewer *m_viewer;
    const PageSource *m_run = nullptr;
    int m_shown = 0;                           // outline entries already in the tree
    QList<QTreeWidgetItem *> m_lastAtLevel;    // the latest node of each level: the parent of the next deeper one
    QHash<int, QTreeWidgetItem *> m_pageNodes; // the first node of each page
};
