#pragma once

#include "PageCanvas.h"

#include "PageDrawing.h"

#include <QFont>
#include <functional>
#include <vector>

namespace adrelo {

// A page canvas that records its page as drawing commands (PageDrawing) in
// page units. Fonts are sized in page units (points times units per inch over
// 72), so the page draws the same at any resolution and zoom.
class PreviewCanvas : public PageCanvas {
public:
    // (newPage) is what newPage() calls: the owner closes the page and opens
    // the next, then points this canvas at the new page.
    PreviewCanvas(Units units, double pixelsPerInch, std::function<void()> newPage);

    // The page to record into, or none between pages.
    void attach(PageDrawing* page);
    PageDrawing* page() const { return m_page; }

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
    // The font as drawn: pixel size in page units.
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
    // (r) filled with (colour).
    void fillRect(const QRect& r, const QColor& colour);
    void newPage() override;

private:
    // What a font dialog gives beyond bold and italic; plain for the
    // family-and-flags setFont.
    struct Style {
        bool underline = false;
        bool strikeOut = false;
        int weight = 0; // 0: by m_bold
        int stretch = 0;
        QString name; // "Condensed Bold"
        bool operator==(const Style&) const = default;
    };
    // A font made once per canvas: a book switches between a few fonts on
    // every line.
    struct MadeFont {
        QString family;
        double points;
        bool bold;
        bool italic;
        Style style;
        QFont font;
        double ascent;
        int pageIndex; // in the attached page's fonts, or -1
    };
    void applyFont();
    void useFontOnPage();
    void useClip(bool on, const QRect& clip);
    void drawTextAt(int x, int y, const QString& text);

    Units m_units;
    double m_pixelsPerInch;
    std::function<void()> m_newPage;
    PageDrawing* m_page = nullptr;
    QString m_family;
    double m_points = 10;
    bool m_bold = false;
    bool m_italic = false;
    Style m_style;
    QColor m_colour = Qt::black;
    int m_penWidth = 1;
    QColor m_penColour = Qt::black;
    std::vector<MadeFont> m_fonts;
    int m_font = -1;        // in m_fonts
    int m_pageFont = -1;    // the font the page's text is in now, in m_fonts
    bool m_clipped = false; // the page's text is clipped to m_clip
    QRect m_clip;
};

} // namespace adrelo
