// SPDX-License-Identifier: GPL-3.0-or-later
// Entry of the tests that open real windows: a widgets application on Qt's offscreen
// platform, so the windows paint into memory without a display.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
