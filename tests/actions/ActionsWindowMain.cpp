#include "app/AdreloApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    adrelo::AdreloApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
