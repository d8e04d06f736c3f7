#include "ReadableColour.h"

#include <QtMath>
#include <algorithm>

namespace adrelo {

namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QColor withLightness(const QColor& colour, double lightness) {
    return QColor::fromHslF(colour.hslHueF(), colour.hslSaturationF(), float(lightness),
                            colour.alphaF());
}

} // namespace

double ReadableColour::luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double ReadableColour::contrast(const QColor& a, const QColor& b) {
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ReadableColour::against(const QColor& text, const QColor& background, double minimum) {
    if (contrast(text, background) >= minimum) return text;
    const QColor hsl = text.toHsl();
    // Move the lightness towards white on a dark background, towards black on
    // a light one; luminance grows with lightness, so halving the interval
    // finds the least change that reads.
    const bool lighten = luminance(background) < 0.18;
    double reads = lighten ? 1.0 : 0.0;
    double fails = hsl.lightnessF();
    if (contrast(withLightness(hsl, reads), background) < minimum)
        return withLightness(hsl, reads).toRgb();
    for (int step = 0; step < 24; ++step) {
        const double middle = (reads + fails) / 2;
        (contrast(withLightness(hsl, middle), background) >= minimum ? reads : fails) = middle;
    }
    // Rounding to whole channel values may cost a little contrast: step on.
    const double nudge = lighten ? 0.002 : -0.002;
    QColor result = withLightness(hsl, reads).toRgb();
    while (contrast(result, background) < minimum && reads > 0.0 && reads < 1.0) {
        reads = std::clamp(reads + nudge, 0.0, 1.0);
        result = withLightness(hsl, reads).toRgb();
    }
    return result;
}

} // namespace adrelo
