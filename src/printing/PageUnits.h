#pragma once

#include <QRect>

namespace adrelo {

// Measurement units of preview pages. Page coordinates start at the paper's
// top-left corner, y downward.
enum class Units { mmPixel, mmLoMetric, mmHiMetric, mmLoEnglish, mmHiEnglish, mmTWIPS, mmPoints };

constexpr int UnitCount = 7;

// How many units of (unit) make one inch. Pixels count at (pixelsPerInch),
// the screen's logical resolution.
double unitsPerInch(Units unit, double pixelsPerInch = 96.0);

// Converts a length from one unit into another, as a double and rounded.
double convertUnits(double value, Units from, Units to, double pixelsPerInch = 96.0);
int convertUnitsRounded(double value, Units from, Units to, double pixelsPerInch = 96.0);

// The height of a font of (points) in (unit): points times units per inch
// over 72, rounded.
int fontHeightIn(Units unit, double points, double pixelsPerInch = 96.0);

} // namespace adrelo
