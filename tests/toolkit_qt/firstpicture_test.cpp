// SPDX-License-Identifier: GPL-3.0-or-later
// Work put off until the first picture: it runs once, after the first window painted, and still
// runs when no window ever paints.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "toolkit/qt/firstpicture.h"

namespace {

void runEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A window that counts its paints.
class CountingWindow : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(FirstPicture, WorkWaitsForTheFirstPaintThenRunsOnce) {
    CountingWindow window;
    window.resize(64, 48);
    std::vector<int> paintsSeen;  // the window's paints at each run of the work
    tkqt::afterFirstPicture([&] { paintsSeen.push_back(window.paints); }, 300);
    runEvents(20);
    EXPECT_TRUE(paintsSeen.empty()) << "ran before any picture";
    window.show();
    runEvents(500);  // past the latest moment as well: still once
    ASSERT_EQ(paintsSeen.size(), 1u);
    EXPECT_GE(paintsSeen[0], 1);
    window.update();
    runEvents(50);
    EXPECT_EQ(paintsSeen.size(), 1u);
}

TEST(FirstPicture, WorkRunsAtTheLatestWhenNothingPaints) {
    int runs = 0;
    tkqt::afterFirstPicture([&] { ++runs; }, 30);
    runEvents(300);
    EXPECT_EQ(runs, 1);
}

TEST(FirstPicture, EachWorkRunsOnceWhenSeveralWait) {
    CountingWindow window;
    int first = 0, second = 0;
    tkqt::afterFirstPicture([&] { ++first; }, 200);
    tkqt::afterFirstPicture([&] { ++second; }, 200);
    window.show();
    runEvents(400);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
