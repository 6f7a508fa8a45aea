// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole brick-breaker on the headless host, with its data directory in a temporary folder,
// a sound bank that records what it is asked, and helpers to lay out walls and place the ball.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "breaker/common/soundbank.h"
#include "breaker/levelfile/levelfile.h"
#include "breaker/shell/game.h"
#include "tests/support/headlesshost.h"
#include "toolkit/runtime.h"

namespace gametest {

struct RecordingBank : breaker::SoundBank {
    std::vector<int> played;
    void play(breaker::Sound k) override { played.push_back(static_cast<int>(k)); }
};

// A wall with the given bricks (index, colour) at their grid places, the rest empty.
inline levelfile::Wall wallOf(std::initializer_list<std::pair<int, long>> bricks) {
    levelfile::Wall wall = levelfile::emptyWall();
    for (const auto& [i, colour] : bricks) wall[static_cast<std::size_t>(i)].colour = colour;
    return wall;
}

constexpr long kRed = 0x0000FF;
constexpr long kBlue = 0xFF0000;
constexpr int kFarBrick = 303;        // a brick the tests' balls never reach: keeps a level uncleared
constexpr double kZoomMs = 121 * 17;  // the zoom's frames, one per display frame

class GameTest : public ::testing::Test {
protected:
    GameTest() { host.setStrictDraws(true); }

    void writeLevel(int n, const levelfile::Wall& wall) { levelfile::write(rt, std::to_string(n), wall); }
    void setBytes(const std::string& name, const std::string& bytes) {
        QFile file(tmp.path() + "/" + QString::fromStdString(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    std::string bytes(const std::string& name) const {
        QFile file(tmp.path() + "/" + QString::fromStdString(name));
        if (!file.open(QIODevice::ReadOnly)) return "<missing>";
        return file.readAll().toStdString();
    }
    bool exists(const std::string& name) const {
        return QFile::exists(tmp.path() + "/" + QString::fromStdString(name));
    }

    // Shows the play screen: a new game with `lives` lives.
    void start(int lives = 51) {
        game.form3.frontt = static_cast<std::int16_t>(lives);
        rt.dispatch([&] {
            f.Hide();  // showing it again starts a new game
            f.Show();
        });
    }
    // Starts on a wall of one level file 0 (plus a far brick so that it is not cleared at once).
    void startOn(std::initializer_list<std::pair<int, long>> bricks, int lives = 51) {
        levelfile::Wall wall = wallOf(bricks);
        wall[kFarBrick].colour = kBlue;
        writeLevel(0, wall);
        start(lives);
    }
    void step() {
        rt.dispatch([&] { f.step(host.pointerX); });
    }
    // Puts the ball in play so that its next step brings its box to (left, top).
    void ballAt(double left, double top, int ax, int ay) {
        f.t = 1;
        f.bal.setVisible(true);
        f.ax = ax;
        f.ay = ay;
        f.xx = static_cast<float>(left - ax);
        f.yy = static_cast<float>(top - ay);
    }
    void movePointer(double x) {
        host.pointerX = x;
        f.deliverMouseMove(0, 0, x, 3000);
    }
    void press(int button) { f.deliverMouseDown(button, 0, host.pointerX, 3000); }
    void release(int button) { f.deliverMouseUp(button, 0, host.pointerX, 3000); }
    void key(int code) { f.deliverKeyDown(code, 0); }
    void keyUp(int code) { f.deliverKeyUp(code, 0); }
    bool shown(const std::string& form) const {
        for (auto it = host.windowLog.rbegin(); it != host.windowLog.rend(); ++it) {
            if (*it == "show " + form) return true;
            if (*it == "hide " + form) return false;
        }
        return false;
    }
    // Lets the zoom of the speed, victory or game-over screen run to its end: 121 frames, one
    // per display frame (about two seconds).
    void zoomOver() { host.advance(kZoomMs); }
    // A draw that makes Int(scale x Rnd) come out as n.
    static double drawFor(int n, int scale) { return (n + 0.5) / scale; }

    QTemporaryDir tmp;
    tktest::HeadlessHost host;
    tk::Runtime rt{host, "Quarzelle V0.24", tk::DataDir(tmp.path())};
    RecordingBank sounds;
    breaker::Game game{rt, breaker::Edition::WithSound, &sounds};
    breaker::Form1& f = game.form1;
};

using PlayTest = GameTest;   // the play screen's tests

// The racket's tests under the keys or a controller: a game on an empty wall, the racket
// against the left wall, the pointer still; a launch.
class RacketTest : public PlayTest {
protected:
    static constexpr double kLeftWall = 85;
    // The paces a held racket key or stick is tried at: the distance must not depend on them.
    struct Rate {
        const char* name;
        double frameMs;
        std::int32_t dd;  // 0: a step every 1 ms; 50000: every 6 ms
        bool inPlay;
    };
    static constexpr Rate kRates[] = {{"250 Hz frames, 1 ms steps, ball in play", 4, 0, true},
                                      {"60 Hz frames, 6 ms steps, ball in play", 1000.0 / 60, 50000, true},
                                      {"144 Hz frames, ball resting", 1000.0 / 144, 25000, false},
                                      {"30 Hz frames, ball resting", 1000.0 / 30, 25000, false}};
    void startAtLeftWall() {
        startOn({});
        movePointer(0);
        host.advance(20);
        ASSERT_EQ(f.r1.Left(), kLeftWall);
    }
    void launch() {
        host.scriptDraws({0.5});
        press(tk::mouse::Left);
        ASSERT_EQ(f.t, 1);
    }
};
using ShellTest = GameTest;  // the tests of the screens around it

}  // namespace gametest
