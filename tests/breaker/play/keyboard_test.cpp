// SPDX-License-Identifier: GPL-3.0-or-later
// The play screen under the keyboard: the arrows (and Q, D) move the racket by the clock,
// Space and B stand for the buttons, the pointer and the keys take turns at leading.
#include <iostream>

#include "tests/breaker/gamefixture.h"

namespace gametest {
namespace {

using breaker::Offer;

// Frames fall at fractions of a millisecond: the racket's place sums their slices of the hold,
// each rounded, so it may differ from the exact distance in its last bits.
constexpr double kRoundingTwips = 1e-6;

class KeyboardTest : public RacketTest {
protected:
    void down(int code, int shift = 0) { f.deliverKeyDown(code, shift); }
    void up(int code, int shift = 0) { f.deliverKeyUp(code, shift); }
    // Holds `code` for `ms` of the clock, then lets the frames catch up with the release: the one
    // that shows it, the one that brings the resting ball back on the racket, the one that finds
    // all still.
    void hold(int code, double ms, int shift = 0) {
        down(code, shift);
        host.advance(ms);
        up(code, shift);
        host.advance(3 * host.displayFrameMs());
    }
};

// The distance a held arrow covers depends on the time it is held only: not on how often the
// steps run (the speed setting) nor on how often the display shows a frame.
TEST_F(KeyboardTest, HeldArrowCoversTheSameDistanceAtAnyStepOrFrameRate) {
    struct Case {
        int key;
        int shift;
        double ms;
        double left;
    };
    const Case cases[] = {{tk::key::Right, 0, 250, kLeftWall + 2250},
                          {tk::key::Right, 0, 500, kLeftWall + 4500},
                          {'D', 0, 900, kLeftWall + 8100},
                          {tk::key::Right, 1, 400, kLeftWall + 7200},  // Shift doubles
                          {tk::key::Right, 0, 1000, 8435},      // stops at the right wall
                          {'D', 1, 1000, 8435}};
    for (const Rate& rate : kRates) {
        host.setDisplayFrameMs(rate.frameMs);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(rate.name) + ", " + std::to_string(c.ms) + " ms");
            startAtLeftWall();
            game.form2.dd1 = rate.dd;
            f.dd = rate.dd;
            if (rate.inPlay) launch();
            hold(c.key, c.ms, c.shift);
            EXPECT_NEAR(f.r1.Left(), c.left, kRoundingTwips);
            if (c.ms == 500 && !c.shift) {
                std::cout << "[ figures  ] " << rate.name << ": " << f.r1.Left() - kLeftWall << " twips in 0.5 s\n";
            }
        }
    }
}

// Back from the right wall at once: holding against a wall stores no distance.
TEST_F(KeyboardTest, ArrowsTurnBackAtOnceFromAWall) {
    startAtLeftWall();
    hold(tk::key::Right, 3000);
    EXPECT_EQ(f.r1.Left(), 8435);
    hold(tk::key::Left, 100);
    EXPECT_NEAR(f.r1.Left(), 8435 - 900, kRoundingTwips);
    hold('Q', 2000);
    EXPECT_EQ(f.r1.Left(), kLeftWall);
}

// At rest the pacer sleeps; a press wakes it, and a frame after a still moment comes at once and
// finds the racket where it was: the held key carries it on all the same.
TEST_F(KeyboardTest, APressAfterAStillMomentMovesTheRacketWhateverTheFramesBeat) {
    for (const double stillMs : {0.0, 5.0, 1000.0 / 60, 100.0, 2000.0}) {
        SCOPED_TRACE(stillMs);
        startAtLeftWall();
        hold(tk::key::Right, 100);  // the keys placed the racket last
        ASSERT_FALSE(host.timerArmed(f.pacer));
        host.advance(stillMs);
        hold(tk::key::Right, 200);
        EXPECT_NEAR(f.r1.Left(), kLeftWall + 900 + 1800, kRoundingTwips);
    }
}

TEST_F(KeyboardTest, ShiftPressedOrLetGoDuringTheHoldChangesTheSpeedFromThen) {
    startAtLeftWall();
    down(tk::key::Right);
    host.advance(100);        // 900
    down(tk::key::Shift, 1);  // from now on twice as fast
    down(tk::key::Right, 1);  // the key's repeat, Shift now held
    host.advance(100);        // 1800
    up(tk::key::Shift, 0);
    host.advance(100);  // 900
    up(tk::key::Right);
    host.advance(40);
    EXPECT_NEAR(f.r1.Left(), kLeftWall + 3600, kRoundingTwips);
}

TEST_F(KeyboardTest, BothWaysHeldStandStill) {
    startAtLeftWall();
    hold(tk::key::Right, 200);
    down(tk::key::Right);
    down('Q');
    host.advance(300);
    EXPECT_NEAR(f.r1.Left(), kLeftWall + 1800, kRoundingTwips);
    up('Q');
    host.advance(100);
    up(tk::key::Right);
    host.advance(40);
    EXPECT_NEAR(f.r1.Left(), kLeftWall + 2700, kRoundingTwips);
}

// Whichever moved last leads: a pointer motion to the same x (the host reports one when a window
// moves under a still pointer) does not take the racket from the keys.
TEST_F(KeyboardTest, PointerAndKeysLeadByTurns) {
    startOn({});
    movePointer(3000);
    EXPECT_EQ(f.r1.Left(), 3000);
    hold(tk::key::Right, 100);
    EXPECT_NEAR(f.r1.Left(), 3900, kRoundingTwips);
    movePointer(3000);
    host.advance(40);
    EXPECT_NEAR(f.r1.Left(), 3900, kRoundingTwips);
    movePointer(5000);
    EXPECT_EQ(f.r1.Left(), 5000);
    hold(tk::key::Left, 100);
    EXPECT_NEAR(f.r1.Left(), 4100, kRoundingTwips);
}

// An arrow held on while the pointer takes the lead: the keys taking it back (Shift pressed) start
// from where the racket is, not from where the held arrow would have carried it meanwhile.
TEST_F(KeyboardTest, KeysTakingTheLeadBackStartFromTheRacket) {
    startAtLeftWall();
    down(tk::key::Right);
    host.advance(100);
    movePointer(3000);
    host.advance(200);
    EXPECT_EQ(f.r1.Left(), 3000);
    down(tk::key::Shift, 1);
    host.advance(100);
    up(tk::key::Right, 1);
    up(tk::key::Shift);
    host.advance(40);
    EXPECT_NEAR(f.r1.Left(), 3000 + 1800, kRoundingTwips);
}

TEST_F(KeyboardTest, RestingBallFollowsTheRacketOnTheKeys) {
    startAtLeftWall();
    hold(tk::key::Right, 500);
    EXPECT_DOUBLE_EQ(f.bal.Left(), f.r1.Left() + f.r1.Width() / 2 - f.bal.Width() / 2);
    EXPECT_FALSE(host.timerArmed(f.pacer));  // still again: nothing ticks
}

TEST_F(KeyboardTest, SpaceLaunchesAndFiresAsTheLeftButton) {
    startOn({});
    host.advance(10);
    host.scriptDraws({0.5});
    down(tk::key::Space);
    EXPECT_EQ(f.t, 1);
    up(tk::key::Space);
    f.gig = true;
    down(tk::key::Space);
    EXPECT_TRUE(f.prr);  // fired on the press
    while (f.prr) rt.dispatch([&] { f.tir(); });
    down(tk::key::Space);  // the key's repeat while held is no new click
    EXPECT_FALSE(f.prr);
    up(tk::key::Space);  // fires again on the release, as the button does
    EXPECT_TRUE(f.prr);
}

TEST_F(KeyboardTest, BTakesTheOfferAsTheRightButton) {
    startOn({});
    host.advance(10);
    f.bon = Offer::Large, f.by = 5;
    down('B');
    EXPECT_EQ(f.by, -1);
    EXPECT_EQ(f.r1.Width(), 1350);
    f.bon = Offer::Small, f.by = 5;
    down('B');  // a repeat
    EXPECT_EQ(f.by, 5);
    up('B');  // the release takes an offer still standing, as the button's does
    EXPECT_EQ(f.by, -1);
}

// A pause's box takes the keys' releases: the racket stops where it was, and play after the box
// waits for the next press.
TEST_F(KeyboardTest, PauseLetsGoOfTheHeldKeys) {
    for (const int pauseKey : {int('P'), tk::key::Control}) {
        SCOPED_TRACE(pauseKey);
        startAtLeftWall();
        down(tk::key::Right);
        host.advance(100);
        host.answerMsgBox(tk::msg::Ok);
        down(pauseKey);
        host.advance(500);  // the release went to the box
        EXPECT_NEAR(f.r1.Left(), kLeftWall + 900, kRoundingTwips);
        hold(tk::key::Right, 100);
        EXPECT_NEAR(f.r1.Left(), kLeftWall + 1800, kRoundingTwips);
    }
}

}  // namespace
}  // namespace gametest
