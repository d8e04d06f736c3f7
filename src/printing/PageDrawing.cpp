/*
 * Records a page as a list of commands and replays it onto a QPainter, with an optional cache of
 * pre-shaped text. The recording methods only append Command entries, and fonts are kept in
 * m_fonts and referred to by index. paint walks the commands once. A PaintState tracks the font,
 * text pen and open clip, so a run of text in one font and colour sets each once. Text comes from
 * ShapedTexts glyph runs when a cache is given and already holds it; otherwise it is drawn as a
 * string.
 */
#include "PageDrawing.h"

#include <QPainter>
#include <QTextLayout>

namespace adrelo {

// Works in two steps. A text not yet kept is hashed into one of 4096 slots, and only a second
// sighting with the same hash in that slot gets it shaped. For example, a hash of 8200 lands in
// slot 8; another text landing in slot 8 overwrites it, so the first text must again be met twice.
const ShapedTexts::Shaped* ShapedTexts::find(const QFont& font, const QString& text) {
    const auto known = m_texts.find(text);
    if (known != m_texts.end()) {
        for (const Shaped& s : *known)
            if (s.font == font) return &s;
    } else {
        const size_t hash = qHash(text);
        size_t& met = m_metOnce[hash % m_metOnce.size()];
        if (met != hash) {
            met = hash;
            return nullptr;
        }
        // Once 20000 texts are held, the whole map is emptied before the new text is added.
        if (m_texts.size() >= kMostTexts) m_texts.clear();
    }
    // Laid out as one line with no width, so it never wraps. The line's ascent is kept so that the
    // top-origin runs can be placed at the baseline.
    QTextLayout layout(text, font, m_device);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // A text already kept in another font gets one more entry in its list.
    QList<Shaped>& fonts = m_texts[text];
    fonts.append({font, line.ascent(), layout.glyphRuns()});
    return &fonts.last();
}

int PageDrawing::addFont(const QFont& font) {
    // The index is the font's position in m_fonts; adding the same font twice gives two indices.
    m_fonts.push_back(font);
    return int(m_fonts.size()) - 1;
}

void PageDrawing::useFont(int index) {
    m_commands.push_back({Kind::Font, index, 0, {}, {}, {}});
}

void PageDrawing::clipTo(const QRect& clip) {
    m_commands.push_back({Kind::Clip, 0, 0, clip, {}, {}});
}

void PageDrawing::noClip() {
    m_commands.push_back({Kind::NoClip, 0, 0, {}, {}, {}});
}

void PageDrawing::text(const QPointF& baseline, const QString& text, const QColor& colour) {
    m_commands.push_back({Kind::Text, 0, colour.rgba(), {}, baseline, text});
}

void PageDrawing::outline(const QRect& r, int width, const QColor& colour) {
    m_commands.push_back({Kind::Outline, width, colour.rgba(), r, {}, {}});
}

void PageDrawing::fill(const QRect& r, const QColor& colour) {
    m_commands.push_back({Kind::Fill, 0, colour.rgba(), r, {}, {}});
}

void PageDrawing::wrappedText(const QRect& r, const QString& text, const QColor& colour) {
    m_commands.push_back({Kind::Wrapped, 0, colour.rgba(), r, {}, text});
}

namespace {

// The painter's state as the commands leave it, so that a run of text in one
// font and colour sets each once. A clip is held in a save() of its own.
class PaintState {
public:
    PaintState(QPainter& painter, const PageDrawing::Recolour& recolour)
        : m_painter(painter), m_recolour(recolour) {}
    // Closes an open clip before paint's final restore(), so each save() is matched in order.
    ~PaintState() { unclip(); }
    PaintState(const PaintState&) = delete;
    PaintState& operator=(const PaintState&) = delete;

    QColor colour(QRgb rgba) const {
        const QColor c = QColor::fromRgba(rgba);
        return m_recolour ? m_recolour(c) : c;
    }
    // Undoes any previous clip first, so clips replace each other rather than nest. Each clip
    // still intersects whatever clip the painter brought into paint().
    void clip(const QRect& r) {
        unclip();
        m_painter.save();
        m_painter.setClipRect(r, Qt::IntersectClip);
        m_clipped = true;
    }
    void unclip() {
        if (!m_clipped) return;
        // restore() returns the pen and font to what they were before the clip's save(), so the
        // cached font and pen no longer hold.
        m_painter.restore();
        m_clipped = false;
        forget();
    }
    void font(const QFont& font, int index) {
        // Compared by index, so a font is set on the painter only when a different index is used.
        if (m_font == index) return;
        m_painter.setFont(font);
        m_font = index;
    }
    void textPen(QRgb rgba) {
        if (m_penSet && m_pen == rgba) return;
        m_painter.setPen(colour(rgba));
        m_pen = rgba;
        m_penSet = true;
    }
    // After the painter's pen or font changed behind this state's back.
    void forget() {
        m_font = -1;
        m_penSet = false;
    }

private:
    QPainter& m_painter;
    const PageDrawing::Recolour& m_recolour;
    bool m_clipped = false;
    int m_font = -1;
    bool m_penSet = false; // the painter's pen is the text colour m_pen
    QRgb m_pen = 0;
};

} // namespace

void PageDrawing::paint(QPainter& painter, const Recolour& recolour, ShapedTexts* shaped) const {
    // The outer save/restore leaves the painter as it was, and the no-brush setting keeps outlines
    // unfilled.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setBrush(Qt::NoBrush);
    {
        PaintState state(painter, recolour);
        // A Font command only records the index here; it reaches the painter when a text actually
        // needs it.
        int font = -1;
        for (const Command& c : m_commands) {
            switch (c.kind) {
            case Kind::Font:
                font = c.value;
                break;
            case Kind::Clip:
                state.clip(c.rect);
                break;
            case Kind::NoClip:
                state.unclip();
                break;
            case Kind::Text: {
                state.textPen(c.colour);
                const ShapedTexts::Shaped* known =
                    shaped && font >= 0 ? shaped->find(m_fonts[size_t(font)], c.text) : nullptr;
                if (known) {
                    for (const QGlyphRun& run : known->runs)
                        painter.drawGlyphRun(c.at - QPointF(0, known->ascent), run);
                    break;
                }
                if (font >= 0) state.font(m_fonts[size_t(font)], font);
                painter.drawText(c.at, c.text);
                break;
            }
            case Kind::Outline: {
                QPen pen(state.colour(c.colour));
                pen.setWidth(std::max(0, c.value));
                pen.setJoinStyle(Qt::MiterJoin);
                painter.setPen(pen);
                // The pen now belongs to the outline, so the next text has to set its own pen
                // again.
                state.forget();
                // The outline runs along the inside of the rectangle, right and
                // bottom edges excluded, as a GDI rectangle does.
                const double inset = c.value / 2.0;
                // For example, a width of 2 on a 100 by 50 rectangle at 0,0 gives a stroke centred
                // from 1 to 98, covering x from 0 to 99.
                painter.drawRect(QRectF(c.rect).adjusted(inset, inset, -inset - 1, -inset - 1));
                break;
            }
            case Kind::Fill:
                painter.fillRect(c.rect, state.colour(c.colour));
                break;
            case Kind::Wrapped:
                painter.save();
                painter.setClipRect(c.rect, Qt::IntersectClip);
                // Set inside save/restore, so after restore the state forgets its cache and the
                // next text sets its font and pen afresh.
                if (font >= 0) painter.setFont(m_fonts[size_t(font)]);
                painter.setPen(state.colour(c.colour));
                // A word wider than the rectangle is cut by the clip at the right edge.
                painter.drawText(c.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, c.text);
                painter.restore();
                state.forget();
                break;
            }
        }
    }
    painter.restore();
}

} // namespace adrelo
