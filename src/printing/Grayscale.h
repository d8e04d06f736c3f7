#pragma once

#include <QColor>
#include <QImage>

namespace adrelo {

// Grey level (0..255) of a colour after brightness and contrast, both
// -100..100: brightness shifts the level by up to a full scale, contrast
// spreads it away from (positive) or towards (negative) middle grey.
int grayLevel(const QColor& colour, int brightness, int contrast);
QColor grayOf(const QColor& colour, int brightness, int contrast);

// The image in grey levels as above; alpha is kept.
QImage toGrayscale(const QImage& image, int brightness, int contrast);

} // namespace adrelo
