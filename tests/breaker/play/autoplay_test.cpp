// SPDX-License-Identifier: GPL-3.0-or-later
// Long games on the shipped levels, played by a steady hand that keeps the racket under the
// ball and aims by turns across the racket: the ball never leaves the playfield, bricks go,
// levels follow one another, and lives are only lost when the hand misses on purpose.
#include "tests/breaker/gamefixture.h"

namespace gametest {
namespace {

class AutoplayTest : public PlayTest {
protected:
    AutoplayTest() {
        host.setStrictDraws(false);
        levelfile::copyLevels(tk::DataDir(tmp.path()));
    }

    enum class Hand { Steady, TakesEveryBonus, Misses };

    // Plays `seconds` of the virtual clock; the racket's centre follows the ball, shifted by
    // an aim that changes at each rebound so that the ball goes everywhere.
    void play(int seconds, Hand hand = Hand::Steady) {
        static const double aims[] = {-430, -250, -90, 0, 90, 250, 430, -330, 330};
        int rebounds = 0;
        for (int tick = 0; tick < seconds * 250 && f.Visible() && !HasFatalFailure(); ++tick) {
            if (f.t == 0) press(tk::mouse::Left);
            if (hand == Hand::TakesEveryBonus && f.by >= 0) {
                bonusesTaken_ += f.bon != breaker::Offer::None;
                press(tk::mouse::Right);
            }
            if (hand == Hand::TakesEveryBonus && f.gig && !f.prr) {
                ++shots_;
                press(tk::mouse::Left);
            }
            const double centre = f.bal.Left() + f.bal.Width() / 2;
            const double aim = aims[rebounds % 9];
            host.pointerX =
                hand == Hand::Misses ? (centre < 4800 ? 8000 : 100) : centre - f.r1.Width() / 2 + aim;
            host.advance(4);
            if (f.ay < 0 && lastAy_ > 0) ++rebounds;
            lastAy_ = f.ay;
            checkBallInField();
        }
    }

    void checkBallInField() {
        if (!f.Visible()) return;
        // a brick a shot destroyed is only counted on the label by the next step of the ball
        if (!f.blow) {
            ASSERT_EQ(f.Label2.Caption(), std::to_string(f.de) + "/" + std::to_string(f.gr - f.nb));
        }
        if (f.t != 1) return;
        ASSERT_GE(f.bal.Left(), 0);
        ASSERT_LE(f.bal.Left() + f.bal.Width(), 9600);
        ASSERT_GE(f.bal.Top(), -15);
        ASSERT_LE(f.bal.Top() + f.bal.Height(), 6000);
    }

    int lastAy_ = 0;
    int bonusesTaken_ = 0;
    int shots_ = 0;
};

TEST_F(AutoplayTest, BallStaysInTheFieldAndLevelsFollowOneAnother) {
    start(5);
    play(3600);  // an hour of play
    EXPECT_GE(f.niveau, 5) << f.Label2.Caption();
    EXPECT_EQ(f.vie, 5 + f.niveau - 1);  // a life more for each level, none lost
}

TEST_F(AutoplayTest, BonusesTakenAllAlongKeepTheGameSound) {
    start(20);
    play(1800, Hand::TakesEveryBonus);
    EXPECT_GE(bonusesTaken_, 20);
    EXPECT_GE(shots_, 10);
    EXPECT_GE(f.niveau, 3);
}

TEST_F(AutoplayTest, MissingEveryBallEndsOnTheGameOverScreen) {
    start(3);
    play(60, Hand::Misses);
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(shown("Form5"));
}

}  // namespace
}  // namespace gametest
