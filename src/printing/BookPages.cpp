#include "BookPages.h"

#include "BookCursor.h"
#include "PageCanvas.h"
#include "contacts/LabelledFields.h"

#include <algorithm>

namespace adrelo {

namespace {

const QColor kHeadingColour(136, 0, 21);
const QString kContactFace = QStringLiteral("MS Sans Serif");

// Millimetre distances in the canvas's units, worked out once per book.
struct BookLayout {
    BookLayout(PageCanvas& canvas, const QRect& frameRect)
        : frame(frameRect), penWidth(canvas.fromUnits(5, Units::mmLoMetric)),
          inset(canvas.fromUnits(50, Units::mmLoMetric) / 5),
          inner(frameRect.adjusted(inset, inset, -inset, -inset)),
          valueX(inner.left() + labelColumnWidth(canvas)) {}

    // 17.46 mm, or wider where the longest label needs it in the font used.
    static int labelColumnWidth(PageCanvas& canvas) {
        const QString family = canvas.fontFamily();
        const double points = canvas.fontPoints();
        const bool bold = canvas.fontBold(), italic = canvas.fontItalic();
        const QColor colour = canvas.fontColour();
        int widest = 0;
        for (const bool slanted : {false, true}) {
            canvas.setFont(kContactFace, 8, false, slanted, Qt::black);
            for (const auto* side : {&personalLabelledFields(), &businessLabelledFields()})
                for (const LabelledField& f : *side)
                    widest = std::max(widest, canvas.textWidth(f.label));
        }
        canvas.setFont(family, points, bold, italic, colour);
        const int gap = canvas.fromUnits(100, Units::mmHiMetric);
        return std::max(canvas.fromUnits(1746, Units::mmHiMetric), widest + gap);
    }

    QRect frame;
    int penWidth;
    int inset;
    QRect inner;
    int valueX;
};

// Draws one contact's lines from y on; returns the line position after them.
class BlockWriter {
public:
    BlockWriter(PageCanvas& canvas, const BookLayout& layout, int y)
        : m_canvas(canvas), m_layout(layout), m_y(y) {}

    int write(const BookCursor& contact) {
        m_canvas.setFont(kContactFace, 10, true, false, kHeadingColour);
        line(contact.text(fieldName(Field::Firstname)) + u' ' +
             contact.text(fieldName(Field::Lastname)));
        section(contact, QStringLiteral("(Personal)"), personalLabelledFields());
        section(contact, QStringLiteral("(Business)"), businessLabelledFields());
        advance();
        return m_y;
    }

private:
    void section(const BookCursor& contact, const QString& heading,
                 const QList<LabelledField>& rows) {
        m_canvas.setFont(kContactFace, 8, true, true, kHeadingColour);
        line(heading);
        for (const LabelledField& row : rows) {
            const QString value = contact.text(fieldName(row.field));
            if (value.isEmpty()) continue;
            const QString shown =
                row.secondLine ? value + u' ' + contact.text(fieldName(*row.secondLine)) : value;
            // The label keeps the italic of a heading drawn just before it.
            m_canvas.setFont(kContactFace, 8, false, m_canvas.fontItalic(), Qt::black);
            m_canvas.textRect(m_layout.inner, m_layout.inner.left(), m_y, row.label);
            m_canvas.setFont(kContactFace, 8, true, false, Qt::black);
            m_canvas.textRect(m_layout.inner, m_layout.valueX, m_y, shown);
            advance();
        }
    }

    void line(const QString& text) {
        m_canvas.textRect(m_layout.inner, m_layout.inner.left(), m_y, text);
        advance();
    }

    void advance() { m_y += m_canvas.fontHeight(); }

    PageCanvas& m_canvas;
    const BookLayout& m_layout;
    int m_y;
};

void startPage(PageCanvas& canvas, const BookLayout& layout, int page) {
    DrawPageFrame(canvas, layout.frame);
    canvas.setFont(canvas.fontFamily(), 8, canvas.fontBold(), canvas.fontItalic(),
                   canvas.fontColour());
    canvas.textOut(layout.frame.left(), layout.frame.bottom() + layout.penWidth,
                   QStringLiteral("Page: ") + QString::number(page));
}

} // namespace

void DrawPageFrame(PageCanvas& canvas, const QRect& frame) {
    canvas.setPen(canvas.fromUnits(5, Units::mmLoMetric), Qt::black);
    canvas.setBrushNone();
    canvas.rectangle(frame);
}

struct BookPageMaker::Layout : BookLayout {
    using BookLayout::BookLayout;
};

BookPageMaker::BookPageMaker(PageCanvas& canvas, BookCursor& cursor, const QRect& frame)
    : m_canvas(canvas), m_cursor(cursor), m_layout(std::make_unique<Layout>(canvas, frame)) {
    m_cursor.first();
}

BookPageMaker::~BookPageMaker() = default;

bool BookPageMaker::drawPage() {
    if (m_done) return false;
    const BookLayout& layout = *m_layout;
    startPage(m_canvas, layout, ++m_page);
    int y = layout.inner.top();
    int drawn = 0;
    // The room test is made between contacts only, with the font of the
    // line drawn last; a block once begun is drawn whole, cut off below.
    while (y + m_canvas.fontHeight() <= layout.inner.bottom()) {
        if (m_cursor.eof()) {
            m_cursor.first();
            m_done = true;
            return false;
        }
        y = BlockWriter(m_canvas, layout, y).write(m_cursor);
        m_cursor.next();
        ++drawn;
    }
    // The page is full. Its last contact may be cut off: draw it again at
    // the top of the next page. A page that holds no line, or whose one
    // contact alone fills it, would repeat for ever: end the book there,
    // or go on with the next contact.
    if (drawn > 1) m_cursor.prior();
    if (drawn == 0 || (drawn == 1 && m_cursor.eof())) {
        m_cursor.first();
        m_done = true;
        return false;
    }
    m_canvas.newPage();
    return true;
}

void DrawBookPages(PageCanvas& canvas, BookCursor& cursor, const QRect& frame) {
    BookPageMaker maker(canvas, cursor, frame);
    while (maker.drawPage()) {
    }
}

} // namespace adrelo
