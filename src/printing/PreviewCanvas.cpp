#include "PreviewCanvas.h"

#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace adrelo {

PreviewCanvas::PreviewCanvas(Units units, double pixelsPerInch, std::function<void()> newPage)
    : m_units(units), m_pixelsPerInch(pixelsPerInch), m_newPage(std::move(newPage)) {}

void PreviewCanvas::attach(QPainter* painter) {
    m_painter = painter;
    m_clipped = false;
    m_textPen = false;
    if (!m_painter) return;
    m_painter->setBackgroundMode(Qt::TransparentMode);
    applyFont();
    applyPen();
    setBrushNone();
}

int PreviewCanvas::fromUnits(double value, Units from) const {
    return convertUnitsRounded(value, from, m_units, m_pixelsPerInch);
}

void PreviewCanvas::setFont(const QString& family, double points, bool bold, bool italic,
                            const QColor& colour) {
    if (m_painter && family == m_family && points == m_points && bold == m_bold &&
        italic == m_italic && m_style == Style()) {
        if (colour != m_colour) m_textPen = false;
        m_colour = colour;
        return;
    }
    m_family = family;
    m_points = points;
    m_bold = bold;
    m_italic = italic;
    m_style = Style();
    m_colour = colour;
    applyFont();
}

void PreviewCanvas::setFont(const QFont& font, const QColor& colour) {
    m_family = font.family();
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
    const QFontMetricsF metrics =
        m_painter ? QFontMetricsF(pageFont(), m_painter->device()) : QFontMetricsF(pageFont());
    return int(std::ceil(metrics.horizontalAdvance(text)));
}

QFont PreviewCanvas::pageFont() const {
    QFont font(m_family);
    // A face the system lacks ("MS Sans Serif") falls back to its sans-serif.
    font.setStyleHint(QFont::SansSerif);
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
    m_textPen = false;
    if (!m_painter) return;
    m_painter->setFont(pageFont());
    m_ascent = QFontMetricsF(m_painter->font(), m_painter->device()).ascent();
}

void PreviewCanvas::setPen(int width, const QColor& colour) {
    m_penWidth = width;
    m_penColour = colour;
    applyPen();
}

void PreviewCanvas::applyPen() {
    m_textPen = false;
    if (!m_painter) return;
    QPen pen(m_penColour);
    pen.setWidth(std::max(0, m_penWidth));
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter->setPen(pen);
}

void PreviewCanvas::setBrushNone() {
    m_brushNone = true;
    if (m_painter) m_painter->setBrush(Qt::NoBrush);
}

void PreviewCanvas::rectangle(const QRect& r) {
    if (!m_painter) return;
    useClip(false, QRect());
    applyPen();
    // The outline runs along the inside of the rectangle, right and bottom
    // edges excluded, as a GDI rectangle does.
    const double inset = m_penWidth / 2.0;
    m_painter->drawRect(QRectF(r).adjusted(inset, inset, -inset - 1, -inset - 1));
}

// Text keeps the painter's pen in the text colour and its clip until a call
// needs another: pages of many lines then record one pen and one clip, not
// one of each per line.
void PreviewCanvas::useClip(bool on, const QRect& clip) {
    if (on == m_clipped && (!on || clip == m_clip)) return;
    m_clipped = on;
    m_clip = clip;
    if (on)
        m_painter->setClipRect(clip);
    else
        m_painter->setClipping(false);
}

void PreviewCanvas::drawTextAt(int x, int y, const QString& text) {
    if (!m_textPen) {
        m_painter->setPen(m_colour);
        m_textPen = true;
    }
    m_painter->drawText(QPointF(x, y + m_ascent), text);
}

void PreviewCanvas::textOut(int x, int y, const QString& text) {
    if (!m_painter) return;
    useClip(false, QRect());
    drawTextAt(x, y, text);
}

void PreviewCanvas::textRect(const QRect& clip, int x, int y, const QString& text) {
    if (!m_painter) return;
    // Text the clip hides whole is not drawn at all: a PDF would keep it, and
    // a search there would find it in blank space.
    if (y > clip.bottom() || y + fontHeight() <= clip.top() || x > clip.right()) return;
    useClip(true, clip);
    drawTextAt(x, y, text);
}

void PreviewCanvas::wrappedText(const QRect& r, const QString& text) {
    if (!m_painter || r.width() <= 0 || r.height() <= 0) return;
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    if (lines.endsWith(u'\n')) lines.chop(1);
    useClip(false, QRect());
    m_painter->save();
    m_painter->setClipRect(r);
    m_painter->setPen(m_colour);
    // A word wider than the rectangle is cut by the clip at the right edge.
    m_painter->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, lines);
    m_painter->restore();
}

void PreviewCanvas::newPage() {
    if (m_newPage) m_newPage();
}

} // namespace adrelo
