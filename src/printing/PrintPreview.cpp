/*
 * Shows the document's current page inside a scroll area. Resizing hands the document the viewport
 * minus the margins, and the scroll ranges follow the page's size on screen at the current zoom.
 * paintEvent places the page with pageRect and rasterises only its visible strip into one image.
 * That image is turned grey when the preview is grayscale and reused while its cache key is
 * unchanged. Outlines and the printable-area frame are given in millimetres, mapped through
 * onScreen and drawn on top. Both document signals redo the scroll bars and repaint.
 */
#include "PrintPreview.h"

#include "Grayscale.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace adrelo {

PrintPreview::PrintPreview(QWidget* parent)
    : QAbstractScrollArea(parent), m_doc(new PreviewDocument(this)) {
    // Strong focus lets the widget take the Page Up and Page Down keys after a click or a tab.
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    // A zoom change alters the page's size on screen, so it needs the same scroll-bar update as
    // any other change.
    connect(m_doc, &PreviewDocument::OnChange, this, &PrintPreview::documentChanged);
    connect(m_doc, &PreviewDocument::OnZoomChange, this, &PrintPreview::documentChanged);
}

void PrintPreview::setPageMargin(int pixels) {
    // A negative margin is clamped to zero.
    m_margin = std::max(0, pixels);
    // A null event lets resizeEvent redo the document's viewport size and the scroll bars without
    // passing a fake event to the base class.
    resizeEvent(nullptr);
}

void PrintPreview::setShowPrintableArea(bool show) {
    m_showPrintableArea = show;
    viewport()->update();
}

void PrintPreview::setPrintableAreaColor(const QColor& colour) {
    m_printableAreaColor = colour;
    viewport()->update();
}

void PrintPreview::setPrintableAreaMargins(const QMarginsF& millimetres) {
    m_printableMargins = millimetres;
    viewport()->update();
}

void PrintPreview::setPageOutlines(const QList<QRectF>& millimetres) {
    m_outlines = millimetres;
    viewport()->update();
}

void PrintPreview::documentChanged() {
    updateScrollBars();
    viewport()->update();
}

void PrintPreview::updateScrollBars() {
    const QSize page = m_doc->pageSizeOnScreen(m_doc->Zoom());
    const QSize view = viewport()->size();
    const int width = page.width() + 2 * m_margin;
    const int height = page.height() + 2 * m_margin;
    // The range is the overflow only: a page 800 px wide with a margin of 10 in a 600 px view
    // gives a maximum of 220, and a page that fits gives 0.
    horizontalScrollBar()->setRange(0, std::max(0, width - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, height - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

QRect PrintPreview::pageRect() const {
    const QSize page = m_doc->pageSizeOnScreen(m_doc->Zoom());
    const QSize view = viewport()->size();
    // Centred when it fits, scrolled when it does not.
    const int x = page.width() + 2 * m_margin <= view.width()
                      ? (view.width() - page.width()) / 2
                      : m_margin - horizontalScrollBar()->value();
    const int y = page.height() + 2 * m_margin <= view.height()
                      ? (view.height() - page.height()) / 2
                      : m_margin - verticalScrollBar()->value();
    return QRect(QPoint(x, y), page);
}

QRectF PrintPreview::onScreen(const QRectF& millimetres) const {
    const QRect page = pageRect();
    const QSizeF mm = m_doc->pageLayout().fullRect(QPageLayout::Millimeter).size();
    // Pixels per millimetre of the whole paper, per axis: a page drawn 420 px wide on paper 210 mm
    // wide gives sx = 2.
    const double sx = page.width() / mm.width();
    const double sy = page.height() / mm.height();
    return {page.left() + millimetres.left() * sx, page.top() + millimetres.top() * sy,
            millimetres.width() * sx, millimetres.height() * sy};
}

void PrintPreview::resizeEvent(QResizeEvent* event) {
    if (event) QAbstractScrollArea::resizeEvent(event);
    const QSize view = viewport()->size();
    // The document is given the space inside the margins, kept at least 1×1 even when the margins
    // are larger than the view.
    m_doc->setViewportSize(
        QSize(std::max(1, view.width() - 2 * m_margin), std::max(1, view.height() - 2 * m_margin)));
    updateScrollBars();
}

void PrintPreview::scrollContentsBy(int, int) {
    // Nothing is shifted pixel by pixel: pageRect reads the scroll values, so a repaint puts the
    // page in its new place.
    viewport()->update();
}

QImage PrintPreview::visiblePage(const QRect& page, const QRect& visible) {
    const bool gray = m_doc->Grayscale().testFlag(GrayscaleOption::gsPreview);
    // The key holds everything that changes the picture. Brightness and contrast count only in
    // grey, so changing them while in colour keeps the cache.
    const CacheKey key{m_doc->revision(),
                       m_doc->CurrentPage(),
                       m_doc->Zoom(),
                       page,
                       visible,
                       gray,
                       gray ? m_doc->GrayBrightness() : 0,
                       gray ? m_doc->GrayContrast() : 0};
    // A null cache forces a render even when the key matches, as on the first paint.
    if (key == m_cacheKey && !m_cache.isNull()) return m_cache;
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels (a 500×300 strip at ratio 2 gives 1000×600) and drawn at
    // its logical size through its pixel ratio.
    QImage image(visible.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        // The painter lives in its own block, so it ends before the image is converted or stored.
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
        // Shifts the drawing so the visible rectangle's top-left lands on the image's origin,
        // while the page is still drawn at its viewport position.
        p.translate(-visible.topLeft());
        m_doc->drawPage(p, m_doc->CurrentPage(), QRectF(page), false);
    }
    if (gray) {
        image = toGrayscale(image, m_doc->GrayBrightness(), m_doc->GrayContrast());
        // The ratio is set again on the converted image so it is also drawn at logical size.
        image.setDevicePixelRatio(ratio);
    }
    m_cache = image;
    m_cacheKey = key;
    return m_cache;
}

void PrintPreview::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QRect page = pageRect();
    // With no pages or no current page, only a plain white sheet is drawn: no shadow, image or
    // frames.
    if (m_doc->TotalPages() == 0 || m_doc->CurrentPage() < 1) {
        painter.fillRect(page, Qt::white);
        return;
    }
    // Paper shadow, then the visible part of the page.
    painter.fillRect(page.translated(2, 2), palette().shadow());
    const QRect visible = page.intersected(viewport()->rect());
    // Only the part of the page inside the viewport is rasterised; a page scrolled fully out of
    // view draws no image.
    if (!visible.isEmpty()) painter.drawImage(visible.topLeft(), visiblePage(page, visible));
    painter.setBrush(Qt::NoBrush);
    if (!m_outlines.isEmpty()) {
        // Whole pixels, not smoothed, so the line stays thin and light.
        painter.setPen(QPen(m_outlineColor, 0));
        // The outlines are mapped on every paint, so they follow both zoom and scroll.
        for (const QRectF& mm : m_outlines)
            painter.drawRect(onScreen(mm).toRect());
    }
    if (m_showPrintableArea) {
        const QSizeF mm = m_doc->pageLayout().fullRect(QPageLayout::Millimeter).size();
        // The area is the paper less its margins: 210 mm paper with 5 mm left and right margins
        // gives a frame 200 mm wide.
        const QRectF area =
            onScreen(QRectF(m_printableMargins.left(), m_printableMargins.top(),
                            mm.width() - m_printableMargins.left() - m_printableMargins.right(),
                            mm.height() - m_printableMargins.top() - m_printableMargins.bottom()));
        painter.setPen(QPen(m_printableAreaColor, 1, Qt::DashLine));
        painter.drawRect(area);
    }
}

void PrintPreview::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        // One wheel notch is 120 units. Smaller trackpad deltas give zero steps and do not zoom,
        // but the event is still taken, so Ctrl+wheel never scrolls.
        const int steps = event->angleDelta().y() / 120;
        if (steps != 0) m_doc->setZoom(m_doc->Zoom() + steps * PreviewDocument::ZoomStep);
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void PrintPreview::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown:
        // At the bottom of the page, Page Down turns to the next page instead of scrolling.
        // Elsewhere it falls through to the base class, which scrolls.
        if (verticalScrollBar()->value() == verticalScrollBar()->maximum()) {
            m_doc->setCurrentPage(m_doc->CurrentPage() + 1);
            return;
        }
        break;
    case Qt::Key_PageUp:
        // At the top of the page, Page Up turns back a page instead of scrolling.
        if (verticalScrollBar()->value() == verticalScrollBar()->minimum()) {
            m_doc->setCurrentPage(m_doc->CurrentPage() - 1);
            return;
        }
        break;
    default:
        break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

} // namespace adrelo
