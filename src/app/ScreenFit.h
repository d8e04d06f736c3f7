#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace adrelo {

// Keeps a window that opens larger than its screen (a large scale factor, a
// small screen) within the screen's free area, title bar included.
class ScreenFit {
public:
    // Room left for the title bar and borders the window manager adds.
    static constexpr int FrameAllowanceWidth = 16;
    static constexpr int FrameAllowanceHeight = 48;

    // The window's geometry shrunk to no less than `minimum` and moved so it
    // lies inside `available`.
    static QRect fitted(const QRect& window, const QSize& minimum, const QRect& available);

    // For a dialog about to be shown.
    static void apply(QWidget& window);
};

} // namespace adrelo
