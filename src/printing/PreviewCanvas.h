#pragma once

#include "PageCanvas.h"

#include <QFont>
#include <functional>

class QPainter;

namespace adrelo {

// A page canvas over a painter whose coordinates are already page units:
// the picture of a preview page, or a print job scaled to page units. Fonts
// are sized in page units (points times units per inch over 72), so the page
// draws the same at any resolution and zoom.
class PreviewCanvas : public PageCanvas {
public:
    // (newPage) is what newPage() calls: the owner closes the page and opens
    // the next, then points this canvas at the new page's painter.
    PreviewCanvas(Units units, double pixelsPerInch, std::function<void()> newPage);

    // The painter to draw on, or none between pages.
    void attach(QPainter* painter);
    QPainter* painter() const { return m_painter; }

    Units units() const override { return m_units; }
    int fromUnits(double value, Units from) const override;

    void setFont(const QString& family, double points, bool bold, bool italic,
                 const QColor& colour) override;
    // The same from a QFont whose size is in points.
    void setFont(const QFont& font, const QColor& colour);
    QString fontFamily() const override { return m_family; }
    double fontPoints() const override { return m_points; }
    bool fontBold() const override { return m_bold; }
    bool fontItalic() const override { return m_italic; }
    QColor fontColour() const override { return m_colour; }
    int fontHeight() const override;
    int textWidth(const QString& text) const override;
    // The font as set on the painter: pixel size in page units.
    QFont pageFont() const;

    void setPen(int width, const QColor& colour) override;
    int penWidth() const override { return m_penWidth; }
    void setBrushNone() override;

    void rectangle(const QRect& r) override;
    void textOut(int x, int y, const QString& text) override;
    void textRect(const QRect& clip, int x, int y, const QString& text) override;
    // Text broken into lines at "\r", "\n" or "\r\n" and, where a line is wider
    // than (r), at word boundaries; left-aligned from the top; clipped to (r).
    void wrappedText(const QRect& r, const QString& text);
    void newPage() override;

private:
    void applyFont();
    void applyPen();
    void useClip(bool on, const QRect& clip);
    void drawTextAt(int x, int y, const QString& text);

    Units m_units;
    double m_pixelsPerInch;
    std::function<void()> m_newPage;
    QPainter* m_painter = nullptr;
    QString m_family;
    double m_points = 10;
    bool m_bold = false;
    bool m_italic = false;
    // What a font dialog gives beyond bold and italic; plain for the
    // family-and-flags setFont.
    struct Style {
        bool underline = false;
        bool strikeOut = false;
        int weight = 0; // 0: by m_bold
        int stretch = 0;
        QString name; // "Condensed Bold"
        bool operator==(const Style&) const = default;
    } m_style;
    QColor m_colour = Qt::black;
    int m_penWidth = 1;
    QColor m_penColour = Qt::black;
    bool m_brushNone = true;
    double m_ascent = 0;
    bool m_clipped = false; // the painter clips to m_clip
    QRect m_clip;
    bool m_textPen = false; // the painter's pen is the text colour
};

} // namespace adrelo
