/*
 * Converts lengths between page units by way of inches. Each unit has a count per inch, and a
 * conversion multiplies by the target's count and divides by the source's. Pixels take their count
 * from the resolution passed in.
 */
#include "PageUnits.h"

#include <cmath>

namespace adrelo {

double unitsPerInch(Units unit, double pixelsPerInch) {
    switch (unit) {
    case Units::mmPixel:
        return pixelsPerInch;
    case Units::mmLoMetric:
        return 254.0;
    case Units::mmHiMetric:
        return 2540.0;
    case Units::mmLoEnglish:
        return 100.0;
    case Units::mmHiEnglish:
        return 1000.0;
    case Units::mmTWIPS:
        return 1440.0;
    case Units::mmPoints:
        return 72.0;
    }
    // A value outside the enumeration counts as high-metric.
    return 2540.0;
}

double convertUnits(double value, Units from, Units to, double pixelsPerInch) {
    if (from == to) return value;
    // E.g. 2540 mmHiMetric to mmPoints: 2540 * 72 / 2540 = 72.
    return value * unitsPerInch(to, pixelsPerInch) / unitsPerInch(from, pixelsPerInch);
}

int convertUnitsRounded(double value, Units from, Units to, double pixelsPerInch) {
    return int(std::lround(convertUnits(value, from, to, pixelsPerInch)));
}

int fontHeightIn(Units unit, double points, double pixelsPerInch) {
    return int(std::lround(points * unitsPerInch(unit, pixelsPerInch) / 72.0));
}

} // namespace adrelo
