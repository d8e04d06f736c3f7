#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class QPainter;
class QPaintDevice;

namespace adrelo {

// The glyphs of texts a long printout draws again and again (labels,
// headings, common values), shaped once for one paint device: a text drawn
// as a string is shaped anew each time. A text is kept from its second use
// on. For one painter, on one thread.
class ShapedTexts {
public:
    explicit ShapedTexts(const QPaintDevice* device) : m_device(device) {}

    struct Shaped {
        QFont font;
        double ascent = 0;
        QList<QGlyphRun> runs; // their origin at the top of the line
    };
    // The glyphs of (text) in (font); nothing while the text is new.
    const Shaped* find(const QFont& font, const QString& text);

private:
    static constexpr qsizetype kMostTexts = 20000; // then it starts again
    const QPaintDevice* m_device;
    QHash<QString, QList<Shaped>> m_texts;
    // The hashes of texts met once, by their hash: most texts of a book are
    // met once only and stay out of m_texts.
    std::array<size_t, 4096> m_metOnce{};
};

// One page as a list of drawing commands in page units: fonts, clips, text
// runs, rectangle outlines, filled rectangles and wrapped text. A canvas
// records it; it paints onto the screen, a printer or a PDF writer alike.
// Text is kept as a string and shaped only when it is painted, so a book of
// many pages is made quickly and costs little memory.
class PageDrawing {
public:
    using Recolour = std::function<QColor(const QColor&)>;

    // The font of the text that follows: an index given by addFont().
    int addFont(const QFont& font);
    void useFont(int index);
    // Text that follows is clipped to (clip), or not clipped.
    void clipTo(const QRect& clip);
    void noClip();
    // A run of text from its baseline's left end, in a colour.
    void text(const QPointF& baseline, const QString& text, const QColor& colour);
    // The outline of (r) with a pen of (width) inside it, right and bottom
    // edges excluded, as the canvas draws rectangles.
    void outline(const QRect& r, int width, const QColor& colour);
    void fill(const QRect& r, const QColor& colour);
    // Text broken into lines at word boundaries inside (r), clipped to it.
    void wrappedText(const QRect& r, const QString& text, const QColor& colour);

    int commandCount() const { return int(m_commands.size()); }

    // Paints the page onto (painter), whose coordinates are page units; the
    // painter's state is as it was afterwards. Colours go through (recolour)
    // when given; text runs come from (shaped) when it has them.
    void paint(QPainter& painter, const Recolour& recolour = {},
               ShapedTexts* shaped = nullptr) const;

private:
    enum class Kind : quint8 { Font, Clip, NoClip, Text, Outline, Fill, Wrapped };
    struct Command {
        Kind kind;
        int value = 0; // the font's index; the outline's pen width
        QRgb colour = 0;
        QRect rect;
        QPointF at;
        QString text;
    };

    std::vector<Command> m_commands;
    std::vector<QFont> m_fonts;
};

} // namespace adrelo
