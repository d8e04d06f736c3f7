#pragma once

#include <QColor>

namespace adrelo {

// Contrast of text colours against their background, as the web's
// accessibility guidelines measure it (1:1 to 21:1).
class ReadableColour {
public:
    static constexpr double MinimumContrast = 4.5;

    static double luminance(const QColor& colour);
    static double contrast(const QColor& a, const QColor& b);

    // `text` itself when it reads well enough on `background`; otherwise the
    // nearest colour of the same hue that does: lighter on a dark background,
    // darker on a light one.
    static QColor against(const QColor& text, const QColor& background,
                          double minimum = MinimumContrast);
};

} // namespace adrelo
