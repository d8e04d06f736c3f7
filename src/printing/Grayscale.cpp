/*
 * Converts colours and images to grey. Each colour is weighted into a luma level with the BT.601
 * factors, shifted by brightness, then spread around or pulled towards middle grey by contrast,
 * and clamped to 0..255. toGrayscale builds the 256-entry adjustment table once and then maps each
 * pixel's rounded luma through it, keeping alpha.
 */
#include "Grayscale.h"

#include <algorithm>
#include <cmath>

namespace adrelo {

namespace {

// Maps a luma level through brightness and contrast; a table per image.
int adjust(double luma, int brightness, int contrast) {
    brightness = std::clamp(brightness, -100, 100);
    contrast = std::clamp(contrast, -100, 100);
    // Brightness 100 adds 255, a full scale; -100 subtracts it.
    double level = luma + brightness * 2.55;
    const double factor =
        contrast >= 0 ? 100.0 / std::max(1, 100 - contrast) : (100.0 + contrast) / 100.0;
    // The scaling pivots on 127.5: luma 200 at contrast 50 gives (200 − 127.5) × 2 + 127.5 =
    // 272.5, which rounds to 273 and clamps to 255.
    level = (level - 127.5) * factor + 127.5;
    return std::clamp(int(std::lround(level)), 0, 255);
}

double luma(int r, int g, int b) {
    return 0.299 * r + 0.587 * g + 0.114 * b;
}

} // namespace

int grayLevel(const QColor& colour, int brightness, int contrast) {
    return adjust(luma(colour.red(), colour.green(), colour.blue()), brightness, contrast);
}

QColor grayOf(const QColor& colour, int brightness, int contrast) {
    const int g = grayLevel(colour, brightness, contrast);
    return QColor(g, g, g, colour.alpha());
}

QImage toGrayscale(const QImage& image, int brightness, int contrast) {
    int table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = adjust(i, brightness, contrast);
    // After ARGB32 conversion every scan line holds one QRgb per pixel, which the cast below
    // relies on.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            const int g =
                table[std::clamp(int(std::lround(luma(qRed(p), qGreen(p), qBlue(p)))), 0, 255)];
            line[x] = qRgba(g, g, g, qAlpha(p));
        }
    }
    return out;
}

} // namespace adrelo
