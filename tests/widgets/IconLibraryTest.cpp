#include "widgets/IconLibrary.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace adrelo;

namespace {

bool isBlank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return false;
    return true;
}

TEST(IconLibrary, ListsHoldDrawnIconsOfTheirSize) {
    const QList<QIcon> small = IconLibrary::smallIcons();
    ASSERT_EQ(small.size(), 25);
    for (const QIcon& icon : small) {
        EXPECT_EQ(icon.availableSizes().value(0), QSize(16, 16));
        EXPECT_FALSE(isBlank(icon.pixmap(16, 16).toImage()));
    }
    const QList<QIcon> large = IconLibrary::groupIcons();
    ASSERT_EQ(large.size(), 6);
    for (const QIcon& icon : large) {
        EXPECT_EQ(icon.availableSizes().value(0), QSize(32, 32));
        EXPECT_FALSE(isBlank(icon.pixmap(32, 32).toImage()));
    }
}

TEST(IconLibrary, GroupIconsReappearTwentyPlacesOnInTheSmallList) {
    EXPECT_EQ(IconLibrary::smallShape(22), IconLibrary::groupShape(2));
    EXPECT_EQ(IconLibrary::smallShape(23), IconLibrary::groupShape(3));
    EXPECT_EQ(IconLibrary::smallShape(0), IconLibrary::groupShape(0));
    EXPECT_EQ(IconLibrary::smallShape(1), IconLibrary::groupShape(1));
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
