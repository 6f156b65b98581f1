/*
 * Keeps the two side panes in step with the viewer and has the rest of the run laid out in the
 * background. A page change runs follow, which starts m_idle; each timeout runs layOutNext, which
 * restarts it until the run is complete.
 */
#include "forms/PreviewPanes.h"

#include "forms/PreviewOutline.h"
#include "forms/PreviewThumbnails.h"
#include "platform/app/Application.h"
#include "platform/report/PageSource.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppViewer.h"

PreviewPanes::PreviewPanes(TppViewer *viewer, QWidget *parent) : QSplitter(Qt::Horizontal, parent), m_viewer(viewer)
{
    setObjectName(QStringLiteral("PreviewPanes"));
    auto *side = new QSplitter(Qt::Vertical, this);
    Outline = new PreviewOutline(viewer, side);
    Thumbnails = new PreviewThumbnails(viewer, side);
    addWidget(side);
    addWidget(viewer);
    // Index 0 is the side column and 1 the viewer, by the order of the addWidget calls; extra
    // width goes to the viewer.
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    setSizes({190, 800});
    setChildrenCollapsible(false);

    m_idle.setSingleShot(true);
    m_idle.setInterval(0);
    // An exception leaves layOutNext before its restart of the timer, so background layout pauses
    // until the next page change.
    connect(&m_idle, &QTimer::timeout, this, [this] { Application->Guard(this, [this] { layOutNext(); }); });
    connect(viewer, &TppViewer::PageChange, this, &PreviewPanes::follow);
}

void PreviewPanes::follow()
{
    const std::shared_ptr<PageSource> run = m_viewer->Run();
    m_run = run;
    Outline->Refresh(run);
    Thumbnails->Refresh(run);
    Outline->MarkPage(m_viewer->AbsolutePageNo());
    Thumbnails->MarkPage(m_viewer->AbsolutePageNo());
    if (run && !run->Complete())
        m_idle.start();
}

void PreviewPanes::layOutNext()
{
    const std::shared_ptr<PageSource> run = m_run.lock();
    // Ends the chain for a run that is gone or replaced; follow starts one for the new run.
    if (!run || run != m_viewer->Run())
        return;
    // the viewer or a thumbnail may have laid pages out meanwhile: the panes catch up first
    if (!run->Complete())
        run->HasPage(run->KnownPages() + 1);
    m_viewer->UpdateStatus(); // the total, once the last page is known
    Outline->Refresh(run);
    Thumbnails->Refresh(run);
    // Repeated because the node or thumbnail of the page on view may only have been added by this
    // turn.
    Outline->MarkPage(m_viewer->AbsolutePageNo());
    Thumbnails->MarkPage(m_viewer->AbsolutePageNo());
    if (!run->Complete())
        m_idle.start();
}
