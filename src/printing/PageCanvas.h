#pragma once

#include "PageUnits.h"

#include <QColor>
#include <QRect>
#include <QString>

namespace adrelo {

// What page generators draw on: the open page of a preview document, a
// printer in direct printing, or a recording canvas in tests. Positions are in
// the canvas's page units; font sizes in points.
class PageCanvas {
public:
    virtual ~PageCanvas() = default;

    virtual Units units() const = 0;
    // Converts a length from (from) into this canvas's page units, rounded.
    virtual int fromUnits(double value, Units from) const = 0;

    virtual void setFont(const QString& family, double points, bool bold, bool italic,
                         const QColor& colour) = 0;
    virtual QString fontFamily() const = 0;
    virtual double fontPoints() const = 0;
    virtual bool fontBold() const = 0;
    virtual bool fontItalic() const = 0;
    virtual QColor fontColour() const = 0;
    // The current font's height in page units.
    virtual int fontHeight() const = 0;
    // How wide a text is in the current font, in page units.
    virtual int textWidth(const QString& text) const = 0;

    virtual void setPen(int width, const QColor& colour) = 0;
    virtual int penWidth() const = 0;
    virtual void setBrushNone() = 0;

    // Outline of a rectangle with the current pen.
    virtual void rectangle(const QRect& r) = 0;
    // Text with its top-left corner at (x, y), not clipped.
    virtual void textOut(int x, int y, const QString& text) = 0;
    // Text with its top-left corner at (x, y), clipped to (clip); a line the
    // clip hides whole is left out.
    virtual void textRect(const QRect& clip, int x, int y, const QString& text) = 0;
    // Closes the page and opens the next one.
    virtual void newPage() = 0;
};

} // namespace adrelo
