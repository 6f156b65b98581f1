#include "forms/PreviewThumbnails.h"

#include "platform/report/PageSource.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppViewer.h"

#include <QStyledItemDelegate>
#include <algorithm>

namespace {
// Pages are drawn at this resolution and scaled down smoothly, so lines and bars stay visible.
constexpr int DrawingDpi = 36;

// Every row has the thumbnail's size: measuring a row would ask the model for its picture, and so
// draw every page.
class ThumbnailDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return QSize(PreviewThumbnails::ThumbnailWidth + 40,
                     qRound(PreviewThumbnails::ThumbnailWidth * 297.0 / 210.0) + 8);
    }
};

const QImage &blankPage()
{
    static const QImage blank = [] {
        QImage image(PreviewThumbnails::ThumbnailWidth, qRound(PreviewThumbnails::ThumbnailWidth * 297.0 / 210.0),
                     QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }();
    return blank;
}
} // namespace

PreviewThumbnailModel::PreviewThumbnailModel(QObject *parent) : QAbstractListModel(parent)
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(0);
    connect(&m_idle, &QTimer::timeout, this, &PreviewThumbnailModel::drawNext);
}

void PreviewThumbnailModel::Refresh(const std::shared_ptr<PageSource> &run)
{
    if (run.get() != m_current) {
        beginResetModel();
        m_run = run;
        m_current = run.get();
        m_rows = run ? run->KnownPages() : 0;
        m_images.clear();
        m_asked.clear();
        m_drawn = 0;
        endResetModel();
        return;
    }
    const int known = run ? run->KnownPages() : 0;
    if (known > m_rows) {
        beginInsertRows({}, m_rows, known - 1);
        m_rows = known;
        endInsertRows();
    }
}

int PreviewThumbnailModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }

void PreviewThumbnailModel::drawNext()
{
    const std::shared_ptr<PageSource> run = m_run.lock();
    if (!run || m_asked.isEmpty())
        return;
    const int page = *std::min_element(m_asked.cbegin(), m_asked.cend());
    m_asked.remove(page);
    try {
        m_images.insert(page,
                        new QImage(ReportDevices::RenderPage(*run, page, DrawingDpi)
                                       .scaledToWidth(PreviewThumbnails::ThumbnailWidth, Qt::SmoothTransformation)));
        ++m_drawn;
        emit dataChanged(index(page - 1), index(page - 1), {Qt::DecorationRole});
    } catch (const std::exception &) {
        // left blank: the viewer reports the page's failure when the page is shown
    }
    if (!m_asked.isEmpty())
        m_idle.start();
}

// A thumbnail not drawn yet is drawn once the window is idle: the view asks only for the ones in view.
QVariant PreviewThumbnailModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const int page = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return QString::number(page);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignHCenter);
    case Qt::DecorationRole:
        if (const QImage *drawn = m_images.object(page))
            return *drawn;
        m_asked.insert(page);
        m_idle.start();
        return blankPage(); // of the thumbnail's size, so the strip's rows keep one height

    default:
        return {};
    }
}

PreviewThumbnails::PreviewThumbnails(TppViewer *viewer, QWidget *parent) : QListView(parent), m_viewer(viewer)
{
    setObjectName(QStringLiteral("PreviewThumbnails"));
    setModel(&m_model);
    setViewMode(QListView::ListMode);
    setFlow(QListView::TopToBottom);
    setUniformItemSizes(true);
    setItemDelegate(new ThumbnailDelegate(this)); // rows of one size: only the thumbnails in view are asked for
    setIconSize(QSize(ThumbnailWidth, qRound(ThumbnailWidth * 297.0 / 210.0)));
    setSpacing(6);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::NoFocus); // the keys stay with the page edit
    connect(this, &QListView::clicked, this, [this](const QModelIndex &index) { m_viewer->GotoPage(index.row() + 1); });
}

void PreviewThumbnails::MarkPage(int page)
{
    const QModelIndex index = m_model.index(page - 1);
    if (!index.isValid() || index == currentIndex())
        return;
    setCurrentIndex(index);
    scrollTo(index);
}
