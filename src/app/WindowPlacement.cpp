/*
 * Stores the main window's placement in one QSettings group and fits a saved frame onto the
 * screens present now. load reads four keys, gives up when the geometry is null or empty, and
 * clamps the grid share. save writes the same four keys back unchanged. fitted picks the screen
 * that shows most of the frame, shrinks the frame to that screen and pushes it inside.
 */
#include "WindowPlacement.h"

#include <QSettings>
#include <algorithm>

namespace adrelo {

namespace {

const QString kGroup = QStringLiteral("MainWindow");
constexpr int kMinimumPercent = 5;
constexpr int kMaximumPercent = 95;

// 64-bit so that width × height of a large rectangle cannot overflow int; an empty rectangle, such
// as a missing intersection, counts as 0.
qint64 area(const QRect& rect) {
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

} // namespace

std::optional<WindowPlacement> WindowPlacement::load(QSettings& settings) {
    settings.beginGroup(kGroup);
    WindowPlacement placement;
    placement.geometry = settings.value(QStringLiteral("geometry")).toRect();
    placement.maximized = settings.value(QStringLiteral("maximized"), false).toBool();
    placement.gridPercent = settings.value(QStringLiteral("gridPercent"), 0).toInt();
    // A negative stored width becomes 0, the designed width.
    placement.treeWidth = qMax(0, settings.value(QStringLiteral("treeWidth"), 0).toInt());
    settings.endGroup();
    // A missing key reads as a null QRect, so a first start without saved settings also returns
    // nothing here.
    if (!placement.geometry.isValid() || placement.geometry.isEmpty()) return std::nullopt;
    // The share is clamped only for a usable placement: a stored 0 or the missing-key default
    // becomes 5, and 120 becomes 95.
    placement.gridPercent = std::clamp(placement.gridPercent, kMinimumPercent, kMaximumPercent);
    return placement;
}

void WindowPlacement::save(QSettings& settings) const {
    settings.beginGroup(kGroup);
    settings.setValue(QStringLiteral("geometry"), geometry);
    settings.setValue(QStringLiteral("maximized"), maximized);
    settings.setValue(QStringLiteral("gridPercent"), gridPercent);
    settings.setValue(QStringLiteral("treeWidth"), treeWidth);
    settings.endGroup();
}

QRect WindowPlacement::fitted(const QRect& geometry, const QList<QRect>& screens) {
    if (screens.isEmpty()) return geometry;
    // The screen that shows most of the window; the first when none does.
    QRect screen = screens.first();
    qint64 best = 0;
    for (const QRect& candidate : screens) {
        const qint64 shown = area(candidate.intersected(geometry));
        // Strictly greater: on a tie the earlier screen keeps the window, and a zero overlap never
        // replaces the first screen.
        if (shown > best) {
            best = shown;
            screen = candidate;
        }
    }
    // Keeps the origin and caps each dimension on its own: 2000×900 on a 1920×1080 screen becomes
    // 1920×900.
    QRect result(geometry.topLeft(), geometry.size().boundedTo(screen.size()));
    if (best == 0) result.moveCenter(screen.center());
    // The size already fits, so after these four moves every edge is inside: left 1500 and width
    // 800 on a screen ending at 1919 gives right 2299, which moves the window to left 1120.
    if (result.right() > screen.right()) result.moveRight(screen.right());
    if (result.bottom() > screen.bottom()) result.moveBottom(screen.bottom());
    if (result.left() < screen.left()) result.moveLeft(screen.left());
    if (result.top() < screen.top()) result.moveTop(screen.top());
    return result;
}

} // namespace adrelo
