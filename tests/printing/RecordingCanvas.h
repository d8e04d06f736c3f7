/*
 * Records every drawing call made on a page canvas, with the page number, font, pen width and
 * brush state in force, so tests can check layout without painting. Font and pen setters only
 * change the current state, which each drawing call copies into a CanvasCall. newPage records its
 * own call, moves to the next page and restores the page font and brush. Text width is estimated
 * from character count and font height. The query methods filter the recorded list by kind, font
 * size, page or text.
 */
#pragma once

#include "printing/PageCanvas.h"

#include <QList>

namespace adrelo::test {

// The font in force when a call was made.
struct CanvasFont {
    QString family;
    double points = 0;
    bool bold = false;
    bool italic = false;
    QColor colour;
};

// A single recorded call: rect is set only for Rectangle and TextRect, and at only for the two
// text kinds.
struct CanvasCall {
    enum Kind { Rectangle, TextOut, TextRect, NewPage };
    Kind kind;
    // 1-based page on which the call was made. A NewPage call carries the page it closes.
    int page = 1;
    QRect rect; // the outline, or the clip of TextRect
    QPoint at;
    QString text;
    CanvasFont font;
    int penWidth = 0;
    bool brushNone = false;
};

// A page canvas that keeps every drawing call with the font and pen in force.
// Each page starts with (pageFont), as the preview's pages do.
class RecordingCanvas : public PageCanvas {
public:
    // The defaults are hi-metric units, 8 pt black Tahoma and 96 pixels per inch. The current font
    // starts as the page font, so page 1 begins like every later page.
    explicit RecordingCanvas(Units units = Units::mmHiMetric,
                             CanvasFont pageFont = {QStringLiteral("Tahoma"), 8, false, false,
                                                    Qt::black},
                             double pixelsPerInch = 96)
        : m_units(units), m_pageFont(pageFont), m_font(pageFont), m_ppi(pixelsPerInch) {}

    Units units() const override { return m_units; }
    int fromUnits(double value, Units from) const override {
        // Converts to the canvas's own units at the stored pixels per inch.
        return convertUnitsRounded(value, from, m_units, m_ppi);
    }

    void setFont(const QString& family, double points, bool bold, bool italic,
                 const QColor& colour) override {
        m_font = {family, points, bold, italic, colour};
    }
    QString fontFamily() const override { return m_font.family; }
    double fontPoints() const override { return m_font.points; }
    bool fontBold() const override { return m_font.bold; }
    bool fontItalic() const override { return m_font.italic; }
    QColor fontColour() const override { return m_font.colour; }
    int fontHeight() const override { return fontHeightIn(m_units, m_font.points, m_ppi); }
    // Every character as wide as this share of the font's height.
    int textWidth(const QString& text) const override {
        // For example, with a font height of 300 and the default share of 0.4, "Anna" measures
        // int(4 * 300 * 0.4) = 480.
        return int(text.size() * fontHeight() * m_charWidth);
    }
    void setCharWidth(double shareOfHeight) { m_charWidth = shareOfHeight; }

    // Only the width is kept, and the colour is ignored.
    void setPen(int width, const QColor&) override { m_pen = width; }
    int penWidth() const override { return m_pen; }
    // Stays set for every later call until newPage clears it.
    void setBrushNone() override { m_brushNone = true; }

    void rectangle(const QRect& r) override { record(CanvasCall::Rectangle, r, {}, {}); }
    void textOut(int x, int y, const QString& text) override {
        record(CanvasCall::TextOut, {}, {x, y}, text);
    }
    void textRect(const QRect& clip, int x, int y, const QString& text) override {
        record(CanvasCall::TextRect, clip, {x, y}, text);
    }
    void newPage() override {
        // Recorded before the page number is raised, so the NewPage call carries the page it ends.
        record(CanvasCall::NewPage, {}, {}, {});
        ++m_page;
        m_font = m_pageFont;
        m_brushNone = false;
    }

    // Starts at 1, so a canvas with no newPage call reports one page.
    int pageCount() const { return m_page; }
    const QList<CanvasCall>& calls() const { return m_calls; }

    // Text calls in the given font size, in drawing order; 10 pt are the name lines.
    QList<CanvasCall> texts(double points) const {
        QList<CanvasCall> out;
        for (const CanvasCall& c : m_calls)
            if (c.kind != CanvasCall::Rectangle && c.kind != CanvasCall::NewPage &&
                c.font.points == points)
                out << c;
        return out;
    }
    // The name lines of one page.
    QStringList namesOnPage(int page) const {
        QStringList names;
        for (const CanvasCall& c : texts(10))
            if (c.page == page) names << c.text;
        return names;
    }
    // Returns the first text-bearing call with that text on that page, or nullptr. The pointer is
    // into m_calls, so a later drawing call can invalidate it.
    const CanvasCall* find(const QString& text, int page = 1) const {
        for (const CanvasCall& c : m_calls)
            if (c.page == page && c.text == text && c.kind != CanvasCall::NewPage) return &c;
        return nullptr;
    }

private:
    void record(CanvasCall::Kind kind, const QRect& rect, const QPoint& at, const QString& text) {
        // Snapshots the current font, pen and brush so later setter calls do not change recorded
        // entries.
        m_calls.append({kind, m_page, rect, at, text, m_font, m_pen, m_brushNone});
    }

    Units m_units;
    CanvasFont m_pageFont;
    CanvasFont m_font;
    double m_ppi;
    double m_charWidth = 0.4;
    int m_pen = 1;
    bool m_brushNone = false;
    int m_page = 1;
    QList<CanvasCall> m_calls;
};

} // namespace adrelo::test
