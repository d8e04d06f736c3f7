#pragma once

#include <QList>
#include <optional>

namespace adrelo {

// Pixel arithmetic of the grid: equal column widths and the grid's share of
// the window width. Halves round to the even neighbour throughout.
class ColumnMath {
public:
    static int roundHalfEven(double value);

    // Width that every column gets: grid width / column count, rounded.
    // No columns: nothing to set.
    static std::optional<int> columnWidth(int gridWidth, int columnCount);
    // The same width repeated once per column; empty for no columns.
    static QList<int> columnWidths(int gridWidth, int columnCount);

    // The grid's width as a whole percentage of the window's outer width.
    // A window without width keeps nothing to measure against: 0.
    static int gridPercent(int gridWidth, int windowWidth);
    // The grid's width after a resize, from the kept percentage.
    static int gridWidth(int windowWidth, int gridPercent);
};

} // namespace adrelo
