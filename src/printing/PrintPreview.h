#pragma once

#include "PreviewDocument.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>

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

    // Outlines drawn on the page on screen only (where labels sit on a
    // sheet), in millimetres from the paper's top-left corner; never printed.
    QList<QRectF> PageOutlines() const { return m_outlines; }
    void setPageOutlines(const QList<QRectF>& millimetres);
    QColor PageOutlineColor() const { return m_outlineColor; }

    // Where the current page is drawn, in viewport pixels.
    QRect pageRect() const;
    // (millimetres) on the paper, in viewport pixels of the current page.
    QRectF onScreen(const QRectF& millimetres) const;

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
    QList<QRectF> m_outlines;
    QColor m_outlineColor{0xc0, 0xc0, 0xc0};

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
