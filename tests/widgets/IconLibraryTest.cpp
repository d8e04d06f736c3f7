/*
 * Checks every icon index up to IconCount in both sizes. The small icon must report 16×16 as its
 * first available size and the large one 32×32. Drawn at that size, each must have at least one
 * pixel that is not fully transparent.
 */
#include "widgets/IconLibrary.h"
#include "GuiTestMain.h"

#include <gtest/gtest.h>

using namespace adrelo;

namespace {

// Scans every pixel's alpha, so an image with no pixels also counts as blank.
bool isBlank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return false;
    return true;
}

QImage image(const QIcon& icon, int size) {
    return icon.pixmap(size, size).toImage();
}

TEST(IconLibrary, EveryPictureIsDrawnSmallAndLarge) {
    for (int n = 0; n < IconLibrary::IconCount; ++n) {
        const auto picture = IconLibrary::Icon(n);
        const QIcon small = IconLibrary::smallIcon(picture);
        // value(0) gives an invalid QSize when the icon reports no sizes, so that case fails the
        // comparison instead of crashing.
        EXPECT_EQ(small.availableSizes().value(0), QSize(16, 16)) << n;
        EXPECT_FALSE(isBlank(image(small, 16))) << n;
        const QIcon large = IconLibrary::largeIcon(picture);
        EXPECT_EQ(large.availableSizes().value(0), QSize(32, 32)) << n;
        EXPECT_FALSE(isBlank(image(large, 32))) << n;
    }
}

} // namespace

ADRELO_GUI_TEST_MAIN()
