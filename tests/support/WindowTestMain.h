#pragma once

#include "app/AdreloApplication.h"

#include <QLocale>
#include <gtest/gtest.h>

// main() of a window test program: the application object, English names for
// days and months, then every test.
#define ADRELO_WINDOW_TEST_MAIN()                                                                  \
    int main(int argc, char** argv) {                                                              \
        adrelo::AdreloApplication app(argc, argv);                                                 \
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));                    \
        ::testing::InitGoogleTest(&argc, argv);                                                    \
        return RUN_ALL_TESTS();                                                                    \
    }
