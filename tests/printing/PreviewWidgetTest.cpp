/*
 * Tests the page preview widget and the thumbnail strip by drawing documents whose pages each have
 * a distinct shade, showing the widgets and reading grabbed viewport pixels. The preview owns its
 * document, and a thumbnail strip attached with setPrintPreview follows that document's pages,
 * current page and grayscale setting. The tests check fitted and fixed zoom, scrolling, lazy
 * thumbnail rendering, click and current-page syncing, strip settings, and the drawn page edge,
 * shadow and hot-track frame. Short qWait calls let queued resizes and deferred rendering finish
 * before values are read.
 */
#include "WindowTestMain.h"
#include "printing/PreviewDocument.h"
#include "printing/PrintPreview.h"
#include "printing/ThumbnailPreview.h"

#include <QPainter>
#include <QScrollBar>
#include <QTest>

using namespace adrelo;

namespace {

// (count) pages, each filled with its own shade so that pages can be told apart.
void makeShadedPages(PreviewDocument& doc, int count) {
    // Pages after the first need NewPage, and EndDoc closes the document so the widgets can show
    // it.
    doc.BeginDoc();
    for (int i = 1; i <= count; ++i) {
        if (i > 1) doc.NewPage();
        const QSize extent = doc.pageExtent();
        // The red channel is the page number modulo 256, so page 2 is (2, 0, 200), and page 258
        // would repeat that shade.
        doc.Canvas().fillRect(QRect(QPoint(0, 0), extent), QColor(i % 256, 0, 200));
    }
    doc.EndDoc();
}

QColor centreOf(const QImage& image, const QRect& r) {
    // The centre pixel is read so that page edges and shadow do not affect the colour.
    return image.pixelColor(r.center());
}

TEST(PreviewWidget, ShowsTheCurrentPageFittedAndFollowsZoom) {
    PrintPreview preview;
    preview.resize(420, 600);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    PreviewDocument& doc = *preview.document();
    makeShadedPages(doc, 3);
    // In a 420 by 600 window, fitting a whole page needs a zoom below 100 and places the page
    // rectangle inside the viewport.
    doc.setZoomState(ZoomState::zsZoomToFit);
    EXPECT_LT(doc.Zoom(), 100);
    EXPECT_EQ(preview.pageRect().size(), doc.pageSizeOnScreen(doc.Zoom()));
    EXPECT_TRUE(preview.viewport()->rect().contains(preview.pageRect()));

    doc.setCurrentPage(2);
    QImage shown = preview.viewport()->grab().toImage();
    // The grab shows the page that is current now, proving the widget repaints on setCurrentPage.
    EXPECT_EQ(centreOf(shown, preview.pageRect()), QColor(2, 0, 200));

    // Preview grayscale turns that shade into equal red, green and blue.
    doc.setGrayscale(GrayscaleOption::gsPreview);
    shown = preview.viewport()->grab().toImage();
    const QColor gray = centreOf(shown, preview.pageRect());
    EXPECT_EQ(gray.red(), gray.green());
    EXPECT_EQ(gray.green(), gray.blue());

    // Larger than the view: scroll bars, and the page is drawn where it is scrolled to.
    doc.setZoom(300);
    EXPECT_GT(preview.verticalScrollBar()->maximum(), 0);
    EXPECT_GT(preview.horizontalScrollBar()->maximum(), 0);
    preview.verticalScrollBar()->setValue(200);
    // The page's top moves up by the scrolled amount from its margin, for example margin 10 gives
    // -190.
    EXPECT_EQ(preview.pageRect().top(), preview.pageMargin() - 200);
}

TEST(PreviewWidget, ResizingKeepsAFittedZoomFitted) {
    PrintPreview preview;
    preview.resize(300, 300);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    preview.document()->setZoomState(ZoomState::zsZoomToWidth);
    const int narrow = preview.document()->Zoom();
    preview.resize(600, 300);
    // qWait(0) lets the queued resize event run before the zoom is read.
    QTest::qWait(0);
    EXPECT_GT(preview.document()->Zoom(), narrow);
    // A fitted zoom is recomputed on resize without falling back to a fixed zoom state.
    EXPECT_EQ(preview.document()->zoomState(), ZoomState::zsZoomToWidth);
}

TEST(m_thumbnails, DrawsOnlyThumbnailsInViewAndTurnsThePreview) {
    PrintPreview preview;
    PreviewDocument& doc = *preview.document();
    // 300 pages make a strip much longer than the 500-pixel view, so lazy rendering can be seen.
    makeShadedPages(doc, 300);
    ThumbnailPreview thumbs;
    thumbs.setObjectName(QStringLiteral("ThumbnailPreview"));
    thumbs.setPrintPreview(&preview);
    thumbs.resize(161, 500);
    thumbs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&thumbs));
    QTest::qWait(20);
    EXPECT_EQ(thumbs.model()->rowCount(), 300);
    EXPECT_GT(thumbs.renderedCount(), 0);
    // Only thumbnails in view are drawn, so fewer than 20 of the 300 are rendered.
    EXPECT_LT(thumbs.renderedCount(), 20);

    const QRect second = thumbs.visualRect(thumbs.model()->index(1, 0));
    // Rows are 0-based and pages 1-based, so clicking row 1 makes page 2 current.
    QTest::mouseClick(thumbs.viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(doc.CurrentPage(), 2);
    EXPECT_EQ(thumbs.pageAt(second.center()), 2);

    doc.setCurrentPage(250); // the strip follows the preview
    // Page 250 selects row 249 in the strip.
    EXPECT_EQ(thumbs.currentIndex().row(), 249);
    QTest::qWait(20);
    // Jumping to page 250 adds only the thumbnails now in view, not the pages passed over.
    EXPECT_LT(thumbs.renderedCount(), 40);

    // Deleting a page in the document removes a row from the strip's model.
    doc.Delete(1);
    EXPECT_EQ(thumbs.model()->rowCount(), 299);
}

TEST(m_thumbnails, SettingsChangeTheStrip) {
    PrintPreview preview;
    makeShadedPages(*preview.document(), 4);
    ThumbnailPreview thumbs;
    thumbs.setPrintPreview(&preview);
    EXPECT_EQ(thumbs.Zoom(), 15);
    thumbs.setZoom(0);
    // A zoom of 0 is raised to the minimum of 1.
    EXPECT_EQ(thumbs.Zoom(), 1);
    thumbs.setZoom(20);
    EXPECT_EQ(thumbs.iconSize(), preview.document()->pageSizeOnScreen(20));

    thumbs.setArrangement(ThumbnailArrangement::iaTop);
    EXPECT_EQ(thumbs.flow(), QListView::LeftToRight);
    thumbs.setArrangement(ThumbnailArrangement::iaLeft);
    EXPECT_EQ(thumbs.flow(), QListView::TopToBottom);

    thumbs.setMultiSelect(true);
    EXPECT_EQ(thumbs.selectionMode(), QAbstractItemView::ExtendedSelection);
    thumbs.setAllowReorder(true);
    EXPECT_EQ(thumbs.dragDropMode(), QAbstractItemView::InternalMove);

    const auto isGray = [](const QPixmap& p) {
        const QColor c = p.toImage().pixelColor(p.width() / 2, p.height() / 2);
        return c.red() == c.green() && c.green() == c.blue();
    };
    // Each grayscale mode is checked against the centre pixel of page 1. tgsPreview turns grey
    // only once the document itself previews in grayscale.
    EXPECT_FALSE(isGray(thumbs.thumbnail(1)));
    thumbs.setGrayscale(ThumbnailGrayscale::tgsAlways);
    EXPECT_TRUE(isGray(thumbs.thumbnail(1)));
    thumbs.setGrayscale(ThumbnailGrayscale::tgsPreview);
    EXPECT_FALSE(isGray(thumbs.thumbnail(1)));
    preview.document()->setGrayscale(GrayscaleOption::gsPreview);
    EXPECT_TRUE(isGray(thumbs.thumbnail(1)));
    thumbs.setGrayscale(ThumbnailGrayscale::tgsNever);
    EXPECT_FALSE(isGray(thumbs.thumbnail(1)));
}

// The box round the pixels of (page)'s shade in (image), or an empty box.
QRect shadeBox(const QImage& image, const QRect& within, int page) {
    // Scans the inclusive bounds of (within) and grows the box by each matching pixel, with page
    // modulo 256 as in makeShadedPages.
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() == page % 256 && c.green() == 0 && c.blue() == 200)
                box = box.united(QRect(x, y, 1, 1));
        }
    return box;
}

TEST(m_thumbnails, PagesHaveAnEdgeAShadowAndTheHotPageStandsOut) {
    PrintPreview preview;
    makeShadedPages(*preview.document(), 4);
    ThumbnailPreview thumbs;
    thumbs.setPrintPreview(&preview);
    thumbs.resize(220, 800);
    thumbs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&thumbs));
    const QRect item = thumbs.visualRect(thumbs.model()->index(1, 0));
    const QImage plain = thumbs.viewport()->grab().toImage();
    // Page 2 is shaded (2, 0, 200) by makeShadedPages.
    const QRect shade = shadeBox(plain, item, 2);
    ASSERT_FALSE(shade.isEmpty());
    const int midY = shade.center().y(), midX = shade.center().x();
    // A one-pixel grey edge lies just outside the page on the left, right and bottom.
    EXPECT_EQ(plain.pixelColor(shade.left() - 1, midY), QColor(128, 128, 128));
    EXPECT_EQ(plain.pixelColor(shade.right() + 1, midY), QColor(128, 128, 128));
    EXPECT_EQ(plain.pixelColor(midX, shade.bottom() + 1), QColor(128, 128, 128));
    const QRgb shadow = thumbs.palette().shadow().color().rgb();
    // The shadow is one pixel wide beyond the right and bottom edges, so the third pixel out is no
    // longer shadow.
    EXPECT_EQ(plain.pixel(shade.right() + 2, midY), shadow);
    EXPECT_EQ(plain.pixel(midX, shade.bottom() + 2), shadow);
    EXPECT_NE(plain.pixel(shade.right() + 3, midY), shadow);

    // Without Hot Track the mouse changes nothing; with it, the page under
    // the mouse is framed in the highlight colour.
    QTest::mouseMove(thumbs.viewport(), item.center());
    EXPECT_EQ(thumbs.hotPage(), 0);
    const QRgb highlight = thumbs.palette().highlight().color().rgb();
    EXPECT_NE(thumbs.viewport()->grab().toImage().pixel(item.left(), midY), highlight);
    thumbs.setHotTrack(true);
    // The point is moved by one pixel so this is a new position and not a repeat of the earlier
    // move.
    QTest::mouseMove(thumbs.viewport(), item.center() + QPoint(1, 1));
    EXPECT_EQ(thumbs.hotPage(), 2);
    EXPECT_EQ(thumbs.viewport()->grab().toImage().pixel(item.left(), midY), highlight);
    thumbs.setHotTrack(false);
    // Turning hot tracking off also clears the hot page.
    EXPECT_EQ(thumbs.hotPage(), 0);
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
