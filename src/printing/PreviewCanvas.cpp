#include "PreviewCanvas.h"

#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace adrelo {

PreviewCanvas::PreviewCanvas(Units units, double pixelsPerInch, std::function<void()> newPage)
    : m_units(units), m_pixelsPerInch(pixelsPerInch), m_newPage(std::move(newPage)) {}

void PreviewCanvas::attach(QPainter* painter) {
    m_painter = painter;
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
    m_family = family;
    m_points = points;
    m_bold = bold;
    m_italic = italic;
    m_colour = colour;
    applyFont();
}

void PreviewCanvas::setFont(const QFont& font, const QColor& colour) {
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : m_points;
    setFont(font.family(), points, font.bold(), font.italic(), colour);
}

int PreviewCanvas::fontHeight() const {
    return fontHeightIn(m_units, m_points, m_pixelsPerInch);
}

QFont PreviewCanvas::pageFont() const {
    QFont font(m_family);
    // A face the system lacks ("MS Sans Serif") falls back to its sans-serif.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, fontHeight()));
    font.setBold(m_bold);
    font.setItalic(m_italic);
    // Hinting at page-unit sizes would snap glyphs to a grid that zoom and
    // print never see.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void PreviewCanvas::applyFont() {
    if (!m_painter) return;
    m_painter->setFont(pageFont());
}

void PreviewCanvas::setPen(int width, const QColor& colour) {
    m_penWidth = width;
    m_penColour = colour;
    applyPen();
}

void PreviewCanvas::applyPen() {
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
    applyPen();
    // The outline runs along the inside of the rectangle, right and bottom
    // edges excluded, as a GDI rectangle does.
    const double inset = m_penWidth / 2.0;
    m_painter->drawRect(QRectF(r).adjusted(inset, inset, -inset - 1, -inset - 1));
}

void PreviewCanvas::textOut(int x, int y, const QString& text) {
    if (!m_painter) return;
    m_painter->setPen(m_colour);
    const QFontMetricsF metrics(m_painter->font(), m_painter->device());
    m_painter->drawText(QPointF(x, y + metrics.ascent()), text);
    applyPen();
}

void PreviewCanvas::textRect(const QRect& clip, int x, int y, const QString& text) {
    if (!m_painter) return;
    m_painter->save();
    m_painter->setClipRect(clip);
    textOut(x, y, text);
    m_painter->restore();
}

void PreviewCanvas::wrappedText(const QRect& r, const QString& text) {
    if (!m_painter || r.width() <= 0 || r.height() <= 0) return;
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    if (lines.endsWith(u'\n')) lines.chop(1);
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
