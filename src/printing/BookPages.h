#pragma once

#include <QRect>
#include <memory>

namespace adrelo {

class BookCursor;
class PageCanvas;

// The frame of a book page: a 0.5 mm black outline of (frame), no fill.
// Rectangles are given by their corner coordinates, right and bottom included.
void DrawPageFrame(PageCanvas& canvas, const QRect& frame);

// Lays out every contact of (cursor), page after page, as a block of labelled
// lines inside (frame), the paper less its margins in the canvas's units.
// A contact cut off at the bottom of a page is drawn again, whole, at the top
// of the next. The book ends on the page where no contact is left; it also
// ends when a page cannot hold one line, and a contact taller than a page is
// drawn once, cut off, the book going on with the next one. The cursor is left
// on its first contact. Errors of the cursor or the canvas pass on.
void DrawBookPages(PageCanvas& canvas, BookCursor& cursor, const QRect& frame);

// The same book a page at a time, so a window can make it between events.
// DrawBookPages is `while (maker.drawPage()) {}`.
class BookPageMaker {
public:
    BookPageMaker(PageCanvas& canvas, BookCursor& cursor, const QRect& frame);
    ~BookPageMaker();
    BookPageMaker(const BookPageMaker&) = delete;
    BookPageMaker& operator=(const BookPageMaker&) = delete;

    // Draws the next page and opens the one after it; false when the book
    // has ended on the page just drawn.
    bool drawPage();
    bool done() const { return m_done; }

private:
    struct Layout;
    PageCanvas& m_canvas;
    BookCursor& m_cursor;
    std::unique_ptr<Layout> m_layout;
    int m_page = 0;
    bool m_done = false;
};

} // namespace adrelo
