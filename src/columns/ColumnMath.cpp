/*
 * Grid pixel arithmetic in which every result passes through roundHalfEven, so column widths and
 * percentages round the same way.
 */
#include "ColumnMath.h"

#include <cmath>

namespace adrelo {

// Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4; -2.5 floors to -3 with
// fraction 0.5, and -3 is odd, so the result is -2.
int ColumnMath::roundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    double rounded = below;
    if (fraction > 0.5)
        rounded = below + 1;
    else if (fraction == 0.5)
        rounded = std::fmod(below, 2.0) == 0 ? below : below + 1;
    return int(rounded);
}

std::optional<int> ColumnMath::columnWidth(int gridWidth, int columnCount) {
    if (columnCount <= 0) return std::nullopt;
    // 1001 / 4 = 250.25 gives 250; 1002 / 4 = 250.5 also gives 250.
    return roundHalfEven(double(gridWidth) / columnCount);
}

QList<int> ColumnMath::columnWidths(int gridWidth, int columnCount) {
    const auto width = columnWidth(gridWidth, columnCount);
    return width ? QList<int>(columnCount, *width) : QList<int>();
}

int ColumnMath::gridPercent(int gridWidth, int windowWidth) {
    if (windowWidth <= 0) return 0;
    // The product is taken in integers, the quotient in floating point.
    const qint64 scaled = qint64(gridWidth) * 100;
    // A 300-pixel grid in an 800-pixel window gives 37.5, which rounds to 38.
    return roundHalfEven(double(scaled) / windowWidth);
}

int ColumnMath::gridWidth(int windowWidth, int gridPercent) {
    return roundHalfEven(double(windowWidth) / 100.0 * gridPercent);
}

} // namespace adrelo
