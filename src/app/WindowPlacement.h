#pragma once

#include <QList>
#include <QRect>
#include <optional>

class QSettings;

namespace adrelo {

// Where the main window stood when it closed: its normal (not maximised)
// frame-less geometry, whether it was maximised, the grid's share of its
// width in percent, and the group tree's width (0: as designed).
struct WindowPlacement {
    QRect geometry;
    bool maximized = false;
    int gridPercent = 0;
    int treeWidth = 0;

    static std::optional<WindowPlacement> load(QSettings& settings);
    void save(QSettings& settings) const;

    // The geometry moved and shrunk so it lies on one of `screens` (their
    // available areas): a window saved on a screen that is gone, or larger
    // than the screen now, still opens whole.
    static QRect fitted(const QRect& geometry, const QList<QRect>& screens);
};

} // namespace adrelo
