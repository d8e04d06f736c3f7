/*
 * Shows each page of the document behind a PrintPreview as a thumbnail in an icon-mode list.
 * ThumbnailModel has one row per page and asks the view for a row's pixmap only when the row is
 * drawn. The view renders that pixmap at its own zoom and caches it by page number. pagesChanged
 * clears the cache when the revision, the page count, the zoom or the gray settings change.
 * ThumbnailDelegate draws the page edge, the hover wash and the current-page marker. A click sets
 * the document's current page, and a drop within the strip moves a page.
 */
#include "ThumbnailPreview.h"

#include "PrintPreview.h"
#include "widgets/GuardedConnect.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace adrelo {

// The pages as list rows: the number as text, the thumbnail as decoration
// (asked for only by rows in view).
class ThumbnailModel : public QAbstractListModel {
public:
    // The model reads its pixmaps back through the view that owns it.
    explicit ThumbnailModel(ThumbnailPreview* view) : QAbstractListModel(view), m_view(view) {}

    void setDocument(PreviewDocument* doc) {
        // A full reset, because the new document's pages may share nothing with the old ones.
        beginResetModel();
        m_doc = doc;
        m_rows = doc ? doc->TotalPages() : 0;
        endResetModel();
    }
    void reset() {
        beginResetModel();
        m_rows = m_doc ? m_doc->TotalPages() : 0;
        endResetModel();
    }
    // Pages added at the end while a book is made: rows go in, nothing else
    // is laid out again.
    void appendPages() {
        // With 3 rows and a document that now has 5 pages, rows 3 and 4 go in. When the count has
        // not grown, nothing happens.
        const int total = m_doc ? m_doc->TotalPages() : 0;
        if (total <= m_rows) return;
        beginInsertRows({}, m_rows, total - 1);
        m_rows = total;
        endInsertRows();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat list: child indexes have no rows, and there are none without a document.
        return parent.isValid() || !m_doc ? 0 : m_rows;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || !m_doc) return {};
        // Row 0 is page 1; the document counts its pages from 1.
        if (role == Qt::DisplayRole) return QString::number(index.row() + 1);
        if (role == Qt::DecorationRole) return m_view->thumbnail(index.row() + 1);
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = QAbstractListModel::flags(index);
        // Rows may be dragged, but the drop itself is handled by the view's dropEvent.
        if (index.isValid()) f |= Qt::ItemIsDragEnabled;
        return f;
    }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }

private:
    ThumbnailPreview* m_view;
    PreviewDocument* m_doc = nullptr;
    int m_rows = 0;
};

// Draws the item with the page's edge and shadow, then the hot page's
// highlight and the marker round the current page's thumbnail.
class ThumbnailDelegate : public QStyledItemDelegate {
public:
    explicit ThumbnailDelegate(ThumbnailPreview* view) : QStyledItemDelegate(view), m_view(view) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Selection is a frame, so the thumbnail keeps its own colours.
        QStyleOptionViewItem plain = option;
        // The selected state is removed so the style does not tint the pixmap. The original option
        // still decides the selection frame drawn below.
        plain.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(painter, plain, index);
        drawPageEdge(painter, plain, index);
        const PreviewDocument* doc = m_view->preview() ? m_view->preview()->document() : nullptr;
        const bool current = doc && doc->CurrentPage() == index.row() + 1;
        // A hot page of 0 means none, and it never matches a row.
        const bool hot = m_view->HotTrack() && m_view->hotPage() == index.row() + 1;
        // The hover highlight is a translucent wash with a thin frame. It is skipped on the
        // current page, whose marker is drawn instead.
        if (hot && !current) {
            painter->save();
            QColor wash = option.palette.highlight().color();
            wash.setAlpha(48);
            painter->fillRect(option.rect, wash);
            painter->setPen(QPen(option.palette.highlight().color(), 1));
            painter->setBrush(Qt::NoBrush);
            // The half-pixel inset keeps the 1-pixel line wholly inside the item.
            painter->drawRect(QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5));
            painter->restore();
        }
        // A frame is drawn only for the current page, in the marker colour, or for a selected
        // page, in the highlight colour. The current page wins when it is both.
        if (!current && !(option.state & QStyle::State_Selected)) return;
        painter->save();
        painter->setPen(
            QPen(current ? m_view->MarkerColor() : option.palette.highlight().color(), 2));
        painter->setBrush(Qt::NoBrush);
        // The 1-pixel inset keeps the 2-pixel pen inside the item's rectangle.
        painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
        painter->restore();
    }

private:
    // A grey edge on the page's outermost pixels and a 1-pixel shadow right
    // of it and below it, so a white page stands out on a light strip.
    void drawPageEdge(QPainter* painter, const QStyleOptionViewItem& plain,
                      const QModelIndex& index) const {
        QStyleOptionViewItem opt = plain;
        // Filling the option with the index's data tells subElementRect where the decoration sits.
        initStyleOption(&opt, index);
        const QWidget* widget = opt.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        QRect page = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, widget);
        const QSize pixmap = opt.decorationSize;
        if (page.isEmpty() || pixmap.isEmpty()) return;
        // The decoration rectangle can be larger than the pixmap, so the pixmap's size is centred
        // in it: a 100 px rectangle with an 80 px pixmap starts 10 px in.
        page = QRect(page.topLeft() + QPoint((page.width() - pixmap.width()) / 2,
                                             (page.height() - pixmap.height()) / 2),
                     pixmap);
        painter->save();
        painter->setPen(QColor(128, 128, 128));
        painter->setBrush(Qt::NoBrush);
        // The rectangle is shrunk by one so the 1-pixel pen falls on the page's last column and
        // row rather than past them.
        painter->drawRect(page.adjusted(0, 0, -1, -1));
        const QColor shadow = opt.palette.shadow().color();
        // The shadow column starts one pixel down and the shadow row one pixel in, leaving the
        // corner light.
        painter->fillRect(QRect(page.right() + 1, page.top() + 1, 1, page.height()), shadow);
        painter->fillRect(QRect(page.left() + 1, page.bottom() + 1, page.width(), 1), shadow);
        painter->restore();
    }

    ThumbnailPreview* m_view;
};

ThumbnailPreview::ThumbnailPreview(QWidget* parent)
    : QListView(parent), m_model(new ThumbnailModel(this)) {
    setModel(m_model);
    setItemDelegate(new ThumbnailDelegate(this));
    setViewMode(QListView::IconMode);
    // Static movement stops free dragging of items; reordering goes only through the drop handling
    // below.
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    // Every thumbnail is given the one size pageSizeOnScreen returns for the zoom, so the view can
    // take all rows as equal.
    setUniformItemSizes(true);
    setSpacing(6);
    setSelectionMode(QAbstractItemView::SingleSelection);
    applyLayout();
    connectGuarded(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        // Row plus one is the page number. With no preview linked, a click does nothing.
        if (document()) document()->setCurrentPage(index.row() + 1);
    });
}

ThumbnailPreview::~ThumbnailPreview() = default;

PreviewDocument* ThumbnailPreview::document() const {
    return m_preview ? m_preview->document() : nullptr;
}

void ThumbnailPreview::setPrintPreview(PrintPreview* preview) {
    // The old document's connections go first, so it no longer drives this strip.
    for (const auto& link : m_links)
        disconnect(link);
    m_links.clear();
    m_preview = preview;
    // The model is given the new document, or null, before pagesChanged compares row counts.
    m_model->setDocument(document());
    if (PreviewDocument* doc = document())
        m_links << connect(doc, &PreviewDocument::OnChange, this, &ThumbnailPreview::pagesChanged);
    // Run once directly, so the rows and the cache match the new document at once.
    pagesChanged();
}

void ThumbnailPreview::pagesChanged() {
    PreviewDocument* doc = document();
    if (!doc) return;
    // While a book is being made, a growing page count only adds rows and keeps the thumbnails.
    // Storing the revision here stops the next ordinary change from being taken for a new
    // document.
    if (doc->State() == PreviewState::psCreating && doc->TotalPages() > m_model->rowCount()) {
        // Pages made so far keep their thumbnails.
        m_model->appendPages();
        m_thumbsRevision = doc->revision();
    } else if (doc->revision() != m_thumbsRevision || m_model->rowCount() != doc->TotalPages()) {
        m_thumbs.clear();
        m_thumbsRevision = doc->revision();
        m_model->reset();
    } else if (grayKey() != m_thumbsGray) {
        m_thumbs.clear();
        viewport()->update();
    }
    // Stored in every branch, so the next call compares against the settings in use now.
    m_thumbsGray = grayKey();
    followCurrentPage();
}

void ThumbnailPreview::followCurrentPage() {
    PreviewDocument* doc = document();
    if (!doc || doc->CurrentPage() < 1) return;
    const QModelIndex index = m_model->index(doc->CurrentPage() - 1);
    // The selection moves and the strip scrolls only when the current page changed, so a scroll
    // the user made is not undone by every update.
    if (currentIndex() != index) {
        setCurrentIndex(index);
        scrollTo(index);
    }
    // Repainted in any case so the marker follows the current page.
    viewport()->update();
}

bool ThumbnailPreview::grayNow() const {
    switch (m_grayscale) {
    case ThumbnailGrayscale::tgsAlways:
        return true;
    case ThumbnailGrayscale::tgsNever:
        return false;
    case ThumbnailGrayscale::tgsPreview:
        break;
    }
    // tgsPreview follows the document's preview grayscale flag, and is false without a document.
    return document() && document()->Grayscale().testFlag(GrayscaleOption::gsPreview);
}

QString ThumbnailPreview::grayKey() const {
    if (!grayNow() || !document()) return {};
    // Brightness and contrast, such as "10/20", are used only to spot changes. The key is empty in
    // colour, so changing them while in colour redraws nothing.
    return QStringLiteral("%1/%2")
        .arg(document()->GrayBrightness())
        .arg(document()->GrayContrast());
}

QPixmap ThumbnailPreview::thumbnail(int page) {
    PreviewDocument* doc = document();
    // No document, or a page outside 1..TotalPages, gives a null pixmap.
    if (!doc || page < 1 || page > doc->TotalPages()) return {};
    if (QPixmap* cached = m_thumbs.object(page)) return *cached;
    // Kept at least 1×1, so a tiny zoom still gives a page to render.
    const QSize size = doc->pageSizeOnScreen(m_zoom).expandedTo(QSize(1, 1));
    QPixmap pixmap = QPixmap::fromImage(doc->renderPage(page, size, grayNow()));
    ++m_rendered;
    // The cache deletes what it cannot hold at once: return our own copy.
    m_thumbs.insert(page, new QPixmap(pixmap));
    return pixmap;
}

void ThumbnailPreview::setMarkerColor(const QColor& colour) {
    m_markerColor = colour;
    viewport()->update();
}

void ThumbnailPreview::setZoom(int percent) {
    // The zoom is at least 1 percent. The thumbnails are dropped because their size changes.
    m_zoom = std::max(1, percent);
    m_thumbs.clear();
    applyLayout();
}

void ThumbnailPreview::setHotTrack(bool on) {
    m_hotTrack = on;
    // Switching hover tracking off clears the hot page, so no stale highlight stays.
    if (!on) m_hotPage = 0;
    setMouseTracking(on);
    viewport()->setAttribute(Qt::WA_Hover, on);
    viewport()->update();
}

void ThumbnailPreview::setMultiSelect(bool on) {
    m_multiSelect = on;
    // Extended selection marks several pages, but a drop moves only the page at the current index.
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                        : QAbstractItemView::SingleSelection);
}

void ThumbnailPreview::setArrangement(ThumbnailArrangement arrangement) {
    m_arrangement = arrangement;
    applyLayout();
}

void ThumbnailPreview::setGrayscale(ThumbnailGrayscale mode) {
    m_grayscale = mode;
    m_thumbs.clear();
    viewport()->update();
}

void ThumbnailPreview::setAllowReorder(bool on) {
    m_allowReorder = on;
    setDragEnabled(on);
    setAcceptDrops(on);
    // Drops land on the viewport, so it must accept them too.
    viewport()->setAcceptDrops(on);
    setDropIndicatorShown(on);
    // InternalMove keeps drags within this strip.
    setDragDropMode(on ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
}

void ThumbnailPreview::applyLayout() {
    // Rows from the top, wrapping at the right edge; or one column from the
    // left. Either way the strip scrolls up and down.
    const bool top = m_arrangement == ThumbnailArrangement::iaTop;
    setFlow(top ? QListView::LeftToRight : QListView::TopToBottom);
    setWrapping(top);
    const QSize icon = document() ? document()->pageSizeOnScreen(m_zoom)
                                  : QSize(21000, 29700) * (96.0 / 2540 * m_zoom / 100);
    setIconSize(icon);
    // The reset makes the view lay out its items again at the new icon size.
    m_model->reset();
    followCurrentPage();
}

void ThumbnailPreview::setHotPage(int page) {
    if (page == m_hotPage) return;
    m_hotPage = page;
    viewport()->update();
}

void ThumbnailPreview::mouseMoveEvent(QMouseEvent* event) {
    QListView::mouseMoveEvent(event);
    // The base class handles the move first; then the hot page follows the pointer, 0 over gaps
    // between items.
    if (m_hotTrack) setHotPage(pageAt(event->position().toPoint()));
}

void ThumbnailPreview::leaveEvent(QEvent* event) {
    QListView::leaveEvent(event);
    // Leaving the strip clears the hover highlight.
    setHotPage(0);
}

int ThumbnailPreview::pageAt(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    return index.isValid() ? index.row() + 1 : 0;
}

void ThumbnailPreview::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags started in this view are accepted, and only while reordering is on.
    if (m_allowReorder && event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void ThumbnailPreview::dragMoveEvent(QDragMoveEvent* event) {
    if (m_allowReorder && event->source() == this) {
        // The base class places the drop indicator; the proposed action is then accepted.
        QListView::dragMoveEvent(event);
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void ThumbnailPreview::dropEvent(QDropEvent* event) {
    PreviewDocument* doc = document();
    if (!m_allowReorder || event->source() != this || !doc) {
        event->ignore();
        return;
    }
    // The page being moved is taken from the current index. With none, the row is -1, from is 0
    // and nothing moves.
    const int from = currentIndex().row() + 1;
    int to = pageAt(event->position().toPoint());
    // A drop on empty space moves the page to the end.
    if (to == 0) to = doc->TotalPages();
    // Copy, so QListView's move handling does not remove the dragged row itself. The document's
    // Move reorders the pages instead.
    event->setDropAction(Qt::CopyAction); // the view must not remove the dragged row
    event->accept();
    if (from >= 1 && from != to) {
        doc->Move(from, to);
        // The moved page becomes current at its new position.
        doc->setCurrentPage(to);
    }
}

} // namespace adrelo
