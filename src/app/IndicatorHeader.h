#pragma once

#include <QHeaderView>

namespace adrelo {

// The grid's narrow vertical header, whose only text is the current-row
// marker. Its width is fixed, so its size hint is that width: the header's
// own hint measures up to two hundred sections each time the grid lays out,
// which every keystroke in the search box makes it do.
class IndicatorHeader : public QHeaderView {
public:
    IndicatorHeader(int width, int rowHeight, QWidget* parent = nullptr);

    QSize sizeHint() const override;
};

} // namespace adrelo
