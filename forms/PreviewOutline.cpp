/*
 * Builds a tree from the flat, growing list of outline entries of a run. Refresh adds only the
 * entries after m_shown, using m_lastAtLevel to find each one's parent, and records in m_pageNodes
 * the node that MarkPage selects. A click reads the page number stored on the item and sends the
 * viewer there.
 */
#include "forms/PreviewOutline.h"

#include "platform/report/PageSource.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppViewer.h"

#include <QHeaderView>

PreviewOutline::PreviewOutline(TppViewer *viewer, QWidget *parent) : QTreeWidget(parent), m_viewer(viewer)
{
    setObjectName(QStringLiteral("PreviewOutline"));
    setHeaderHidden(true);
    setColumnCount(1);
    setFocusPolicy(Qt::NoFocus); // the keys stay with the page edit
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { m_viewer->GotoPage(item->data(0, Qt::UserRole).toInt()); });
}

void PreviewOutline::Refresh(const std::shared_ptr<PageSource> &run)
{
    // m_run serves only for this comparison and is not dereferenced. clear() deletes the items, so
    // both containers pointing at them must be emptied too.
    if (run.get() != m_run) {
        clear();
        m_run = run.get();
        m_shown = 0;
        m_lastAtLevel.clear();
        m_pageNodes.clear();
    }
    if (!run)
        return;
    const ReportOutline &outline = run->KnownOutline();
    for (; m_shown < outline.size(); ++m_shown) {
        const OutlineEntry &entry = outline.at(m_shown);
        // Levels 0, 1, 1 give a node with two children. A jump from 0 to 2 finds no level 1 node,
        // so the entry goes to the top of the tree.
        QTreeWidgetItem *parent =
            entry.level > 0 && entry.level <= m_lastAtLevel.size() ? m_lastAtLevel.at(entry.level - 1) : nullptr;
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        item->setText(0, entry.title);
        item->setData(0, Qt::UserRole, entry.page);
        while (m_lastAtLevel.size() <= entry.level)
            m_lastAtLevel.append(nullptr);
        m_lastAtLevel[entry.level] = item;
        m_lastAtLevel.resize(entry.level + 1); // deeper nodes now hang under this one
        if (parent)
            parent->setExpanded(true);
        // Kept for the comparison below, where equal levels leave the earlier node in place.
        item->setData(0, Qt::UserRole + 1, entry.level);
        // a page's own node is its deepest one (a page where a group starts also has the group's)
        if (!m_pageNodes.contains(entry.page) ||
            entry.level > m_pageNodes.value(entry.page)->data(0, Qt::UserRole + 1).toInt())
            m_pageNodes.insert(entry.page, item);
    }
}

void PreviewOutline::MarkPage(int page)
{
    QTreeWidgetItem *node = m_pageNodes.value(page);
    // Skipping the current node avoids scrolling the tree back on repeated calls; an unknown page
    // leaves the selection alone.
    if (node && node != currentItem()) {
        setCurrentItem(node);
        scrollToItem(node);
    }
}
