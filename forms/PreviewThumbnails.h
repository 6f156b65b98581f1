#pragma once
// The thumbnail strip of the preview: the run's pages drawn small, one under the other, the page on
// show selected; clicking a thumbnail shows its page. A thumbnail is drawn only when it comes into
// view, and a limited number of them is kept.
#include <QAbstractListModel>
#include <QCache>
#include <QImage>
#include <QListView>
#include <QSet>
#include <QTimer>
#include <memory>

class PageSource;
class TppViewer;

class PreviewThumbnailModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit PreviewThumbnailModel(QObject *parent = nullptr);
    // A new run starts afresh; the same run grows to the pages known now.
    void Refresh(const std::shared_ptr<PageSource> &run);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    int Drawn() const { return m_drawn; }

private:
    void drawNext(); // one asked-for thumbnail, while idle

    std::weak_ptr<PageSource> m_run;
    const PageSource *m_current = nullptr;
    int m_rows = 0;
    QCache<int, QImage> m_images{200};
    mutable QSet<int> m_asked; // pages whose thumbnail the view asked for, not drawn yet
    mutable QTimer m_idle;
    int m_drawn = 0;
};

class PreviewThumbnails : public QListView {
    Q_OBJECT
public:
    PreviewThumbnails(TppViewer *viewer, QWidget *parent);

    void Refresh(const std::shared_ptr<PageSource> &run) { m_model.Refresh(run); }
    // Selects the thumbnail of the page on show and brings it into view.
    void MarkPage(int page);
    // Thumbnails drawn so far for the current run (they are drawn as they come into view).
    int Drawn() const { return m_model.Drawn(); }

    static constexpr int ThumbnailWidth = 100; // pixels

private:
    TppViewer *m_viewer;
    PreviewThumbnailModel m_model;
};
