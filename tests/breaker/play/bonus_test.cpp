// SPDX-License-Identifier: GPL-3.0-or-later
// Bonus offers, the gun, lives lost and gained, and the stall rule.
#include <set>

#include "breaker/common/art.h"
#include "tests/breaker/gamefixture.h"

namespace gametest {
namespace {

namespace store = breaker::store;
using breaker::kUnbreakable;

using breaker::Offer;

// Returns the picture held in box n of form3's store, so a test can compare the racket's current
// picture with what the store keeps for a given box.
const tk::Picture& stored(breaker::Game& game, int n) { return game.form3.Picture(n).picture(); }

TEST_F(PlayTest, BonusRollOffersOneBonusInAHundredEach) {
    struct Roll {
        int r;
        Offer bon;
    };
    // Draws of 100 or less and above 1000 give no offer. Draws from 101 to 1000 fall into rows of
    // a hundred, so 555 lands in the row 501 to 600.
    std::vector<Roll> rolls = {{0, Offer::None},      {100, Offer::None},  {101, Offer::Tiny},
                               {200, Offer::Tiny},    {201, Offer::Big},   {555, Offer::Small},
                               {999, Offer::Fire},    {1000, Offer::Fire}, {1001, Offer::None},
                               {9999, Offer::None}};
    // and the first and last draw of each row of the table of offers
    for (int k = 1; k <= breaker::kOfferCount; ++k) {
        // Row k covers the draws from 100k+1 to 100k+100. For k = 1, both 101 and 200 must give
        // kOffers[0].offer.
        rolls.push_back({100 * k + 1, breaker::kOffers[k - 1].offer});
        rolls.push_back({100 * k + 100, breaker::kOffers[k - 1].offer});
    }
    startOn({});
    for (const Roll& roll : rolls) {
        SCOPED_TRACE(roll.r);
        // Each roll starts with nothing offered and by at -1, so the expectations see only this
        // roll's result.
        f.bon = Offer::None, f.by = -1;
        rt.dispatch([&] { f.resetra(); });
        host.scriptDraws({drawFor(roll.r, 10000)});
        rt.dispatch([&] { f.bonus(); });
        EXPECT_EQ(f.bon, roll.bon);
        const bool offered = roll.bon != Offer::None;
        // by becomes 600 when something is offered and stays -1 otherwise.
        EXPECT_EQ(f.by, offered ? 600 : -1);
        // While an offer is pending, the racket shows that offer's picture for the normal size
        // (pictures[0]); otherwise it shows the plain racket. Either way the width stays 1080.
        const int picture = offered ? breaker::offerKind(roll.bon).pictures[0] : store::kRacket[0];
        EXPECT_EQ(f.r1.picture(), stored(game, picture));
        EXPECT_EQ(f.r1.Width(), 1080);
    }
}

// Each offer of the table has its own three pictures in the store, one for each racket size,
// each as wide as that racket; no two offers share a picture box.
TEST_F(PlayTest, EveryOfferHasAPictureForEachRacketSize) {
    // The ball and racket boxes are seeded first, so an offer that reuses one of them also fails
    // the insert below.
    std::set<int> boxes{store::kNormalBall, store::kTinyBall, store::kBigBall};
    for (int g = 0; g < 3; ++g) boxes.insert(store::kRacket[g]);
    for (const breaker::OfferKind& kind : breaker::kOffers) {
        SCOPED_TRACE(kind.word);
        for (int g = 0; g < 3; ++g) {
            const int box = kind.pictures[static_cast<std::size_t>(g)];
            // insert().second is false when the box is already in the set, which means two
            // pictures share it.
            EXPECT_TRUE(boxes.insert(box).second) << "picture box " << box << " holds two pictures";
            ASSERT_GE(box, 1);
            ASSERT_LE(box, store::kPictures);
            const tk::Picture& picture = stored(game, box);
            EXPECT_FALSE(picture.isNull());
            EXPECT_EQ(picture.widthPx(), stored(game, store::kRacket[g]).widthPx());
        }
    }
    // Since every insert was unique, this count shows that the balls, rackets and offers fill
    // every picture box exactly once.
    EXPECT_EQ(static_cast<int>(boxes.size()), store::kPictures);
}

TEST_F(PlayTest, OfferPictureMatchesTheRacketSize) {
    startOn({});
    // Large is taken first, which makes the racket size 1. The Fast offer drawn next must then
    // show box 22, its large-racket picture, at the large width of 1350.
    f.bon = Offer::Large, f.by = 5;
    rt.dispatch([&] { f.butt2(); });
    host.scriptDraws({drawFor(650, 10000)});  // Fast
    rt.dispatch([&] { f.bonus(); });
    EXPECT_EQ(f.r1.picture(), stored(game, 22));
    EXPECT_EQ(f.r1.Width(), 1350);
}

TEST_F(PlayTest, SpeedBonusesStayWithinBoundsAndMediumUndoesThem) {
    struct Case {
        std::int32_t dd;
        Offer bon;
        std::int32_t expected;
    };
    // Fast takes 5000 off dd and stops at 0, so 5000 and 3000 both give 0. Slow adds 5000 and
    // stops at 50000, so 44999 gives 49999 and 45000 gives 50000. Medium sets 25000 from anywhere.
    const Case cases[] = {{25000, Offer::Fast, 20000}, {5000, Offer::Fast, 0},       {3000, Offer::Fast, 0},
                          {0, Offer::Fast, 0},         {25000, Offer::Slow, 30000},  {44999, Offer::Slow, 49999},
                          {45000, Offer::Slow, 50000}, {46000, Offer::Slow, 50000},  {50000, Offer::Slow, 50000},
                          {0, Offer::Medium, 25000},   {50000, Offer::Medium, 25000}};
    startOn({});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dd) + " bonus " + std::to_string(static_cast<int>(c.bon)));
        f.dd = c.dd, f.bon = c.bon, f.by = 3;
        rt.dispatch([&] { f.butt2(); });
        EXPECT_EQ(f.dd, c.expected);
        // Taking any speed offer clears it: bon goes back to None, by to -1 and the racket to its
        // plain picture.
        EXPECT_EQ(f.bon, Offer::None);
        EXPECT_EQ(f.by, -1);
        EXPECT_EQ(f.r1.picture(), stored(game, store::kRacket[0]));
    }
}

TEST_F(PlayTest, RacketAndBallBonusesChangeSizesAndZones) {
    struct Case {
        Offer bon;
        int gros;
        double di, racketWidth, ballSize;
    };
    // Large gives 1350, which is 1080 × 1.25. Small gives 810. Tiny and Big leave the racket at
    // 1080 and resize only the ball, from 150 to 90 or 240.
    const Case cases[] = {{Offer::Large, 1, 1.25, 1350, 150},
                          {Offer::Small, 2, 29.0 / 36.0, 810, 150},
                          {Offer::Tiny, 0, 1, 1080, 90},
                          {Offer::Big, 0, 1, 1080, 240}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.bon));
        startOn({});
        ballAt(3000, 3000, 1, -15);
        rt.dispatch([&] { f.bal.Move(3000, 3000); });
        f.bon = c.bon, f.by = 3;
        rt.dispatch([&] { f.butt2(); });
        EXPECT_EQ(f.gros, c.gros);
        EXPECT_DOUBLE_EQ(f.di, c.di);
        EXPECT_EQ(f.r1.Width(), c.racketWidth);
        EXPECT_EQ(f.bal.Width(), c.ballSize);
        EXPECT_EQ(f.bal.Left(), 3000);  // a new ball keeps its place
        // Medium must undo each of these at once: racket width, ball size, gros and di.
        f.bon = Offer::Medium, f.by = 3;
        rt.dispatch([&] { f.butt2(); });
        EXPECT_EQ(f.r1.Width(), 1080);
        EXPECT_EQ(f.bal.Width(), 150);
        EXPECT_EQ(f.gros, 0);
        EXPECT_EQ(f.di, 1);
    }
}

TEST_F(PlayTest, NewBallPastTheRightWallTurnsBackAndBelowTheFormIsLost) {
    struct Case {
        double left, top;
        int ax, lives;
    };
    // The big ball is 240 wide. At left 9400 it would reach 9640, past the 9600 field, so ax turns
    // to -1. At top 5800 its bottom reaches 6040, past 6000, and a life goes. The third case fits
    // and changes nothing.
    const Case cases[] = {{9400, 3000, -1, 5}, {4000, 5800, 1, 4}, {4000, 3000, 1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        startOn({}, 5);
        ballAt(c.left, c.top, 1, 15);
        rt.dispatch([&] { f.bal.Move(c.left, c.top); });
        f.bon = Offer::Big, f.by = 3;
        rt.dispatch([&] { f.butt2(); });
        EXPECT_EQ(f.ax, c.ax);
        EXPECT_EQ(f.vie, c.lives);
    }
}

TEST_F(PlayTest, TenthBonusGivesALifeAndCancelsDeath) {
    startOn({}, 5);
    // plu counts the offers taken. The tenth one gives a life, and that life offsets the one Death
    // takes, so vie stays at 5 and plu starts again from 0.
    f.plu = 9, f.bon = Offer::Death, f.by = 3;
    rt.dispatch([&] { f.butt2(); });
    EXPECT_EQ(f.vie, 5);
    EXPECT_EQ(f.plu, 0);
    EXPECT_EQ(sounds.played, (std::vector<int>{14, 15}));
    EXPECT_EQ(f.Label1[1].Caption(), "5 Vies");
}

TEST_F(PlayTest, DeathOfferCostsALifeOnlyWhenTaken) {
    startOn({}, 5);
    // The draw 850 lies in the row 801 to 900, which is Death in the table.
    host.scriptDraws({drawFor(850, 10000)});  // Death
    rt.dispatch([&] { f.bonus(); });
    ASSERT_EQ(f.bon, Offer::Death);
    // With by at 1 the next step is the offer's last. It lapses untaken, clearing bon and the
    // racket picture, and the life is kept.
    f.by = 1;  // its last step
    ballAt(3000, 3000, 1, -15);
    step();
    EXPECT_EQ(f.bon, Offer::None);
    EXPECT_EQ(f.r1.picture(), stored(game, store::kRacket[0]));
    EXPECT_EQ(f.vie, 5);
    // a right click as the offer lapses counts towards the extra life, and gives nothing
    f.by = 0;
    press(tk::mouse::Right);
    EXPECT_EQ(f.plu, 1);
    EXPECT_EQ(f.vie, 5);
    EXPECT_EQ(f.by, -1);
}

TEST_F(PlayTest, RightClickTakesTheOfferOnPressOnly) {
    startOn({}, 5);
    // 101 is the first draw of row 1, Tiny, which shrinks the ball to 90 when it is taken.
    host.scriptDraws({drawFor(101, 10000)});
    rt.dispatch([&] { f.bonus(); });
    ballAt(3000, 3000, 1, -15);
    step();
    press(tk::mouse::Right);
    // Only the press takes the offer. The release, and a middle click, leave plu at 1.
    release(tk::mouse::Right);
    EXPECT_EQ(f.plu, 1);
    EXPECT_EQ(f.bal.Width(), 90);
    press(tk::mouse::Middle);
    release(tk::mouse::Middle);
    EXPECT_EQ(f.plu, 1);
}

// Fires one shot and lets it climb until it stops; returns the number of stretches it made.
int flyShot(breaker::Form1& f, tk::Runtime& rt) {
    int stretches = 0;
    rt.dispatch([&] { f.butt1(); });
    // The cap of 1000 ends the loop even if prr never clears.
    while (f.prr && stretches < 1000) {
        rt.dispatch([&] { f.tir(); });
        ++stretches;
    }
    return stretches;
}

TEST_F(PlayTest, ShotsStopOnBricksAndLeaveByTurnsFromBothEnds) {
    // The racket at 2100: shots from x 2115 (column 4) and 3150 (column 6), row 10 above.
    startOn({{4 + 19 * 10, kUnbreakable}, {6 + 19 * 10, kRed}});
    movePointer(2100);
    f.gig = true;
    flyShot(f, rt);
    EXPECT_FLOAT_EQ(f.grr2, 2115);
    EXPECT_TRUE(f.h[194].Visible());
    // The unbreakable brick stops the shot and sets lm without destroying anything.
    EXPECT_TRUE(f.lm);
    EXPECT_EQ(f.de, 0);
    flyShot(f, rt);
    EXPECT_FLOAT_EQ(f.grr2, 3150);
    EXPECT_FALSE(f.h[196].Visible());
    EXPECT_EQ(f.de, 1);
    EXPECT_TRUE(f.blow);
    // Destroying the brick sets blow and restarts bl from 0.
    EXPECT_EQ(f.bl, 0);
    EXPECT_TRUE(f.gig);                  // armed again
    EXPECT_TRUE(sounds.played.empty());  // shots are silent
    EXPECT_EQ(f.Point(3150, 3500), 0);   // and leave no trace
}

// A shot strikes the brick whose colour it saw, at either end of a brick's row of pixels.
TEST_F(PlayTest, ShotStrikesTheBrickItSees) {
    struct Case {
        const char* what;
        double racketLeft;
        std::int16_t lleft;  // which end fires
        int struck, spared;
    };
    // Row 10: brick 193 (column 3, left 1585) and brick 194 (column 4, left 2080).
    const Case cases[] = {
        {"left end, last pixel of column 3", 2025, -1, 193, 194},
        {"left end, first pixel of column 4", 2055, -1, 194, 193},
        {"right end, first pixel of column 4", 1020, 0, 194, 193},
        {"right end, inside column 4", 1140, 0, 194, 193},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOn({{193, kRed}, {194, kBlue}});
        movePointer(c.racketLeft);
        // The left end fires 15 twips into the racket and the right end 30 twips before its end.
        // For example, 2025 + 15 = 2040, and 1020 + 1050 = 2070.
        const double x = c.racketLeft + (c.lleft == -1 ? 15 : 1080 - 30);
        // Point reads the form on the shot's path at height 2700, which checks the colour the shot
        // will meet before it is fired.
        EXPECT_EQ(f.Point(x, 2700), f.h[c.struck].FillColor());  // what the shot will see
        f.gig = true;
        f.lleft = c.lleft;
        flyShot(f, rt);
        EXPECT_FLOAT_EQ(f.grr2, x);
        EXPECT_FALSE(f.h[c.struck].Visible());
        EXPECT_TRUE(f.h[c.spared].Visible());
        EXPECT_EQ(f.de, 1);
    }
}

TEST_F(PlayTest, ShotPassesThroughTheBall) {
    startOn({{4 + 19 * 10, kRed}});
    movePointer(2100);
    ballAt(2050, 3500, 1, -15);  // right in the shot's way, below the brick
    rt.dispatch([&] { f.bal.Move(2050, 3500); });
    f.gig = true;
    flyShot(f, rt);
    EXPECT_FALSE(f.h[194].Visible());
    EXPECT_EQ(f.de, 1);
}

TEST_F(PlayTest, BrickShotWhileTheRacketIsUnderTheBallIsShownOnTheNextStep) {
    startOn({{4 + 19 * 10, kRed}});
    host.pointerX = 2100;
    ballAt(2800, 5460, 1, 15);                                // about to meet the racket
    // The shot is already in flight when the step meets the racket, so it strikes during the
    // racket's part of the step.
    f.gig = true, f.prr = true, f.grr2 = 2115, f.grr = 3010;  // the shot one stretch below the brick
    step();
    // a3 of -1 shows that the step took the racket branch. The label count waits until the next
    // step, which is why blow stays set.
    EXPECT_EQ(f.a3, -1);
    EXPECT_FALSE(f.h[194].Visible());
    EXPECT_EQ(f.de, 1);
    EXPECT_EQ(f.Label2.Caption(), "0/2");  // not yet accounted for
    EXPECT_TRUE(f.blow);
    host.scriptDraws({drawFor(0, 10000)});
    step();  // off the racket: the step reaches the brick accounting
    EXPECT_EQ(f.Label2.Caption(), "1/2");
    EXPECT_FALSE(f.blow);
}

TEST_F(PlayTest, ShotIntoEmptySkyLeavesTheTop) {
    startOn({});
    movePointer(3000);
    f.gig = true;
    const int stretches = flyShot(f, rt);
    // 5610 / 40 = 140.25, so a 141st stretch is needed to leave the top.
    EXPECT_EQ(stretches, 141);  // 5610 twips in stretches of 40
    EXPECT_FALSE(f.prr);
}

TEST_F(PlayTest, FirstShotOfTheNextLevelLeavesFromTheOtherEnd) {
    writeLevel(1, wallOf({{kFarBrick, kBlue}}));
    startOn({});
    game.form6.v = -1;
    movePointer(3000);
    f.gig = true;
    rt.dispatch([&] { f.butt1(); });
    // Moving to the next level disarms the gun but keeps lleft. The first shot of the next level
    // therefore leaves from the right end, at left + 1050.
    key('U');  // next level: the gun is lost, the turn of the ends is kept
    EXPECT_FALSE(f.gig);
    EXPECT_FALSE(f.prr);
    f.gig = true;
    rt.dispatch([&] { f.butt1(); });
    EXPECT_FLOAT_EQ(f.grr2, f.r1.Left() + 1080 - 30);
}

TEST_F(PlayTest, LeftButtonFiresOnPressAndReleaseButNeverDuringAShot) {
    startOn({});
    movePointer(3000);
    ballAt(3000, 3000, 1, -15);
    step();
    f.gig = true;
    // A press fires a shot and sets lleft to 0. The release that follows is ignored while prr is
    // set.
    press(tk::mouse::Left);
    EXPECT_TRUE(f.prr);
    EXPECT_EQ(f.lleft, 0);
    release(tk::mouse::Left);  // the first shot still flies: nothing
    EXPECT_EQ(f.lleft, 0);
    // Clearing prr ends the shot by hand, so the next release fires from the other end and lleft
    // becomes -1.
    f.prr = false;
    release(tk::mouse::Left);
    EXPECT_TRUE(f.prr);
    EXPECT_EQ(f.lleft, -1);
    EXPECT_EQ(f.t, 1);
}

TEST_F(PlayTest, LostLifeResetsTheBallRacketAndGunButKeepsTheRest) {
    startOn({{40, kRed}}, 5);
    f.gig = true, f.prr = true, f.plu = 4, f.lleft = 0, f.gros = 1, f.di = 1.25, f.dd = 0, f.bon = Offer::Large,
    f.by = 9;
    ballAt(3000, 3000, 1, -15);
    // dead costs one life. It hides the ball at left 18000, outside the 9600 field, sets t to 0,
    // and puts speed and sizes back to 25000, gros 0 and di 1. It drops the offer and the gun but
    // leaves plu, lleft and the bricks.
    rt.dispatch([&] { f.dead(); });
    EXPECT_EQ(f.vie, 4);
    EXPECT_FALSE(f.gig);
    EXPECT_FALSE(f.prr);
    EXPECT_FALSE(f.bal.Visible());
    EXPECT_EQ(f.bal.Left(), 18000);
    EXPECT_EQ(f.t, 0);
    EXPECT_EQ(f.gros, 0);
    EXPECT_EQ(f.di, 1);
    EXPECT_EQ(f.dd, 25000);
    EXPECT_EQ(f.bon, Offer::None);
    EXPECT_EQ(f.by, -1);
    EXPECT_EQ(f.r1.picture(), stored(game, store::kRacket[0]));
    EXPECT_EQ(f.plu, 4);
    EXPECT_EQ(f.lleft, 0);
    EXPECT_TRUE(f.h[40].Visible());
    EXPECT_EQ(f.Label1[1].Caption(), "4 Vies");
}

TEST_F(PlayTest, StallRuleFreesUnbreakableBricksAfterFiveThousandIdleSteps) {
    struct Case {
        std::initializer_list<std::pair<int, long>> bricks;
        const char* before;
        const char* after;
        int nb;
    };
    // With two unbreakable bricks, freeing them adds both to the count: 0/2 becomes 0/4. With
    // none, the label stays 0/2 and bl stays at 5000.
    const Case cases[] = {{{{40, kRed}, {41, kUnbreakable}, {42, kUnbreakable}}, "0/2", "0/4", 0},
                          {{{40, kRed}}, "0/2", "0/2", 0}};
    for (const Case& c : cases) {
        startOn(c.bricks);
        EXPECT_EQ(f.Label2.Caption(), c.before);
        // bl counts steps with nothing struck. At 4999 nothing happens yet; the step that brings
        // it to 5000 frees the bricks and restarts bl from 0.
        f.bl = 4998;
        ballAt(3000, 3000, 1, -15);
        step();
        EXPECT_EQ(f.bl, 4999);
        EXPECT_TRUE(f.h[41].FillColor() != breaker::kMadeBreakable);
        step();
        EXPECT_EQ(f.Label2.Caption(), c.after);
        EXPECT_EQ(f.nb, c.nb);
        const bool freed = f.h[41].Visible();
        EXPECT_EQ(f.bl, freed ? 0 : 5000);
        if (freed) {
            EXPECT_EQ(f.h[41].FillColor(), breaker::kMadeBreakable);
            // The freed colour is painted on the form as well, 30 twips inside brick 42, so the
            // ball's colour probes see it.
            EXPECT_EQ(f.Point(f.h[42].Left() + 30, f.h[42].Top() + 30), breaker::kMadeBreakable);
        }
    }
}

TEST_F(PlayTest, FreedBrickBreaksLikeAnyOther) {
    startOn({{40, kUnbreakable}});
    f.bl = 5000;
    ballAt(3000, 3000, 1, -15);
    step();
    ASSERT_EQ(f.h[40].FillColor(), breaker::kMadeBreakable);
    host.scriptDraws({drawFor(0, 10000)});
    // This is the "above" case of brick 40's look-ups, going up into it, and it breaks the freed
    // brick like a red one.
    ballAt(1225, 750, 1, -15);
    step();
    EXPECT_FALSE(f.h[40].Visible());
    EXPECT_EQ(f.Label2.Caption(), "1/2");
}

}  // namespace
}  // namespace gametest
