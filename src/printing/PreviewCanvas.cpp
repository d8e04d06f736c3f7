/*
 * Records drawing into an attached PageDrawing in the canvas's page units. Fonts are built once
 * for each distinct family, size, flags and style and kept in m_fonts. The page hears of a font
 * only when text is first drawn in it, and the clip changes only when a call needs another one.
 * attach resets these per-page records so each page learns them afresh. Every drawing call returns
 * without effect while no page is attached.
 */
#include "PreviewCanvas.h"

#include <QFontMetricsF>
#include <cmath>

namespace adrelo {

PreviewCanvas::PreviewCanvas(Units units, double pixelsPerInch, std::function<void()> newPage)
    : m_units(units), m_pixelsPerInch(pixelsPerInch), m_newPage(std::move(newPage)) {}

// Font indices and the clip belong to the previous page, so they are forgotten; the made fonts
// stay for reuse.
void PreviewCanvas::attach(PageDrawing* page) {
    m_page = page;
    m_clipped = false;
    m_pageFont = -1;
    for (MadeFont& f : m_fonts)
        f.pageIndex = -1;
}

int PreviewCanvas::fromUnits(double value, Units from) const {
    return convertUnitsRounded(value, from, m_units, m_pixelsPerInch);
}

void PreviewCanvas::setFont(const QString& family, double points, bool bold, bool italic,
                            const QColor& colour) {
    m_colour = colour;
    // A repeat of the current plain font only updates the colour, which is not part of a made
    // font. A current font with a QFont style is rebuilt plain.
    if (m_font >= 0 && family == m_family && points == m_points && bold == m_bold &&
        italic == m_italic && m_style == Style())
        return;
    m_family = family;
    m_points = points;
    m_bold = bold;
    m_italic = italic;
    m_style = Style();
    applyFont();
}

void PreviewCanvas::setFont(const QFont& font, const QColor& colour) {
    m_family = font.family();
    // A QFont sized in pixels has a point size of -1, so the previous points are kept.
    m_points = font.pointSizeF() > 0 ? font.pointSizeF() : m_points;
    m_bold = font.bold();
    m_italic = font.italic();
    m_style = Style{font.underline(), font.strikeOut(), int(font.weight()), font.stretch(),
                    font.styleName()};
    m_colour = colour;
    applyFont();
}

int PreviewCanvas::fontHeight() const {
    return fontHeightIn(m_units, m_points, m_pixelsPerInch);
}

int PreviewCanvas::textWidth(const QString& text) const {
    // Before the first setFont no font is made yet, so a fresh page font does the measuring.
    const QFont font = m_font >= 0 ? m_fonts[size_t(m_font)].font : pageFont();
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

QFont PreviewCanvas::pageFont() const {
    QFont font(m_family);
    // A face the system lacks ("MS Sans Serif") falls back to its sans-serif.
    font.setStyleHint(QFont::SansSerif);
    // Pixel size in page units, e.g. 10 points in mmHiMetric: 10 * 2540 / 72 = 352.8, rounded to
    // 353. At least 1, so tiny sizes stay valid.
    font.setPixelSize(std::max(1, fontHeight()));
    font.setBold(m_bold);
    font.setItalic(m_italic);
    if (m_style.weight > 0) font.setWeight(QFont::Weight(m_style.weight));
    if (m_style.stretch > 0) font.setStretch(m_style.stretch);
    if (!m_style.name.isEmpty()) font.setStyleName(m_style.name);
    font.setUnderline(m_style.underline);
    font.setStrikeOut(m_style.strikeOut);
    // Hinting at page-unit sizes would snap glyphs to a grid that zoom and
    // print never see.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void PreviewCanvas::applyFont() {
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        const MadeFont& f = m_fonts[i];
        // Reuses a made font only when every field matches.
        if (f.family == m_family && f.points == m_points && f.bold == m_bold &&
            f.italic == m_italic && f.style == m_style) {
            m_font = int(i);
            return;
        }
    }
    QFont font = pageFont();
    // The ascent is kept so text placed by its top can be drawn at its baseline.
    const double ascent = QFontMetricsF(font).ascent();
    m_fonts.push_back({m_family, m_points, m_bold, m_italic, m_style, font, ascent, -1});
    m_font = int(m_fonts.size()) - 1;
}

// The page hears of a font only when text is drawn in it.
void PreviewCanvas::useFontOnPage() {
    if (m_pageFont == m_font) return;
    MadeFont& f = m_fonts[size_t(m_font)];
    // pageIndex stays -1 until this page has the font; attach resets it for each new page.
    if (f.pageIndex < 0) f.pageIndex = m_page->addFont(f.font);
    m_page->useFont(f.pageIndex);
    m_pageFont = m_font;
}

void PreviewCanvas::setPen(int width, const QColor& colour) {
    m_penWidth = width;
    m_penColour = colour;
}

void PreviewCanvas::setBrushNone() {}

void PreviewCanvas::rectangle(const QRect& r) {
    if (!m_page) return;
    useClip(false, QRect());
    m_page->outline(r, m_penWidth, m_penColour);
}

void PreviewCanvas::fillRect(const QRect& r, const QColor& colour) {
    if (!m_page) return;
    useClip(false, QRect());
    m_page->fill(r, colour);
}

// Text keeps its clip until a call needs another: pages of many lines then
// hold one clip, not one per line.
void PreviewCanvas::useClip(bool on, const QRect& clip) {
    // E.g. three textRect calls in one cell send one clipTo. A rectangle between them sends
    // noClip, and the next textRect clips again.
    if (on == m_clipped && (!on || clip == m_clip)) return;
    m_clipped = on;
    m_clip = clip;
    if (on)
        m_page->clipTo(clip);
    else
        m_page->noClip();
}

void PreviewCanvas::drawTextAt(int x, int y, const QString& text) {
    if (m_font < 0) applyFont();
    useFontOnPage();
    // y is the text's top, and adding the ascent gives the baseline.
    m_page->text(QPointF(x, y + m_fonts[size_t(m_font)].ascent), text, m_colour);
}

void PreviewCanvas::textOut(int x, int y, const QString& text) {
    if (!m_page) return;
    useClip(false, QRect());
    drawTextAt(x, y, text);
}

void PreviewCanvas::textRect(const QRect& clip, int x, int y, const QString& text) {
    if (!m_page) return;
    // Text the clip hides whole is not drawn at all: a PDF would keep it, and
    // a search there would find it in blank space.
    if (y > clip.bottom() || y + fontHeight() <= clip.top() || x > clip.right()) return;
    useClip(true, clip);
    drawTextAt(x, y, text);
}

void PreviewCanvas::wrappedText(const QRect& r, const QString& text) {
    if (!m_page || r.width() <= 0 || r.height() <= 0) return;
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    // One trailing line end is dropped so it does not add an empty last line.
    if (lines.endsWith(u'\n')) lines.chop(1);
    useClip(false, QRect());
    if (m_font < 0) applyFont();
    useFontOnPage();
    m_page->wrappedText(r, lines, m_colour);
}

void PreviewCanvas::newPage() {
    if (m_newPage) m_newPage();
}

} // namespace adrelo
