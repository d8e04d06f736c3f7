#pragma once

#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QScrollBar>
#include <QStyle>
#include <optional>

class QAbstractScrollArea;

namespace adrelo {

// A scroll bar that keeps a picture of a look it has painted twice running
// and paints it again while it would look the same. The grid's layout, which
// every keystroke in the search box sets off, raises both of its bars, which
// repaints them whole though neither changed; a style's bar is a dear thing
// to paint. Only for the Fusion style, whose bar is wholly given by its
// sub-control rectangles, its state and its palette, only while the mouse is
// away from it and no button is down, as hovering and pressing do not show in
// its options, and only at a whole scale factor.
class CachedScrollBar : public QScrollBar {
public:
    explicit CachedScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Gives the area bars of this kind, wired to it as its own were.
    static void install(QAbstractScrollArea& area);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Look {
        QRect rect;
        QRect slider, groove, addLine, subLine;
        QStyle::State state;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qint64 palette = 0;
        qint64 areaPalette = 0;
        qreal pixelRatio = 0;
        const QStyle* style = nullptr;
        friend bool operator==(const Look&, const Look&) = default;
    };
    // Nothing when the bar cannot be painted from its picture.
    std::optional<Look> look() const;

    QPixmap m_picture;
    Look m_pictured;
    // The look last painted without the picture; none (all empty) when it
    // could not be kept.
    Look m_painted;
};

} // namespace adrelo
