// SPDX-License-Identifier: GPL-3.0-or-later
// The play screen under a game controller: the stick moves the racket in proportion to its
// deflection, the cross at the keys' steady speed, both by the clock; A and B stand for the
// buttons, Start pauses; the pointer, the keys and the controller take turns at leading.
#include "tests/breaker/gamefixture.h"

namespace gametest {
namespace {

using breaker::Offer;

constexpr double kRoundingTwips = 1e-6;  // frames fall at fractions of a millisecond
constexpr double kRightStop = 8435;

class GamepadTest : public RacketTest {
protected:
    void pad(double stickX, unsigned buttons = 0) { host.setPad(rt, {stickX, 0, buttons}); }
    // Holds the stick (and buttons) for `ms` of the clock, then lets go and lets the frames catch
    // up: the one that shows it, the one that brings the resting ball back, the one that finds
    // all still.
    void hold(double stickX, unsigned buttons, double ms) {
        pad(stickX, buttons);
        host.advance(ms);
        pad(0);
        host.advance(3 * host.displayFrameMs());
    }
};

// The distance depends on the deflection and the time held only: not on how often the steps run
// nor on how often the display shows a frame. Past the dead zone (0.15 of the stick's reach) the
// speed rises in proportion to the rest of the way, to 18000 twips a second pushed right over;
// the cross goes at the keys' 9000.
TEST_F(GamepadTest, DistanceDependsOnDeflectionAndTimeOnly) {
    struct Case {
        const char* name;
        double stickX;
        unsigned buttons;
        double ms;
        double left;
    };
    const Case cases[] = {{"pushed right over", 1, 0, 250, kLeftWall + 4500},
                          {"halfway past the dead zone", 0.575, 0, 500, kLeftWall + 4500},
                          {"beyond the reach", 1.3, 0, 100, kLeftWall + 1800},
                          {"within the dead zone", 0.15, 0, 1000, kLeftWall},
                          {"the cross", 0, tk::pad::Right, 500, kLeftWall + 4500},
                          {"the cross over the stick", 1, tk::pad::Right, 200, kLeftWall + 1800},
                          {"up to the right wall", 1, 0, 1000, kRightStop}};
    for (const Rate& rate : kRates) {
        host.setDisplayFrameMs(rate.frameMs);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(rate.name) + ", " + c.name);
            startAtLeftWall();
            game.form2.dd1 = rate.dd;
            f.dd = rate.dd;
            if (rate.inPlay) launch();
            hold(c.stickX, c.buttons, c.ms);
            EXPECT_NEAR(f.r1.Left(), c.left, kRoundingTwips);
        }
    }
}

// Leftwards alike, and a stick drawn back part of the way slows the racket from then on.
TEST_F(GamepadTest, StickTurnedOrDrawnBackChangesTheSpeedFromThen) {
    startAtLeftWall();
    hold(1, 0, 400);  // 7200
    pad(-0.575);
    host.advance(200);  // -1800
    pad(-1);
    host.advance(100);  // -1800
    pad(-0.1);          // within the dead zone: still
    host.advance(300);
    EXPECT_NEAR(f.r1.Left(), kLeftWall + 3600, kRoundingTwips);
    EXPECT_FALSE(host.timerArmed(f.pacer));  // the resting ball on a still racket: nothing ticks
}

// A stick resting a little off its middle, as worn sticks do, neither drifts nor takes the racket
// from the pointer.
TEST_F(GamepadTest, DeadZoneKeepsTheRacketUnderThePointer) {
    startOn({});
    movePointer(3000);
    for (const double x : {0.05, -0.12, 0.15, 0.0}) {
        pad(x);
        host.advance(500);
    }
    EXPECT_EQ(f.r1.Left(), 3000);
    movePointer(4000);
    EXPECT_EQ(f.r1.Left(), 4000);
}

// A controller unplugged reads as nothing held: the racket stops where it is, even mid-stride.
TEST_F(GamepadTest, ControllerGoneStopsTheRacket) {
    for (const unsigned buttons : {0u, tk::pad::Right}) {
        SCOPED_TRACE(buttons);
        startAtLeftWall();
        launch();
        pad(buttons ? 0 : 1, buttons);
        host.advance(100);
        host.setPad(rt, {});  // what the reader gives once the controller is gone
        host.advance(1000);
        EXPECT_NEAR(f.r1.Left(), kLeftWall + (buttons ? 900 : 1800), kRoundingTwips);
    }
}

// Whichever moved last leads; the controller taking the lead starts from where the racket is, not
// from where it last carried it.
TEST_F(GamepadTest, PointerKeysAndControllerLeadByTurns) {
    startOn({});
    movePointer(3000);
    hold(1, 0, 100);
    EXPECT_NEAR(f.r1.Left(), 4800, kRoundingTwips);
    movePointer(3000);  // a motion report of the pointer where it was: no move of the hand
    host.advance(40);
    EXPECT_NEAR(f.r1.Left(), 4800, kRoundingTwips);
    movePointer(5000);
    EXPECT_EQ(f.r1.Left(), 5000);
    pad(1);  // the stick held on while the keys take over
    host.advance(100);
    f.deliverKeyDown(tk::key::Left, 0);
    host.advance(300);
    f.deliverKeyUp(tk::key::Left, 0);
    host.advance(40);
    EXPECT_NEAR(f.r1.Left(), 5000 + 1800 - 2700, kRoundingTwips);
    pad(0.575);  // the stick moves again: it leads from here
    host.advance(100);
    pad(0);
    host.advance(40);
    EXPECT_NEAR(f.r1.Left(), 4100 + 900, kRoundingTwips);
    f.deliverKeyDown(tk::key::Right, 0);
    host.advance(100);
    f.deliverKeyUp(tk::key::Right, 0);
    host.advance(40);
    EXPECT_NEAR(f.r1.Left(), 5000 + 900, kRoundingTwips);
}

TEST_F(GamepadTest, RestingBallFollowsTheRacketAndSleepsAfter) {
    startAtLeftWall();
    hold(0, tk::pad::Right, 500);
    EXPECT_DOUBLE_EQ(f.bal.Left(), f.r1.Left() + f.r1.Width() / 2 - f.bal.Width() / 2);
    EXPECT_FALSE(host.timerArmed(f.pacer));
}

TEST_F(GamepadTest, ALaunchesAndFiresAsTheLeftButton) {
    startOn({});
    host.advance(10);
    host.scriptDraws({0.5});
    pad(0, tk::pad::A);
    EXPECT_EQ(f.t, 1);
    pad(0);
    f.gig = true;
    pad(0, tk::pad::A);
    EXPECT_TRUE(f.prr);  // fired on the press
    while (f.prr) rt.dispatch([&] { f.tir(); });
    pad(0.5, tk::pad::A);  // a new reading with A still held is no new click
    EXPECT_FALSE(f.prr);
    pad(0.5);  // fires again on the release, as the button does
    EXPECT_TRUE(f.prr);
}

TEST_F(GamepadTest, BTakesTheOfferAsTheRightButton) {
    startOn({});
    host.advance(10);
    f.bon = Offer::Large, f.by = 5;
    pad(0, tk::pad::B);
    EXPECT_EQ(f.by, -1);
    EXPECT_EQ(f.r1.Width(), 1350);
    f.bon = Offer::Small, f.by = 5;
    pad(0, tk::pad::B | tk::pad::X);  // B still held: no new press
    EXPECT_EQ(f.by, 5);
    pad(0);  // the release takes an offer still standing, as the button's does
    EXPECT_EQ(f.by, -1);
}

// Start pauses as P does. The box stops the racket; once it is closed the controller is read
// afresh, and a stick still held carries the racket on from then.
TEST_F(GamepadTest, StartPausesAndTheStickStillHeldGoesOnAfter) {
    startAtLeftWall();
    launch();
    pad(1);
    host.advance(100);
    host.answerMsgBox(tk::msg::Ok);
    pad(1, tk::pad::Start);
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.lastDialog().prompt, "Pause.");
    EXPECT_EQ(host.lastDialog().style, tk::msg::OkOnly);
    host.advance(100);
    EXPECT_NEAR(f.r1.Left(), kLeftWall + 1800, kRoundingTwips);  // stopped at the pause
    pad(1);  // the next reading, Start let go: the stick is the racket's again
    host.advance(100);
    pad(0);
    host.advance(40);
    EXPECT_NEAR(f.r1.Left(), kLeftWall + 3600, kRoundingTwips);
    EXPECT_EQ(host.dialogs.size(), 1u);  // Start's release does nothing
}

}  // namespace
}  // namespace gametest
