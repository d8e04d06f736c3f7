#pragma once

#include <QGuiApplication>
#include <gtest/gtest.h>

// main() of a core test that draws text: fonts need a GUI application,
// offscreen, though nothing is shown.
#define ADRELO_GUI_TEST_MAIN()                                                                     \
    int main(int argc, char** argv) {                                                              \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                   \
        QGuiApplication app(argc, argv);                                                           \
        ::testing::InitGoogleTest(&argc, argv);                                                    \
        return RUN_ALL_TESTS();                                                                    \
    }
