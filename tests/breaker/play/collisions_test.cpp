// SPDX-License-Identifier: GPL-3.0-or-later
// The ball against bricks, walls, the ceiling and the racket's rebound zones.
#include <sstream>

#include "breaker/common/art.h"
#include "tests/breaker/gamefixture.h"
#include "tests/support/casename.h"

namespace gametest {
namespace {

using breaker::kUnbreakable;

TEST_F(PlayTest, BrickAboveIsFoundAcrossTheSeam) {
    // The ball's top at 510 probes the seam under brick 19; at 495 the brick itself.
    startOn({{19, kRed}});
    ballAt(400, 510, -1, -15);
    step();
    EXPECT_EQ(f.a1, 0);
    EXPECT_EQ(f.ay, -15);
    EXPECT_TRUE(f.h[19].Visible());
    host.scriptDraws({drawFor(0, 10000)});  // the bonus roll after the strike: no offer
    ballAt(400, 495, -1, -15);
    step();
    EXPECT_EQ(f.a1, kRed);
    EXPECT_EQ(f.ay, 15);
    EXPECT_FALSE(f.h[19].Visible());
    EXPECT_EQ(f.de, 1);
    EXPECT_EQ(f.Label2.Caption(), "1/2");
    EXPECT_EQ(sounds.played, std::vector<int>{1});
}

struct LookUp {
    const char* side;
    double left, top;
    int ax, ay;
    int turnedAx, turnedAy;
    int destroyedSound, unbreakableSound;
};

// Brick 40 (column 2, row 2) struck from each side.
const LookUp kLookUps[] = {
    {"above", 1225, 750, 1, -15, 1, 15, 1, 4},
    {"below", 1225, 375, 1, 15, 1, -15, 13, 5},
    {"right", 945, 525, 1, -15, -1, -15, 2, 6},
    {"left", 1560, 525, -1, -15, 1, -15, 3, 7},
};

TEST_F(PlayTest, EachSideStrikesTheBrickItTouches) {
    for (const LookUp& c : kLookUps) {
        for (const long colour : {kRed, static_cast<long>(kUnbreakable)}) {
            SCOPED_TRACE(std::string(c.side) + (colour == kRed ? " breakable" : " unbreakable"));
            sounds.played.clear();
            startOn({{40, colour}});
            const bool breakable = colour == kRed;
            if (breakable) host.scriptDraws({drawFor(0, 10000)});
            ballAt(c.left, c.top, c.ax, c.ay);
            step();
            EXPECT_EQ(f.ax, c.turnedAx);
            EXPECT_EQ(f.ay, c.turnedAy);
            EXPECT_EQ(f.h[40].Visible(), !breakable);
            EXPECT_EQ(f.de, breakable ? 1 : 0);
            EXPECT_FALSE(f.lm);  // only lives within the step
            EXPECT_EQ(sounds.played, std::vector<int>{breakable ? c.destroyedSound : c.unbreakableSound});
        }
    }
}

TEST_F(PlayTest, WedgedBallTurnsAndStrikesRightThenBelow) {
    startOn({{40, kRed}, {41, kRed}, {60, kRed}});
    host.scriptDraws({drawFor(0, 10000)});
    ballAt(1500, 630, 1, -15);
    step();
    EXPECT_EQ(f.ay, 15);
    EXPECT_EQ(f.ax, 1);
    EXPECT_TRUE(f.h[40].Visible());  // the brick on the left is spared
    EXPECT_FALSE(f.h[41].Visible());
    EXPECT_FALSE(f.h[60].Visible());
    EXPECT_EQ(f.de, 2);
    EXPECT_EQ(sounds.played, (std::vector<int>{2, 13}));
}

TEST_F(PlayTest, SolidAboveAndBelowTurnsTwiceGoingUpOnceGoingDown) {
    struct Case {
        int ay, finalAy;
        bool aboveStays;
        std::vector<int> sounds;
    };
    const Case cases[] = {{-15, -15, false, {1, 13}}, {15, -15, true, {13}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ay);
        sounds.played.clear();
        startOn({{40, kRed}, {59, kRed}});
        host.scriptDraws({drawFor(0, 10000)});
        ballAt(1425, 660, 1, c.ay);
        step();
        EXPECT_EQ(f.ay, c.finalAy);
        EXPECT_EQ(f.h[40].Visible(), c.aboveStays);
        EXPECT_FALSE(f.h[59].Visible());
        EXPECT_EQ(sounds.played, c.sounds);
    }
}

TEST_F(PlayTest, CeilingTurnsTheBallOnlyNearTheTop) {
    struct Case {
        double top;
        int ay;
        std::vector<int> sounds;
    };
    // Near the top the probe above leaves the form; under the racket it reads the racket.
    const Case cases[] = {{10, 15, {11}}, {5810, -15, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        sounds.played.clear();
        startOn({});
        host.pointerX = 3000;
        ballAt(3500, c.top, 1, -15);
        step();
        EXPECT_EQ(f.a1, -1);
        EXPECT_EQ(f.ay, c.ay);
        EXPECT_EQ(sounds.played, c.sounds);
    }
}

TEST_F(PlayTest, WallsTurnTheBallSilentlyAndAreNoBricks) {
    struct Case {
        double left;
        int ax, turned;
    };
    const Case cases[] = {{9360, 1, -1}, {88, -1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        startOn({{0, kRed}, {18, kRed}, {19, kRed}, {37, kRed}});
        ballAt(c.left, 3000, c.ax, -15);
        step();
        EXPECT_EQ(f.ax, c.turned);
        EXPECT_EQ(f.ay, -15);
        EXPECT_EQ(f.de, 0);
        EXPECT_TRUE(sounds.played.empty());
    }
}

// Something solid where the grid names no brick, or only a brick already gone: the ball turns,
// nothing is destroyed, and the rebound sounds only when a side probe reads a window.
TEST_F(PlayTest, ReboundWithoutABrickStrikesNothing) {
    struct Case {
        const char* what;
        levelfile::Cell stray;  // an off-grid brick, level file cell 0
        double left, top;       // where the ball's next step takes it, going down
        std::vector<int> sounds;
    };
    const Case cases[] = {
        // under the ball, beside the racket's left end: the cell below is past the grid
        {"beside the racket", {5760, 2850, kRed}, 2850, 5610, {10}},
        // at brick 59's place, which is gone: the look-up names brick 59 and leaves it
        {"on a brick gone", {765, 1090, kRed}, 1225, 615, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sounds.played.clear();
        levelfile::Wall wall = wallOf({{kFarBrick, kBlue}});
        wall[0] = c.stray;
        writeLevel(0, wall);
        start();
        host.pointerX = 3000;
        ballAt(c.left, c.top, 1, 15);
        step();
        EXPECT_GT(f.a3, 0);
        EXPECT_EQ(f.ay, -15);
        EXPECT_TRUE(f.h[0].Visible());
        EXPECT_EQ(f.de, 0);
        EXPECT_FALSE(f.blow);
        EXPECT_EQ(sounds.played, c.sounds);
    }
}

// A brick in the bottom bar's colour is read as the bar from above and as a brick from below.
TEST_F(PlayTest, BrickInTheBarsColour) {
    struct Case {
        double top;
        int ay;
        int lives, destroyed;
    };
    const Case cases[] = {{375, 15, 4, 0}, {750, -15, 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ay);
        startOn({{40, static_cast<long>(breaker::kDeadlyBar)}}, 5);
        if (c.destroyed) host.scriptDraws({drawFor(0, 10000)});
        ballAt(1225, c.top, 1, c.ay);
        step();
        EXPECT_EQ(f.vie, c.lives);
        EXPECT_EQ(f.de, c.destroyed);
        EXPECT_EQ(f.h[40].Visible(), c.destroyed == 0);
    }
}

TEST_F(PlayTest, ShotColourIsNoObstacle) {
    startOn({{40, static_cast<long>(breaker::kShot)}});
    ballAt(1225, 750, 1, -15);
    step();
    EXPECT_EQ(f.a1, breaker::kShot);
    EXPECT_EQ(f.ay, -15);
    EXPECT_TRUE(f.h[40].Visible());
}

struct Zone {
    int racket;  // 0 normal, 1 large, 2 small
    double d;    // ball centre from the racket's left end, twips
    std::vector<double> draws;
    int ax, ay;
};

const char* const kRacketNames[] = {"normal", "large", "small"};

void PrintTo(const Zone& z, std::ostream* os) {
    *os << kRacketNames[z.racket] << " racket, ball centre " << z.d << " from its left end, draws {";
    for (double d : z.draws) *os << " " << d;
    *os << " }: ax " << z.ax << ", ay " << z.ay;
}

// "normal_at_601_draw_0_49"
std::string zoneName(const ::testing::TestParamInfo<Zone>& param) {
    const Zone& z = param.param;
    std::ostringstream name;
    name << kRacketNames[z.racket] << " at " << z.d;
    for (double d : z.draws) name << " draw " << d;
    return tktest::caseName(name.str());
}

class RacketZoneTest : public PlayTest, public ::testing::WithParamInterface<Zone> {};

TEST_P(RacketZoneTest, ReboundDependsOnWhereTheBallMeetsTheRacket) {
    const Zone& z = GetParam();
    startOn({});
    if (z.racket != 0) {
        f.bon = z.racket == 1 ? breaker::Offer::Large : breaker::Offer::Small;
        f.by = 10;
        rt.dispatch([&] { f.butt2(); });
    }
    host.pointerX = 3000;
    host.scriptDraws(z.draws);
    ballAt(3000 + z.d - 75, 5460, 1, 15);
    step();
    EXPECT_EQ(f.a3, -1);
    EXPECT_EQ(f.ax, z.ax);
    EXPECT_EQ(f.ay, z.ay);
    EXPECT_EQ(f.bl, 1);
    EXPECT_EQ(sounds.played, std::vector<int>{12});
    EXPECT_EQ(host.drawsLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, RacketZoneTest,
    ::testing::Values(Zone{0, 0, {}, -15, -13}, Zone{0, 61, {}, -15, -13}, Zone{0, 62, {}, -13, -15},
                      Zone{0, 121, {}, -13, -15}, Zone{0, 481, {}, -1, -15}, Zone{0, 482, {0.0}, -1, -15},
                      Zone{0, 540, {0.5}, 1, -15}, Zone{0, 601, {0.49}, -1, -15}, Zone{0, 601, {0.5}, 1, -15},
                      Zone{0, 602, {}, 1, -15}, Zone{0, 1021, {}, 13, -15}, Zone{0, 1022, {}, 15, -13},
                      Zone{0, 1079, {}, 15, -13},
                      // the large racket's zones are a quarter wider
                      Zone{1, 76.25, {}, -15, -13}, Zone{1, 77, {}, -13, -15}, Zone{1, 1276.25, {}, 13, -15},
                      Zone{1, 1277, {}, 15, -13},
                      // the small racket's zones do not fit it: no +15 zone, the middle off centre
                      Zone{2, 387, {}, -1, -15}, Zone{2, 388, {0.9}, 1, -15}, Zone{2, 484, {0.1}, -1, -15},
                      Zone{2, 485, {}, 1, -15}, Zone{2, 809, {}, 13, -15}),
    zoneName);

TEST_F(PlayTest, BallGoingUpOverTheRacketIsLeftAlone) {
    startOn({});
    host.pointerX = 3000;
    ballAt(3400, 5460, 1, -15);
    step();
    EXPECT_EQ(f.a3, -1);
    EXPECT_EQ(f.ax, 1);
    EXPECT_EQ(f.ay, -15);
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(PlayTest, BallPastTheRacketEndFallsOntoTheBar) {
    startOn({}, 5);
    host.pointerX = 3000;
    // beside the racket's left end: the side probe reads the racket, which is not solid
    ballAt(2850, 5700, 1, 15);
    step();
    EXPECT_EQ(f.a2, -1);
    EXPECT_EQ(f.ax, 1);
    EXPECT_EQ(f.ay, 15);
    ballAt(2850, 5835, 1, 15);
    step();
    EXPECT_EQ(f.vie, 4);
    EXPECT_EQ(f.t, 0);
    EXPECT_FALSE(f.bal.Visible());
}

}  // namespace
}  // namespace gametest
