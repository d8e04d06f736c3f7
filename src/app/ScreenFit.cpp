#include "ScreenFit.h"

#include <QScreen>
#include <QWidget>

namespace adrelo {

QRect ScreenFit::fitted(const QRect& window, const QSize& minimum, const QRect& available) {
    const QRect room = available.adjusted(FrameAllowanceWidth / 2, FrameAllowanceHeight * 3 / 4,
                                          -FrameAllowanceWidth / 2, -FrameAllowanceHeight / 4);
    QRect result(window.topLeft(), window.size().boundedTo(room.size()).expandedTo(minimum));
    if (result.size() == window.size() && room.contains(window)) return window;
    if (result.right() > room.right()) result.moveRight(room.right());
    if (result.bottom() > room.bottom()) result.moveBottom(room.bottom());
    if (result.left() < room.left()) result.moveLeft(room.left());
    if (result.top() < room.top()) result.moveTop(room.top());
    return result;
}

void ScreenFit::apply(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    // Only a window too large for the screen is touched; one merely placed
    // near an edge stays where the window manager or its owner put it.
    const QSize room(available.width() - FrameAllowanceWidth,
                     available.height() - FrameAllowanceHeight);
    if (window.width() <= room.width() && window.height() <= room.height()) return;
    window.setGeometry(fitted(window.geometry(), window.minimumSize(), available));
}

} // namespace adrelo
