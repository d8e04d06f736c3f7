#pragma once

#include "PreviewDocument.h"

#include <QAbstractScrollArea>
#include <QImage>

namespace adrelo {

// The preview widget: shows the current page of its document at the
// document's zoom, drawn from the page's picture. Only what is on screen is
// rasterised, and that one image is kept until the view or the page changes.
// Ctrl+wheel zooms; Page Up / Page Down turn pages.
class PrintPreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PrintPreview(QWidget* parent = nullptr);

    PreviewDocument* document() const { return m_doc; }

    // Gap around the page, in pixels.
    int pageMargin() const { return m_margin; }
    void setPageMargin(int pixels);

    // The printer's printable area drawn as a frame on the page.
    bool ShowPrintableArea() const { return m_showPrintableArea; }
    void setShowPrintableArea(bool show);
    QColor PrintableAreaColor() const { return m_printableAreaColor; }
    void setPrintableAreaColor(const QColor& colour);
    // Margins of the printable area, in millimetres from the paper's edges.
    void setPrintableAreaMargins(const QMarginsF& millimetres);

    // Where the current page is drawn, in viewport pixels.
    QRect pageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollBars();
    void documentChanged();
    QImage visiblePage(const QRect& page, const QRect& visible);

    PreviewDocument* m_doc;
    int m_margin = 10;
    bool m_showPrintableArea = false;
    QColor m_printableAreaColor = Qt::red;
    QMarginsF m_printableMargins;

    // The cached view: what was drawn and under which conditions.
    QImage m_cache;
    struct CacheKey {
        quint64 revision = ~0ull;
        int page = 0;
        int zoom = 0;
        QRect page_rect;
        QRect visible;
        bool gray = false;
        int brightness = 0;
        int contrast = 0;
        bool operator==(const CacheKey&) const = default;
    } m_cacheKey;
};

} // namespace adrelo
