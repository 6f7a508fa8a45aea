// SPDX-License-Identifier: GPL-3.0-or-later
// The gamepad in the event loop, on a reader the test drives: the reader opened only once the
// system has a controller, no reading at all with no controller until a new input device
// appears, readings once a frame while the frames run and a few a second otherwise, and A or
// Start closing a box that asks nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <iterator>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/qt/gamepad.h"
#include "toolkit/qt/qthost.h"
#include "toolkit/runtime.h"

namespace {

void runEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the events until `done` holds, for `ms` at most; whether it came to hold.
template <typename Done>
bool runEventsUntil(Done done, int ms) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < ms) runEvents(20);
    return done();
}

void closeBox() {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
}

// What the controllers say, as the test sets it.
struct Controllers {
    int count = 0;
    tk::PadState state;
    int readings = 0;
    bool present = true;  // what the system's description of its devices says
    int opened = 0;       // how often the reader was opened
    int closed = 0;       // and closed
};

class ScriptedReader : public tkqt::PadReader {
public:
    explicit ScriptedReader(Controllers& c) : c_(c) {}
    ~ScriptedReader() override { ++c_.closed; }
    tk::PadState read() override {
        ++c_.readings;
        taken_ = c_.count;
        return c_.count ? c_.state : tk::PadState{};
    }
    int controllers() const override { return taken_; }

private:
    Controllers& c_;
    int taken_ = 0;  // at the last reading
};

class Player : public tk::Form {
public:
    explicit Player(tk::Runtime& rt) : tk::Form(rt, "Player"), pacer(*this, "pacer") {
        setSize(4800, 3000);
        pacer.onTimer = [] {};
    }
    tk::Timer pacer;
    std::vector<std::string> heard;

protected:
    void onPadButton(unsigned button, bool down) override {
        heard.push_back((down ? "down " : "up ") + std::to_string(button));
    }
};

class GamepadLoop : public ::testing::Test {
protected:
    GamepadLoop() {
        rt.dispatch([&] { form.Show(); });
        runEvents(50);
    }
    ~GamepadLoop() override {
        rt.dispatch([&] { form.Hide(); });
    }
    tkqt::Gamepad& gamepad() {
        if (!pad_) {
            pad_ = std::make_unique<tkqt::Gamepad>(
                rt,
                [this] {
                    ++controllers.opened;
                    return std::make_unique<ScriptedReader>(controllers);
                },
                [this] { return controllers.present; }, nullptr, devices.path());
        }
        return *pad_;
    }

    QTemporaryDir devices;
    Controllers controllers;
    tkqt::QtHost host{*qApp};
    tk::Runtime rt{host, "t"};
    Player form{rt};

private:
    std::unique_ptr<tkqt::Gamepad> pad_;
};

// With no controller in the system the reader is never opened (nor its library loaded), whatever
// devices come and go; it is opened at the first reading after a controller came, closed once
// the readings after it went find none, and opened again when one comes back.
TEST_F(GamepadLoop, ReaderOpenOnlyWhileAControllerIsThere) {
    // the settling readings after a new device all come within this (a busy machine may delay them)
    const int settled =
        std::accumulate(std::begin(tkqt::Gamepad::kSettleMs), std::end(tkqt::Gamepad::kSettleMs), 2000);
    const auto plug = [&](QFile& node) {
        ASSERT_TRUE(node.open(QIODevice::WriteOnly));
        node.close();
    };
    controllers.present = false;
    gamepad().poll();
    QFile keyboard(devices.path() + "/event4");
    plug(keyboard);
    runEvents(tkqt::Gamepad::kSettleMs[0] + 50);
    EXPECT_TRUE(runEventsUntil([&] { return gamepad().nextReadingMs() == -1; }, settled));
    EXPECT_EQ(controllers.opened, 0);

    QFile pad(devices.path() + "/event5");
    plug(pad);
    runEvents(250);  // a settling reading or two: the system has not described the device yet
    EXPECT_EQ(controllers.opened, 0);
    controllers.present = true;
    controllers.count = 1;
    EXPECT_TRUE(runEventsUntil([&] { return controllers.opened > 0; }, settled));
    EXPECT_EQ(gamepad().nextReadingMs(), tkqt::Gamepad::kIdleMs);

    controllers.present = false;  // pulled out, then plugged in again
    controllers.count = 0;
    ASSERT_TRUE(pad.remove());
    EXPECT_TRUE(runEventsUntil([&] { return controllers.closed > 0; }, settled));
    EXPECT_EQ(gamepad().nextReadingMs(), -1);
    controllers.present = true;
    controllers.count = 1;
    plug(pad);
    EXPECT_TRUE(runEventsUntil([&] { return gamepad().nextReadingMs() == tkqt::Gamepad::kIdleMs; }, settled));
    EXPECT_EQ(controllers.opened, 2);
    EXPECT_EQ(controllers.closed, 1);
}

// A controller the system describes but the reader cannot take in (no right to open it yet):
// the reader stays open, to take it in at a later reading.
TEST_F(GamepadLoop, ReaderKeptWhileTheSystemStillHasAController) {
    gamepad().poll();
    QFile node(devices.path() + "/event6");
    ASSERT_TRUE(node.open(QIODevice::WriteOnly));
    node.close();
    const int settled =
        std::accumulate(std::begin(tkqt::Gamepad::kSettleMs), std::end(tkqt::Gamepad::kSettleMs), 2000);
    runEvents(tkqt::Gamepad::kSettleMs[0] + 50);
    EXPECT_TRUE(runEventsUntil([&] { return gamepad().nextReadingMs() == -1; }, settled));
    EXPECT_EQ(controllers.opened, 1);
    EXPECT_EQ(controllers.closed, 0);
}

// No controller: one reading at the start, then none until a device comes; then a few while the
// system settles, and the controller found is read a few times a second.
TEST_F(GamepadLoop, NoControllerNoReadingUntilADeviceComes) {
    gamepad().poll();
    EXPECT_EQ(gamepad().nextReadingMs(), -1);
    runEvents(300);
    EXPECT_EQ(controllers.readings, 1);

    QFile node(devices.path() + "/event9");
    ASSERT_TRUE(node.open(QIODevice::WriteOnly));
    node.close();
    runEvents(50);
    EXPECT_EQ(gamepad().nextReadingMs(), tkqt::Gamepad::kSettleMs[0]);
    controllers.count = 1;  // the system lets the program open it
    runEvents(300);
    EXPECT_EQ(gamepad().nextReadingMs(), tkqt::Gamepad::kIdleMs);

    controllers.count = 0;  // pulled out
    runEvents(2 * tkqt::Gamepad::kIdleMs);
    EXPECT_EQ(gamepad().nextReadingMs(), -1);
    const int readings = controllers.readings;
    runEvents(300);
    EXPECT_EQ(controllers.readings, readings);
}

// A device node given new rights (another user at the seat) is no new device: nothing is read.
TEST_F(GamepadLoop, ADeviceGivenNewRightsWakesNoReading) {
    QFile node(devices.path() + "/event3");
    ASSERT_TRUE(node.open(QIODevice::WriteOnly));
    node.close();
    gamepad().poll();
    ASSERT_TRUE(node.setPermissions(QFileDevice::ReadOwner));
    runEvents(300);
    EXPECT_EQ(gamepad().nextReadingMs(), -1);
    EXPECT_EQ(controllers.readings, 1);
}

TEST_F(GamepadLoop, ReadOnceAFrameWhileTheFramesRun) {
    controllers.count = 1;
    form.pacer.setInterval(4);
    form.pacer.setEnabled(true);
    gamepad().poll();
    EXPECT_EQ(gamepad().nextReadingMs(), static_cast<int>(host.displayFrameMs()));
    form.pacer.setEnabled(false);
    gamepad().poll();
    EXPECT_EQ(gamepad().nextReadingMs(), tkqt::Gamepad::kIdleMs);
}

// A or Start closes a pause's box; the press is the box's, not the form's. A box with a question
// waits for its answer.
TEST_F(GamepadLoop, AOrStartClosesABoxThatAsksNothing) {
    for (const unsigned button : {tk::pad::A, tk::pad::Start}) {
        SCOPED_TRACE(button);
        controllers = {1, {}, 0};
        gamepad().poll();
        QTimer::singleShot(3 * tkqt::Gamepad::kIdleMs, [&] { controllers.state.buttons = button; });
        QTimer::singleShot(3000, closeBox);  // a box left open fails the test, rather than hang it
        QElapsedTimer open;
        open.start();
        rt.dispatch([&] { rt.MsgBox("Pause."); });
        EXPECT_LT(open.elapsed(), 2000);
        controllers.state.buttons = 0;
        runEvents(3 * tkqt::Gamepad::kIdleMs);
        EXPECT_EQ(form.heard, (std::vector<std::string>{"up " + std::to_string(button)}));
        form.heard.clear();
    }
    controllers.state.buttons = 0;
    QTimer::singleShot(2 * tkqt::Gamepad::kIdleMs, [&] { controllers.state.buttons = tk::pad::A; });
    QTimer::singleShot(6 * tkqt::Gamepad::kIdleMs, closeBox);
    tk::msg::Answer answer = tk::msg::Yes;
    rt.dispatch([&] { answer = rt.MsgBox("Encore ?", tk::msg::YesNo); });
    EXPECT_EQ(answer, tk::msg::No);
}

}  // namespace
