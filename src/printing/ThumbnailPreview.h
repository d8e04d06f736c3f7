#pragma once

#include <QCache>
#include <QColor>
#include <QListView>
#include <QPixmap>

namespace adrelo {

class PreviewDocument;
class PrintPreview;
class ThumbnailModel;

enum class ThumbnailArrangement { iaTop, iaLeft };
enum class ThumbnailGrayscale { tgsPreview, tgsNever, tgsAlways };

// A strip of page thumbnails linked to a preview: choosing a thumbnail turns
// the preview to that page. Thumbnails are drawn from the page pictures when
// they first come into view and kept while the pages stay as they are.
class ThumbnailPreview : public QListView {
    Q_OBJECT
public:
    explicit ThumbnailPreview(QWidget* parent = nullptr);
    ~ThumbnailPreview() override;

    PrintPreview* preview() const { return m_preview; }
    void setPrintPreview(PrintPreview* preview);

    // Thumbnail size, in percent of the page's actual size (at least 1).
    int Zoom() const { return m_zoom; }
    void setZoom(int percent);
    bool HotTrack() const { return m_hotTrack; }
    void setHotTrack(bool on);
    bool MultiSelect() const { return m_multiSelect; }
    void setMultiSelect(bool on);
    ThumbnailArrangement Arrangement() const { return m_arrangement; }
    void setArrangement(ThumbnailArrangement arrangement);
    ThumbnailGrayscale Grayscale() const { return m_grayscale; }
    void setGrayscale(ThumbnailGrayscale mode);
    bool AllowReorder() const { return m_allowReorder; }
    // Frame drawn round the thumbnail of the preview's current page.
    QColor MarkerColor() const { return m_markerColor; }
    void setMarkerColor(const QColor& colour);
    void setAllowReorder(bool on);

    // The page (from 1) under a point of the viewport, or 0.
    int pageAt(const QPoint& point) const;
    // The page under the mouse while Hot Track is on, or 0.
    int hotPage() const { return m_hotPage; }
    // How many thumbnails have been drawn so far (they are drawn lazily).
    int renderedCount() const { return m_rendered; }

    // The thumbnail image of page n, drawing it when it is not cached.
    QPixmap thumbnail(int page);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    PreviewDocument* document() const;
    void pagesChanged();
    void followCurrentPage();
    void applyLayout();
    void setHotPage(int page);
    bool grayNow() const;
    QString grayKey() const;

    PrintPreview* m_preview = nullptr;
    ThumbnailModel* m_model;
    int m_zoom = 15;
    bool m_hotTrack = false;
    bool m_multiSelect = false;
    ThumbnailArrangement m_arrangement = ThumbnailArrangement::iaLeft;
    ThumbnailGrayscale m_grayscale = ThumbnailGrayscale::tgsPreview;
    bool m_allowReorder = false;
    QColor m_markerColor = Qt::red;
    QCache<int, QPixmap> m_thumbs{64};
    quint64 m_thumbsRevision = ~0ull;
    QString m_thumbsGray;
    int m_rendered = 0;
    int m_hotPage = 0;
    QList<QMetaObject::Connection> m_links;
};

} // namespace adrelo
