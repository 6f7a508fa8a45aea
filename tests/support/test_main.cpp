// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry: a GUI application on the offscreen platform, so that fonts and images work
// without a display.
#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
