// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "fight/form1.h"
#include "tests/support/headlesshost.h"
#include "toolkit/font.h"
#include "toolkit/framepace.h"
#include "toolkit/numbers.h"
#include "toolkit/runtime.h"

namespace {

using fight::Form1;

constexpr double kStartP1 = 1365, kStartP2 = 2520;
constexpr tk::Colour kBlood = 0x0000FF;

// A draw that makes the computer's 20-way choice `choice` (1 to 20), from the middle of its
// share of [0, 1).
double drawFor20(int choice) { return (choice - 0.5) / 20; }
// The same for the 8-way choice (12 to 19) made from far away.
double drawFor8(int choice) { return (choice - 12 + 0.5) / 8; }

class FightTest : public ::testing::Test {
protected:
    FightTest() : rt(host, "BASTORNADE"), f(rt) {
        host.setStrictDraws(true);
        rt.dispatch([&] { f.Show(); });
    }

    // Keys reach the "?" button, which holds the keyboard focus, as on the real window.
    void press(int charCode) { f.deliverKeyPress(charCode); }
    void pressDigit(int d) { press('0' + d); }
    void tick() { f.deliverTimer(f.ORDI); }
    // Keeps the computer still, for tests of the player's moves alone.
    void quietComputer() { f.ORDI.setEnabled(false); }
    // Places the computer's fighter `d` twips right of the player's.
    void placeAt(double d) { f.P2.setLeft(f.P1.Left() + d); }
    void setPoints(tk::Label& vp, const std::string& text) { vp.setCaption(text); }
    bool tempsArmed() const { return host.timerArmed(f.TEMPS); }
    bool drawnInFront(const tk::Control& a, const tk::Control& b) const {
        const auto& order = f.controls();
        return std::find(order.begin(), order.end(), &a) > std::find(order.begin(), order.end(), &b);
    }
    // Stops the end-of-move countdown, as after its first event, so that a test sees what a
    // move sets it to.
    void stopTemps() { f.TEMPS.setInterval(0); }
    // Hands the computer a choice on its next tick.
    void scriptChoice(int choice) { host.scriptDraws({drawFor20(choice)}); }
    // Three blood marks' worth of draws, twice over for every SANG.
    void scriptMarks(int sangs, double draw = 0.5) {
        host.scriptDraws(std::vector<double>(12 * sangs, draw));
    }

    tktest::HeadlessHost host;
    tk::Runtime rt;
    Form1 f;
};

// ---------------------------------------------------------------- window and start-up

TEST_F(FightTest, WindowAsDesigned) {
    EXPECT_EQ(f.Caption(), "BASTORNADE");
    EXPECT_EQ(f.BorderStyle(), tk::border::FixedSingle);
    EXPECT_FALSE(f.MinButton());
    EXPECT_FALSE(f.MaxButton());
    EXPECT_EQ(f.Left(), 3750);
    EXPECT_EQ(f.Top(), 3090);
    EXPECT_EQ(f.Width(), 4440);
    EXPECT_EQ(f.ForeColor(), 255);
    EXPECT_TRUE(f.AutoRedraw());
    EXPECT_EQ(f.picture().widthPx(), 300);
    EXPECT_EQ(f.picture().heightPx(), 100);
    EXPECT_EQ(rt.title(), "BASTORNADE");
}

TEST_F(FightTest, TheLoadHalvesTheDesignedWindow) {
    tktest::HeadlessHost h;
    tk::Runtime r(h, "BASTORNADE");
    Form1 unloaded(r);
    EXPECT_EQ(unloaded.Width(), 4440);
    EXPECT_EQ(unloaded.Height(), 3030);
    r.dispatch([&] { unloaded.Show(); });
    EXPECT_EQ(unloaded.Width(), 4440);
    EXPECT_LT(unloaded.Height(), 3030 / 2);
}

TEST_F(FightTest, OnlyTheTopStripShows) {
    EXPECT_EQ(f.Height(), 1335);
    EXPECT_GE(f.Height(), f.Command1.Top() + f.Command1.Height());
    EXPECT_GE(f.Height(), f.P1.Top() + f.P1.Height());
    for (int k = 0; k < 12; ++k) {
        EXPECT_GE(f.LI1[k].Top(), f.Height()) << k;
        EXPECT_GE(f.LI2[k].Top(), f.Height()) << k;
    }
}

TEST_F(FightTest, ControlsAsDesigned) {
    struct LabelCase {
        const tk::Label* label;
        double left, top, width, height;
        const char* caption;
        double size;
        bool bold;
    };
    const LabelCase labels[] = {
        {&f.VP1, 210, 0, 540, 330, "100", 13.5, false},
        {&f.Label1, 735, 105, 330, 225, "%", 8.25, false},
        {&f.VP2, 3570, 0, 540, 330, "100", 13.5, false},
        {&f.Label2, 4095, 105, 330, 225, "%", 8.25, false},
        {&f.FIGHT, 735, 210, 3060, 540, "COMBATTEZ !!!", 18, true},
    };
    for (const LabelCase& c : labels) {
        SCOPED_TRACE(c.label->name());
        EXPECT_EQ(c.label->Left(), c.left);
        EXPECT_EQ(c.label->Top(), c.top);
        EXPECT_EQ(c.label->Width(), c.width);
        EXPECT_EQ(c.label->Height(), c.height);
        EXPECT_EQ(c.label->Caption(), c.caption);
        EXPECT_EQ(c.label->BackStyle(), tk::backStyle::Transparent);
        EXPECT_EQ(c.label->font().size, c.size);
        EXPECT_EQ(c.label->font().bold, c.bold);
    }
    EXPECT_EQ(f.FIGHT.Alignment(), tk::align::Centre);

    struct PlaceCase {
        const tk::Control* control;
        double left, top, width, height;
    };
    const PlaceCase places[] = {
        {&f.P1, 1365, 735, 480, 480},
        {&f.P2, 2520, 735, 480, 480},
        {&f.Command1, 4200, 1050, 225, 240},
    };
    for (const PlaceCase& c : places) {
        SCOPED_TRACE(c.control->name());
        EXPECT_EQ(c.control->Left(), c.left);
        EXPECT_EQ(c.control->Top(), c.top);
        EXPECT_EQ(c.control->Width(), c.width);
        EXPECT_EQ(c.control->Height(), c.height);
    }
    EXPECT_EQ(f.Command1.Caption(), "?");
    EXPECT_EQ(f.distance(), 1155);

    const double lefts[] = {0, 315, 630, 945, 1260, 1575, 1890, 2205, 2520, 2835, 3255, 3570};
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(f.LI1[k].Left(), lefts[k]) << k;
        EXPECT_EQ(f.LI2[k].Left(), lefts[k]) << k;
        EXPECT_EQ(f.LI1[k].Top(), 1365) << k;
        EXPECT_EQ(f.LI2[k].Top(), 1890) << k;
    }
}

TEST_F(FightTest, TwelveDistinctPosesPerFighter) {
    for (const auto* store : {&f.LI1, &f.LI2}) {
        for (int k = 0; k < 12; ++k) {
            const tk::Picture& p = (*store)[k].picture();
            ASSERT_FALSE(p.isNull()) << k;
            EXPECT_EQ(p.widthPx(), 32) << k;
            EXPECT_EQ(p.heightPx(), 32) << k;
            EXPECT_EQ((*store)[k].Width(), 480) << k;
            for (int j = 0; j < k; ++j) EXPECT_NE(p.image(), (*store)[j].picture().image()) << j << " " << k;
        }
    }
    // The computer's fighter is the player's, mirrored, in another shirt: the same outline.
    for (int k = 0; k < 12; ++k) {
        const QImage mine = f.LI1[k].picture().image().mirrored(true, false);
        const QImage its = f.LI2[k].picture().image();
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                ASSERT_EQ(qAlpha(mine.pixel(x, y)) == 0, qAlpha(its.pixel(x, y)) == 0)
                    << k << " " << x << "," << y;
            }
        }
    }
}

// The first screen reads the two poses it shows; the stores below the window's edge are read
// pose by pose, as the fighters take them.
TEST_F(FightTest, TheFirstScreenReadsOnlyThePosesItShows) {
    f.raster();
    for (const auto* store : {&f.LI1, &f.LI2}) {
        EXPECT_TRUE((*store)[0].picture().pixelsRead());
        for (int k = 1; k < 12; ++k) EXPECT_FALSE((*store)[k].picture().pixelsRead()) << k;
    }
    quietComputer();
    placeAt(1000);
    pressDigit(1);  // a kick in the air
    f.raster();
    EXPECT_TRUE(f.LI1[5].picture().pixelsRead());
    EXPECT_FALSE(f.LI1[8].picture().pixelsRead()) << "nobody staggered";
}

TEST_F(FightTest, StartsWithBothFightersAtRestAndTheIcon) {
    EXPECT_EQ(f.pose(f.P1), 0);
    EXPECT_EQ(f.pose(f.P2), 0);
    EXPECT_TRUE(f.P1.picture() == f.LI1[0].picture());
    EXPECT_TRUE(f.P2.picture() == f.LI2[0].picture());
    EXPECT_TRUE(f.Icon() == f.LI1[0].picture());
    EXPECT_EQ(f.TEMPS.Interval(), 100);
    EXPECT_EQ(f.ORDI.Interval(), 100);
    EXPECT_EQ(f.MORT.Interval(), 0);
    EXPECT_TRUE(tempsArmed());
    EXPECT_TRUE(host.timerArmed(f.ORDI));
    EXPECT_FALSE(host.timerArmed(f.MORT));
}

TEST_F(FightTest, FirstEndOfMoveChangesNothingAndStops) {
    host.scriptDraws({drawFor8(12)});  // the computer's first tick waits
    host.advance(100);
    EXPECT_EQ(f.pose(f.P1), 0);
    EXPECT_EQ(f.pose(f.P2), 0);
    EXPECT_EQ(f.VP1.Caption(), "100");
    EXPECT_EQ(f.VP2.Caption(), "100");
    EXPECT_EQ(f.FIGHT.Caption(), "COMBATTEZ !!!");
    EXPECT_EQ(f.TEMPS.Interval(), 0);
    EXPECT_FALSE(tempsArmed());
    EXPECT_FALSE(host.timerArmed(f.MORT));
}

// ---------------------------------------------------------------- attacks, both ways

struct AttackCase {
    int digit;   // the player's key
    int choice;  // the computer's choice
    int pose;    // the attacker's
    int pause;
    double reach;
    int hitPose;  // the defender's
    int damage;
    double after[3];  // the distance after a hit from reach - 1, from 150, and crossed at -100
};
constexpr double kJustInside = -1;  // reach - 1
const double kHitFrom[] = {kJustInside, 150, -100};

const AttackCase kAttackCases[] = {
    {1, 6, 5, 200, 220, 8, 5, {239, 170, -80}},   {2, 7, 11, 200, 260, 8, 3, {269, 160, -90}},
    {3, 8, 2, 150, 220, 1, 2, {239, 170, -80}},   {7, 9, 3, 300, 200, 1, 7, {225, 225, 225}},
    {8, 10, 6, 350, 190, 1, 10, {200, 200, 200}}, {9, 11, 4, 350, 220, 8, 8, {220, 220, 220}},
};

void PrintTo(const AttackCase& c, std::ostream* os) {
    *os << "key " << c.digit << " / choice " << c.choice << ": pose " << c.pose << ", pause " << c.pause
        << ", reach " << c.reach << ", defender's pose " << c.hitPose << ", damage " << c.damage;
}

std::string attackName(const ::testing::TestParamInfo<AttackCase>& param) {
    return "Move" + std::to_string(param.param.digit);
}

class AttackTest : public FightTest, public ::testing::WithParamInterface<AttackCase> {
protected:
    // Makes the attack, by the player's key or by the computer's tick, with the draws of
    // `sangs` blood-mark passes.
    void playerAttacks(int sangs = 0) {
        scriptMarks(sangs);
        pressDigit(GetParam().digit);
    }
    void computerAttacks(int sangs = 0) {
        scriptChoice(GetParam().choice);
        scriptMarks(sangs);
        tick();
    }
};

// The defender bleeds where the hit has put it: the push or the new place comes before the
// marks. Draws of 0 put every mark at the near corner of the defender's blood zone.
TEST_P(AttackTest, TheDefenderBleedsWhereTheHitLeftIt) {
    const AttackCase& c = GetParam();
    struct Side {
        bool player;  // the attacker
        double zone;  // the marks' left, from the defender's left
    };
    for (const Side side : {Side{true, 400}, Side{false, -100}}) {
        SCOPED_TRACE(side.player ? "player attacks" : "computer attacks");
        f.Cls();
        f.setPose(f.P1, 0);
        f.setPose(f.P2, 0);
        f.P1.setLeft(kStartP1);
        f.P2.setLeft(kStartP1 + 150);
        stopTemps();
        tk::Image& defender = side.player ? f.P2 : f.P1;
        const double before = defender.Left();
        if (side.player) {
            quietComputer();
            scriptMarks(1, 0.0);
            pressDigit(c.digit);
        } else {
            f.ORDI.setEnabled(true);
            scriptChoice(c.choice);
            scriptMarks(1, 0.0);
            tick();
        }
        const double after = defender.Left();
        ASSERT_NE(after, before);
        f.P1.setLeft(-5000);  // out of the way: the marks lie under the fighters
        f.P2.setLeft(-5000);
        const double y = 735 + 375;
        EXPECT_EQ(f.Point(after + side.zone, y), kBlood);
        EXPECT_EQ(f.Point(after + side.zone + 10, y), kBlood);
        // Nothing where the defender stood before the hit, unless that is the same pixel.
        if (tk::toPixel(before + side.zone + 10) < tk::toPixel(after + side.zone) ||
            tk::toPixel(before + side.zone) > tk::toPixel(after + side.zone + 10)) {
            EXPECT_NE(f.Point(before + side.zone, y), kBlood);
        }
    }
}

TEST_P(AttackTest, MissesAtTheReachAndAgainstAFighterInAMove) {
    const AttackCase& c = GetParam();
    struct MissCase {
        double distance;
        int defenderPose;
    };
    const MissCase misses[] = {{c.reach, 0}, {c.reach + 1, 0}, {449, 0}, {c.reach - 1, 10},
                               {100, 8},     {100, 1},         {100, 5}};
    for (const MissCase& m : misses) {
        SCOPED_TRACE(testing::Message() << m.distance << " pose " << m.defenderPose);
        // by the player
        f.setPose(f.P1, 0);
        f.setPose(f.P2, m.defenderPose);
        placeAt(m.distance);
        stopTemps();
        const int draws = host.drawCount;
        playerAttacks();
        EXPECT_EQ(f.pose(f.P1), c.pose);
        EXPECT_EQ(f.pose(f.P2), m.defenderPose);
        EXPECT_EQ(f.distance(), m.distance);
        EXPECT_EQ(f.VP2.Caption(), "100");
        EXPECT_EQ(host.drawCount, draws);
        EXPECT_EQ(f.TEMPS.Interval(), c.pause);  // the attacker holds its pose all the same
        EXPECT_TRUE(tempsArmed());
        // by the computer
        f.setPose(f.P2, 0);
        f.setPose(f.P1, m.defenderPose);
        stopTemps();
        computerAttacks();
        EXPECT_EQ(f.pose(f.P2), c.pose);
        EXPECT_EQ(f.pose(f.P1), m.defenderPose);
        EXPECT_EQ(f.distance(), m.distance);
        EXPECT_EQ(f.VP1.Caption(), "100");
        EXPECT_EQ(host.drawCount, draws + 1);
        EXPECT_EQ(f.TEMPS.Interval(), c.pause);
    }
}

TEST_P(AttackTest, TheMoveLastsItsPauseThenBothFightersRest) {
    const AttackCase& c = GetParam();
    quietComputer();
    placeAt(c.reach - 1);
    stopTemps();
    playerAttacks(1);
    host.advance(c.pause - 1);
    EXPECT_EQ(f.pose(f.P1), c.pose);
    EXPECT_EQ(f.pose(f.P2), c.hitPose);
    host.advance(1);
    EXPECT_EQ(f.pose(f.P1), 0);
    EXPECT_EQ(f.pose(f.P2), 0);
    EXPECT_FALSE(tempsArmed());
    EXPECT_EQ(f.distance(), c.after[0]);  // positions stay where the hit left them
}

INSTANTIATE_TEST_SUITE_P(Moves, AttackTest, ::testing::ValuesIn(kAttackCases), attackName);

// ---------------------------------------------------------------- hits, side by side

enum class Side { Player, Computer };  // who attacks

struct HitCase {
    Side attacker;
    AttackCase move;
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << (c.attacker == Side::Player ? "the player attacks, " : "the computer attacks, ");
    PrintTo(c.move, os);
}

std::string hitName(const ::testing::TestParamInfo<HitCase>& param) {
    return (param.param.attacker == Side::Player ? "Player" : "Computer") + attackName({param.param.move, 0});
}

// Every move of the table, made by each side.
std::vector<HitCase> hitCases() {
    std::vector<HitCase> cases;
    for (const Side side : {Side::Player, Side::Computer}) {
        for (const AttackCase& move : kAttackCases) cases.push_back({side, move});
    }
    return cases;
}

class HitTest : public FightTest, public ::testing::WithParamInterface<HitCase> {
protected:
    bool byPlayer() const { return GetParam().attacker == Side::Player; }
    tk::Image& attacker() { return byPlayer() ? f.P1 : f.P2; }
    tk::Image& defender() { return byPlayer() ? f.P2 : f.P1; }
    tk::Label& attackerPoints() { return byPlayer() ? f.VP1 : f.VP2; }
    tk::Label& defenderPoints() { return byPlayer() ? f.VP2 : f.VP1; }
    double attackerStart() const { return byPlayer() ? kStartP1 : kStartP2; }
    // The attacker at its start, the defender `from` twips in front of it.
    void placeDefender(double from) {
        attacker().setLeft(attackerStart());
        defender().setLeft(attackerStart() + (byPlayer() ? from : -from));
    }
    // The player's key, or the computer's tick with its choice scripted; then `sangs`
    // blood-mark passes.
    void attack(int sangs) {
        if (!byPlayer()) scriptChoice(GetParam().move.choice);
        scriptMarks(sangs);
        if (byPlayer()) pressDigit(GetParam().move.digit);
        else tick();
    }
};

TEST_P(HitTest, HitsEveryWhereBelowTheReach) {
    const AttackCase& c = GetParam().move;
    if (byPlayer()) quietComputer();
    for (int i = 0; i < 3; ++i) {
        const double from = kHitFrom[i] == kJustInside ? c.reach - 1 : kHitFrom[i];
        SCOPED_TRACE(from);
        f.setPose(f.P1, 0);
        f.setPose(f.P2, 0);
        placeDefender(from);
        stopTemps();
        const double before = Form1::points(defenderPoints());
        const int draws = host.drawCount;
        attack(1);
        EXPECT_EQ(f.pose(attacker()), c.pose);
        EXPECT_EQ(f.pose(defender()), c.hitPose);
        EXPECT_EQ(attacker().Left(), attackerStart());
        EXPECT_EQ(f.distance(), c.after[i]);
        EXPECT_EQ(Form1::points(defenderPoints()), before - c.damage);
        EXPECT_EQ(attackerPoints().Caption(), "100");
        EXPECT_EQ(host.drawCount - draws, (byPlayer() ? 0 : 1) + 12);  // the computer's choice first
        EXPECT_TRUE(drawnInFront(attacker(), defender()));
        EXPECT_EQ(f.TEMPS.Interval(), c.pause);
        EXPECT_TRUE(tempsArmed());
    }
    EXPECT_EQ(defenderPoints().Caption(), tk::CStr(100 - 3 * c.damage));
    if (!byPlayer()) {
        EXPECT_EQ(f.FIGHT.Caption(), "COMBATTEZ !!!");  // the computer never touches the banner
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, HitTest, ::testing::ValuesIn(hitCases()), hitName);

// ---------------------------------------------------------------- steps

TEST_F(FightTest, PlayerSteps) {
    quietComputer();
    struct StepCase {
        int digit;
        double distance;
        bool starts;
        double p1After;
    };
    const StepCase steps[] = {
        {6, 1155, true, kStartP1 + 50}, {6, 101, true, kStartP1 + 50},  {6, 100, false, kStartP1},
        {6, -300, false, kStartP1},     {4, 1155, true, kStartP1 - 50}, {4, 100, true, kStartP1 - 50},
        {4, -300, true, kStartP1 - 50},
    };
    for (const StepCase& s : steps) {
        SCOPED_TRACE(testing::Message() << "key " << s.digit << " at " << s.distance);
        f.setPose(f.P1, 0);
        f.P1.setLeft(kStartP1);
        placeAt(s.distance);
        const double p2 = f.P2.Left();
        stopTemps();
        pressDigit(s.digit);
        EXPECT_EQ(f.pose(f.P1), s.starts ? 10 : 0);
        EXPECT_EQ(f.P1.Left(), s.p1After);
        EXPECT_EQ(f.P2.Left(), p2);
        EXPECT_EQ(f.pose(f.P2), 0);
        EXPECT_EQ(f.TEMPS.Interval(), s.starts ? 50 : 0);
        EXPECT_EQ(tempsArmed(), s.starts);
    }
    EXPECT_EQ(host.drawCount, 0);
}

TEST_F(FightTest, StepForwardFrom101LeavesDistance51) {
    quietComputer();
    placeAt(101);
    pressDigit(6);
    EXPECT_EQ(f.distance(), 51);
}

TEST_F(FightTest, SteppingBackHasNoLimit) {
    quietComputer();
    for (int i = 0; i < 30; ++i) {
        pressDigit(4);
        host.advance(50);
        ASSERT_EQ(f.pose(f.P1), 0) << i;
    }
    EXPECT_EQ(f.P1.Left(), kStartP1 - 1500);
    EXPECT_LT(f.P1.Left(), 0);
}

TEST_F(FightTest, TheGameOpensWithOnlyStepsChangingTheDistance) {
    quietComputer();
    for (int d : {1, 2, 3, 7, 8, 9}) {
        f.setPose(f.P1, 0);
        pressDigit(d);
        EXPECT_EQ(f.pose(f.P2), 0) << d;
        EXPECT_EQ(f.distance(), 1155) << d;
    }
    EXPECT_EQ(f.VP2.Caption(), "100");
}

// ---------------------------------------------------------------- keys

TEST_F(FightTest, OtherKeysStartNothingButClearTheBanner) {
    quietComputer();
    placeAt(150);  // every attack would hit
    for (int key : {int('5'), int('0'), int('a'), int(' '), int('+'), 13, 27}) {
        SCOPED_TRACE(key);
        f.FIGHT.setCaption("COMBATTEZ !!!");
        press(key);
        EXPECT_EQ(f.FIGHT.Caption(), "");
        EXPECT_EQ(f.pose(f.P1), 0);
        EXPECT_EQ(f.pose(f.P2), 0);
        EXPECT_EQ(f.distance(), 150);
        EXPECT_EQ(f.TEMPS.Interval(), 100);  // the start-up countdown runs on untouched
        EXPECT_TRUE(tempsArmed());
    }
    EXPECT_EQ(host.drawCount, 0);
}

TEST_F(FightTest, AMoveKeyDuringAMoveStartsNothing) {
    quietComputer();
    placeAt(1155);
    pressDigit(8);  // misses: 350 ms in pose 6
    host.advance(100);
    for (int d : {1, 2, 3, 4, 6, 7, 9}) {
        f.FIGHT.setCaption("x");
        pressDigit(d);
        EXPECT_EQ(f.FIGHT.Caption(), "") << d;
        EXPECT_EQ(f.pose(f.P1), 6) << d;
        EXPECT_EQ(f.P1.Left(), kStartP1) << d;
    }
    host.advance(249);
    EXPECT_EQ(f.pose(f.P1), 6);  // the countdown was not restarted
    host.advance(1);
    EXPECT_EQ(f.pose(f.P1), 0);
}

TEST_F(FightTest, EveryReceiverHandlesKeysAndOnlyTheFormReseeds) {
    quietComputer();
    pressDigit(6);  // the "?" button holds the focus
    EXPECT_EQ(f.P1.Left(), kStartP1 + 50);
    EXPECT_EQ(host.randomizeCount, 0);
    host.advance(50);

    f.Command1.setVisible(false);  // nothing else takes the focus: the form gets the keys
    pressDigit(6);
    EXPECT_EQ(f.P1.Left(), kStartP1 + 100);
    EXPECT_EQ(host.randomizeCount, 1);
    press('5');
    EXPECT_EQ(host.randomizeCount, 2);
}

TEST_F(FightTest, AKeyDownAloneStartsNothing) {
    // Keypad keys reach the game as their digits, by key presses.
    quietComputer();
    f.deliverKeyDown(tk::key::Numpad0 + 6, 0);
    EXPECT_EQ(f.P1.Left(), kStartP1);
    EXPECT_EQ(f.FIGHT.Caption(), "COMBATTEZ !!!");
    press('6');
    EXPECT_EQ(f.P1.Left(), kStartP1 + 50);
}

// ---------------------------------------------------------------- banner and knock-out

TEST_F(FightTest, AHitToExactlyZeroShowsVictoryAtOnce) {
    quietComputer();
    setPoints(f.VP2, "5");
    placeAt(219);
    scriptMarks(1);
    pressDigit(1);
    EXPECT_EQ(f.VP2.Caption(), "0");
    EXPECT_EQ(f.FIGHT.Caption(), "VICTOIRE !!!");
}

TEST_F(FightTest, AHitBelowZeroShowsTheResultAtTheEndOfTheMove) {
    quietComputer();
    setPoints(f.VP2, "3");
    placeAt(219);
    scriptMarks(1);
    pressDigit(1);
    EXPECT_EQ(f.VP2.Caption(), "-2");
    EXPECT_EQ(f.FIGHT.Caption(), "");
    EXPECT_FALSE(host.timerArmed(f.MORT));

    // the death animation's first event (1 ms) comes with the frame of the knock-out itself
    host.scriptDraws({0.49});
    scriptMarks(2);
    host.advance(200);
    EXPECT_EQ(f.VP2.Caption(), "0");
    EXPECT_EQ(f.VP1.Caption(), "100");
    EXPECT_EQ(f.pose(f.P2), 8);
    EXPECT_EQ(f.pose(f.P1), 7);
    EXPECT_EQ(f.FIGHT.Caption(), "VICTOIRE !!!");
    EXPECT_EQ(f.MORT.Interval(), 2);
    EXPECT_TRUE(host.timerArmed(f.MORT));
    EXPECT_EQ(f.TEMPS.Interval(), 0);
    EXPECT_FALSE(tempsArmed());
}

TEST_F(FightTest, TheComputerKnocksThePlayerOut) {
    stopTemps();
    setPoints(f.VP1, "4");
    f.P1.setLeft(kStartP2 - 150);
    scriptChoice(10);  // head-down double punch: 10 points
    scriptMarks(1);
    host.advance(100);
    EXPECT_EQ(f.VP1.Caption(), "-6");
    EXPECT_EQ(f.FIGHT.Caption(), "COMBATTEZ !!!");
    host.scriptDraws({0.49});  // the death animation's first event, with the knock-out's frame
    scriptMarks(2);
    host.advance(350);
    EXPECT_EQ(f.VP1.Caption(), "0");
    EXPECT_EQ(f.VP2.Caption(), "100");
    EXPECT_EQ(f.pose(f.P1), 8);
    EXPECT_EQ(f.pose(f.P2), 7);
    EXPECT_EQ(f.FIGHT.Caption(), "PERDU...");
    EXPECT_EQ(f.MORT.Interval(), 2);
}

TEST_F(FightTest, AfterTheFightKeysOnlyWriteTheResultAgain) {
    struct OverCase {
        const char* loserPoints;
        const char* winnerPoints;
        bool playerLost;
        const char* banner;
    };
    const OverCase cases[] = {{"0", "37", true, "PERDU..."}, {"0", "12", false, "VICTOIRE !!!"}};
    for (const OverCase& c : cases) {
        SCOPED_TRACE(c.banner);
        tk::Image& loser = c.playerLost ? f.P1 : f.P2;
        tk::Image& winner = c.playerLost ? f.P2 : f.P1;
        (c.playerLost ? f.VP1 : f.VP2).setCaption(c.loserPoints);
        (c.playerLost ? f.VP2 : f.VP1).setCaption(c.winnerPoints);
        f.setPose(loser, 9);
        f.setPose(winner, 7);
        placeAt(150);
        stopTemps();
        const int draws = host.drawCount;
        for (int key : {'1', '2', '3', '4', '5', '6', '7', '8', '9', 'z'}) {
            press(key);
            EXPECT_EQ(f.FIGHT.Caption(), c.banner) << key;
            tick();  // the computer's ticks start nothing either
        }
        EXPECT_EQ(f.pose(loser), 9);
        EXPECT_EQ(f.pose(winner), 7);
        EXPECT_EQ(f.distance(), 150);
        EXPECT_FALSE(tempsArmed());
        EXPECT_EQ(host.drawCount, draws);
        f.VP1.setCaption("100");
        f.VP2.setCaption("100");
    }
}

// ---------------------------------------------------------------- death animation

struct DeathCase {
    const char* name;
    bool playerLoses;
};

class DeathTest : public FightTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathTest, FifteenEventsSlideTheLoser750AndLayItDown) {
    const bool playerLoses = GetParam().playerLoses;
    tk::Image& loser = playerLoses ? f.P1 : f.P2;
    tk::Image& winner = playerLoses ? f.P2 : f.P1;
    const double away = playerLoses ? -50 : 50;
    // Knock-out at the next end of move.
    (playerLoses ? f.VP1 : f.VP2).setCaption("-3");
    quietComputer();
    host.advance(99);
    ASSERT_EQ(f.MORT.Interval(), 0);

    // The intervals the animation waits before each event. One shorter than a display frame
    // waits for the next frame; the first one comes with the knock-out's own frame, 1 ms on.
    const int intervals[] = {1, 2, 3, 4, 6, 9, 14, 21, 32, 48, 72, 108, 162, 243, 364};
    const double frame = host.displayFrameMs();
    double left = loser.Left();
    const double winnerLeft = winner.Left();
    for (int e = 0; e < 15; ++e) {
        SCOPED_TRACE(e + 1);
        if (e > 0) {
            ASSERT_EQ(f.MORT.Interval(), intervals[e]);
        }
        const int r = e % 3 == 0 ? 2 : 1;
        host.scriptDraws({r == 1 ? 0.49 : 0.5});
        scriptMarks(2);
        const int draws = host.drawCount;
        const double wait = e == 0 ? 1 : tk::ticksOncePerFrame(intervals[e], frame) ? frame : intervals[e];
        if (wait > 1) {
            host.advance(wait - 1);
            ASSERT_EQ(host.drawCount, draws);
        }
        host.advance(1);
        ASSERT_EQ(host.drawCount - draws, 1 + 24);
        if (e == 0) {
            ASSERT_EQ(f.MORT.Interval(), intervals[1]);
            f.ORDI.setEnabled(true);  // the computer's ticks go on, and start nothing
        }
        left += away;
        EXPECT_EQ(loser.Left(), left);
        EXPECT_EQ(winner.Left(), winnerLeft);
        EXPECT_EQ(f.pose(winner), 7);
        if (e < 14) {
            EXPECT_EQ(f.pose(loser), r == 1 ? 8 : 1);
        }
    }
    EXPECT_EQ(f.pose(loser), 9);
    EXPECT_EQ(f.MORT.Interval(), 0);
    EXPECT_FALSE(host.timerArmed(f.MORT));
    EXPECT_EQ(std::abs(loser.Left() - (playerLoses ? kStartP1 : kStartP2)), 750);
    host.advance(5000);
    EXPECT_EQ(host.drawsLeft(), 0u);
    EXPECT_EQ(f.pose(loser), 9);
    EXPECT_EQ(f.FIGHT.Caption(), playerLoses ? "PERDU..." : "VICTOIRE !!!");
}

TEST_P(DeathTest, TheLoserBleedsAtEachPlaceItSlidesTo) {
    const bool playerLoses = GetParam().playerLoses;
    tk::Image& loser = playerLoses ? f.P1 : f.P2;
    const double away = playerLoses ? -50 : 50;
    const double zone = playerLoses ? -100 + 100 : 400 + 100;  // the middle of the blood zone
    (playerLoses ? f.VP1 : f.VP2).setCaption("-3");
    quietComputer();
    host.advance(99);  // just before the knock-out and its first event
    f.Cls();
    const double start = loser.Left();
    host.scriptDraws(std::vector<double>(15 * (1 + 24), 0.5));
    host.advance(2001);
    ASSERT_EQ(f.pose(loser), 9);
    f.P1.setLeft(-5000);
    f.P2.setLeft(-5000);
    const double y = 735 + 375 + 75;
    for (int e = 1; e <= 15; ++e) EXPECT_EQ(f.Point(start + e * away + zone, y), kBlood) << e;
    EXPECT_NE(f.Point(start + zone, y), kBlood);  // it slides before it bleeds
}

void PrintTo(const DeathCase& c, std::ostream* os) {
    *os << (c.playerLoses ? "the player loses" : "the computer loses");
}

std::string deathName(const ::testing::TestParamInfo<DeathCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Losers, DeathTest,
                         ::testing::Values(DeathCase{"Player", true}, DeathCase{"Computer", false}),
                         deathName);

TEST_F(FightTest, DeathAnimationRoundsTheIntervalHalvesToEven) {
    // 243 * 1.5 = 364.5 goes to 364, 3 * 1.5 = 4.5 to 4.
    quietComputer();
    stopTemps();
    f.VP2.setCaption("0");
    f.setPose(f.P2, 8);
    for (auto [from, to] : {std::pair{3, 4}, std::pair{243, 364}, std::pair{364, 546}}) {
        f.MORT.setInterval(from);
        host.scriptDraws({0.0});
        scriptMarks(2);
        host.advance(from);
        EXPECT_EQ(f.MORT.Interval(), to > 500 ? 0 : to) << from;
    }
}

// ---------------------------------------------------------------- blood marks

TEST_F(FightTest, BloodMarksFallByTheNamedFighterOnly) {
    quietComputer();
    struct MarkCase {
        int side;
        double x0, y0;  // the mark made with draws of 0
    };
    const MarkCase cases[] = {{1, kStartP1 - 100, 735 + 375}, {2, kStartP2 + 400, 735 + 375}};
    const double draws[] = {0.0, 0.5, 0.9};
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.side);
        f.Cls();
        f.P1.setLeft(kStartP1);
        f.P2.setLeft(kStartP2);
        for (double d : draws) host.scriptDraws({d, d, d, d});
        const int before = host.drawCount;
        f.SANG(c.side);
        EXPECT_EQ(host.drawCount - before, 12);
        f.P1.setLeft(-5000);  // out of the way: the marks lie under the fighters
        f.P2.setLeft(-5000);
        for (double d : draws) {
            const double x = c.x0 + 200 * d, y = c.y0 + 150 * d;
            EXPECT_EQ(f.Point(x, y), kBlood) << d;
            EXPECT_EQ(f.Point(x + 10, y + 5), kBlood) << d;
            EXPECT_NE(f.Point(x + 30, y), kBlood) << d;
            EXPECT_NE(f.Point(x, y + 30), kBlood) << d;
            // nothing by the other fighter
            const double ox = (c.side == 1 ? kStartP2 + 400 : kStartP1 - 100) + 200 * d;
            EXPECT_NE(f.Point(ox, y), kBlood) << d;
        }
    }
}

TEST_F(FightTest, BloodMarksStayWhenTheFightersMove) {
    quietComputer();
    scriptMarks(1, 0.0);
    f.SANG(2);
    f.P2.setLeft(-5000);
    EXPECT_EQ(f.Point(kStartP2 + 400, 1110), kBlood);
    f.Refresh();
    f.P2.setLeft(kStartP2);
    f.P2.setLeft(-5000);
    EXPECT_EQ(f.Point(kStartP2 + 400, 1110), kBlood);
}

// ---------------------------------------------------------------- the computer's choice

enum class Outcome { Back, Forward, Nothing, Attack };

struct TickResult {
    Outcome outcome;
    int pose;  // P2's
    int draws;
};

class ComputerTest : public FightTest {
protected:
    ComputerTest() {
        host.scriptDraws({drawFor8(12)});
        host.advance(100);  // the start-up countdown ends; from here each tick is driven by hand
    }
    // One tick at distance `d` with the computer at rest, the player in a step so that no
    // attack hits.
    TickResult tickAt(double d, std::initializer_list<double> draws) {
        f.setPose(f.P2, 0);
        f.setPose(f.P1, 10);
        f.P1.setLeft(kStartP1);
        placeAt(d);
        stopTemps();
        host.scriptDraws(draws);
        const int before = host.drawCount;
        const double p2 = f.P2.Left();
        tick();
        TickResult r{Outcome::Nothing, f.pose(f.P2), host.drawCount - before};
        const bool started = tempsArmed();
        if (f.P2.Left() == p2 + 50) r.outcome = Outcome::Back;
        else if (f.P2.Left() == p2 - 50) r.outcome = Outcome::Forward;
        else if (r.pose != 0) r.outcome = Outcome::Attack;
        EXPECT_EQ(started, r.outcome != Outcome::Nothing);
        EXPECT_EQ(f.pose(f.P1), 10);
        EXPECT_EQ(f.P1.Left(), kStartP1);
        if (r.outcome == Outcome::Back || r.outcome == Outcome::Forward) {
            EXPECT_EQ(f.TEMPS.Interval(), 50);
            EXPECT_EQ(r.pose, 10);
        }
        return r;
    }
};

TEST_F(ComputerTest, TwentyChoicesWithinReachZone) {
    const int posesByChoice[] = {0, 0, 0, 0, 0, 0, 5, 11, 2, 3, 6, 4};  // choices 6..11
    for (double d : {101.0, 300.0, 449.0}) {
        int back = 0, forward = 0, nothing = 0, attacks = 0;
        for (int choice = 1; choice <= 20; ++choice) {
            SCOPED_TRACE(testing::Message() << "distance " << d << " choice " << choice);
            const TickResult r = tickAt(d, {drawFor20(choice)});
            EXPECT_EQ(r.draws, 1);
            switch (r.outcome) {
                case Outcome::Back:
                    ++back;
                    EXPECT_LT(choice, 5);
                    break;
                case Outcome::Forward:
                    ++forward;
                    EXPECT_GT(choice, 15);
                    break;
                case Outcome::Nothing: ++nothing; break;
                case Outcome::Attack:
                    ++attacks;
                    ASSERT_GE(choice, 6);
                    ASSERT_LE(choice, 11);
                    EXPECT_EQ(r.pose, posesByChoice[choice]);
                    break;
            }
        }
        EXPECT_EQ(back, 4) << d;
        EXPECT_EQ(attacks, 6) << d;
        EXPECT_EQ(forward, 5) << d;
        EXPECT_EQ(nothing, 5) << d;
    }
}

TEST_F(ComputerTest, NoStepForwardAtCloseQuarters) {
    for (double d : {100.0, 0.0, -200.0}) {
        int back = 0, nothing = 0, attacks = 0;
        for (int choice = 1; choice <= 20; ++choice) {
            const TickResult r = tickAt(d, {drawFor20(choice)});
            back += r.outcome == Outcome::Back;
            nothing += r.outcome == Outcome::Nothing;
            attacks += r.outcome == Outcome::Attack;
            EXPECT_NE(r.outcome, Outcome::Forward) << d << " " << choice;
        }
        EXPECT_EQ(back, 4) << d;
        EXPECT_EQ(attacks, 6) << d;
        EXPECT_EQ(nothing, 10) << d;
    }
}

TEST_F(ComputerTest, EightChoicesFromFarAway) {
    for (double d : {451.0, 1155.0, 5000.0}) {
        int forward = 0, nothing = 0;
        for (int choice = 12; choice <= 19; ++choice) {
            const TickResult r = tickAt(d, {drawFor8(choice)});
            EXPECT_EQ(r.draws, 1);
            EXPECT_TRUE(r.outcome == Outcome::Forward || r.outcome == Outcome::Nothing) << d << " " << choice;
            forward += r.outcome == Outcome::Forward;
            nothing += r.outcome == Outcome::Nothing;
            EXPECT_EQ(r.outcome == Outcome::Forward, choice > 15) << d << " " << choice;
        }
        EXPECT_EQ(forward, 4) << d;
        EXPECT_EQ(nothing, 4) << d;
    }
}

TEST_F(ComputerTest, DrawBoundaries) {
    struct BoundaryCase {
        double distance;
        double draw;
        Outcome outcome;
        int pose;
    };
    const BoundaryCase cases[] = {
        {300, 0.0, Outcome::Back, 10},     {300, 0.2 - 1e-9, Outcome::Back, 10},
        {300, 0.2, Outcome::Nothing, 0},   {300, 0.25 - 1e-9, Outcome::Nothing, 0},
        {300, 0.25, Outcome::Attack, 5},   {300, 0.3 - 1e-9, Outcome::Attack, 5},
        {300, 0.3, Outcome::Attack, 11},   {300, 0.55 - 1e-9, Outcome::Attack, 4},
        {300, 0.55, Outcome::Nothing, 0},  {300, 0.75 - 1e-9, Outcome::Nothing, 0},
        {300, 0.75, Outcome::Forward, 10}, {300, 0.999999, Outcome::Forward, 10},
        {100, 0.75, Outcome::Nothing, 0},  {101, 0.75, Outcome::Forward, 10},
        {451, 0.0, Outcome::Nothing, 0},   {451, 0.5 - 1e-9, Outcome::Nothing, 0},
        {451, 0.5, Outcome::Forward, 10},  {451, 0.999999, Outcome::Forward, 10},
        {449, 0.0, Outcome::Back, 10},     {449, 0.999999, Outcome::Forward, 10},
    };
    for (const BoundaryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << " draw " << c.draw);
        const TickResult r = tickAt(c.distance, {c.draw});
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.pose, c.pose);
        EXPECT_EQ(r.draws, 1);
    }
}

TEST_F(ComputerTest, AtExactly450ItAlwaysStepsBackWithoutADraw) {
    for (int i = 0; i < 5; ++i) {
        const TickResult r = tickAt(450, {});
        EXPECT_EQ(r.outcome, Outcome::Back);
        EXPECT_EQ(r.draws, 0);
    }
}

TEST_F(ComputerTest, ATickDuringItsOwnMoveDrawsNothing) {
    for (int pose : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
        f.setPose(f.P2, pose);
        placeAt(300);
        stopTemps();
        const int before = host.drawCount;
        tick();
        EXPECT_EQ(host.drawCount, before) << pose;
        EXPECT_EQ(f.pose(f.P2), pose) << pose;
        EXPECT_EQ(f.distance(), 300) << pose;
        EXPECT_FALSE(tempsArmed()) << pose;
    }
}

TEST_F(ComputerTest, FromTheStartItOnlyStepsForwardOrWaits) {
    // From 1155 on, until the distance falls below 450.
    int ticks = 0;
    while (f.distance() >= 450) {
        ASSERT_LT(++ticks, 100);
        f.setPose(f.P2, 0);
        const bool forward = ticks % 2 == 1;
        host.scriptDraws({drawFor8(forward ? 16 : 13)});
        tick();
        EXPECT_EQ(f.pose(f.P2), forward ? 10 : 0) << ticks;
    }
    EXPECT_EQ(f.distance(), 405);  // 1155 - 15 steps of 50
    EXPECT_EQ(ticks, 29);
    EXPECT_EQ(f.P1.Left(), kStartP1);
    EXPECT_EQ(f.pose(f.P1), 0);
}

// ---------------------------------------------------------------- help

TEST_F(FightTest, HelpShowsTwoBoxesUnderTheProgramsTitle) {
    host.answerMsgBox(tk::msg::Ok);
    host.answerMsgBox(tk::msg::Ok);
    f.deliverClick(f.Command1);
    ASSERT_EQ(host.dialogs.size(), 2u);
    EXPECT_EQ(host.dialogs[0].prompt,
              "BASTORNADE : <le défoulloir suprême>\r\rTouches :1,2,3,4,6,7,8,9 du clavier numérique");
    const std::string& credits = host.dialogs[1].prompt;
    const auto cr = credits.find('\r');
    ASSERT_NE(cr, std::string::npos);
    EXPECT_GT(cr, 0u);
    EXPECT_LT(cr + 1, credits.size());
    EXPECT_EQ(credits.find('\r', cr + 1), std::string::npos);
    EXPECT_EQ(credits.find('\n'), std::string::npos);
    for (const tktest::Dialog& d : host.dialogs) {
        EXPECT_EQ(d.kind, "msgbox");
        EXPECT_EQ(d.style, tk::msg::OkOnly);
        EXPECT_EQ(d.title, "BASTORNADE");
    }
}

TEST_F(FightTest, HelpChangesNothingInTheFight) {
    quietComputer();
    placeAt(1155);
    pressDigit(7);  // a missed high kick, 300 ms
    for (int i = 0; i < 2; ++i) {
        host.answerMsgBox(tk::msg::Ok);
        host.answerMsgBox(tk::msg::Ok);
        f.deliverClick(f.Command1);
    }
    EXPECT_EQ(f.pose(f.P1), 3);
    EXPECT_EQ(f.TEMPS.Interval(), 300);
    EXPECT_TRUE(tempsArmed());
    EXPECT_EQ(f.ORDI.Interval(), 100);
    EXPECT_EQ(host.drawCount, 0);
    host.advance(300);
    EXPECT_EQ(f.pose(f.P1), 0);
}

TEST_F(FightTest, HelpDuringTheDeathAnimationAndAfterChangesNothing) {
    quietComputer();
    f.VP2.setCaption("-1");
    host.setStrictDraws(false);
    host.advance(100);  // knock-out, and the death animation's first event with its frame
    ASSERT_EQ(f.MORT.Interval(), 2);
    host.advance(30);  // a few events into the animation
    const int interval = f.MORT.Interval();
    const double left = f.P2.Left();
    const int pose = f.pose(f.P2);
    ASSERT_GT(interval, 1);
    host.answerMsgBox(tk::msg::Ok);
    host.answerMsgBox(tk::msg::Ok);
    f.deliverClick(f.Command1);
    EXPECT_EQ(f.MORT.Interval(), interval);
    EXPECT_TRUE(host.timerArmed(f.MORT));
    EXPECT_EQ(f.P2.Left(), left);
    EXPECT_EQ(f.pose(f.P2), pose);
    host.advance(2000);
    ASSERT_EQ(f.pose(f.P2), 9);
    host.answerMsgBox(tk::msg::Ok);
    host.answerMsgBox(tk::msg::Ok);
    f.deliverClick(f.Command1);
    EXPECT_EQ(host.dialogs.size(), 4u);
    EXPECT_EQ(f.pose(f.P2), 9);
    EXPECT_EQ(f.pose(f.P1), 7);
    EXPECT_EQ(f.FIGHT.Caption(), "VICTOIRE !!!");
    EXPECT_EQ(f.VP2.Caption(), "0");
    EXPECT_FALSE(host.timerArmed(f.MORT));
    EXPECT_FALSE(tempsArmed());
}

// ---------------------------------------------------------------- the end of every move

TEST_F(FightTest, KeysMashedDuringTheComputersAttackDoNotFreezeTheFight) {
    stopTemps();
    f.P1.setLeft(kStartP2 - 200);
    scriptChoice(6);  // side kick, 200 ms, hits at 200
    scriptMarks(1);
    host.advance(100);
    ASSERT_EQ(f.pose(f.P1), 8);
    ASSERT_EQ(f.pose(f.P2), 5);
    // The player mashes keys: a move key while hit, and keys that are no move at all.
    for (int key : {'5', '1', 'q', '0', '8', '5'}) {
        press(key);
        host.advance(20);
    }
    EXPECT_EQ(f.pose(f.P1), 8);
    host.advance(79);  // the computer's next tick finds it still in its move: no draw
    EXPECT_EQ(f.pose(f.P2), 5);
    scriptChoice(5);  // the tick right after the end of the move waits
    host.advance(1);
    EXPECT_EQ(f.pose(f.P1), 0);
    EXPECT_EQ(f.pose(f.P2), 0);
    EXPECT_FALSE(tempsArmed());
    EXPECT_EQ(host.drawsLeft(), 0u);
}

TEST_F(FightTest, ComputerTicksThatStartNothingDoNotFreezeThePlayersMove) {
    host.scriptDraws({drawFor8(13)});  // first tick, at start-up: waits
    host.advance(100);
    pressDigit(7);                                   // a missed high kick, 300 ms
    host.scriptDraws({drawFor8(12), drawFor8(14)});  // the computer waits twice meanwhile
    host.advance(200);
    EXPECT_EQ(f.pose(f.P1), 3);
    EXPECT_EQ(host.drawsLeft(), 0u);
    host.scriptDraws({drawFor8(15)});  // the tick right after the end of the move
    host.advance(100);
    EXPECT_EQ(f.pose(f.P1), 0);
    EXPECT_EQ(host.drawsLeft(), 0u);
    EXPECT_FALSE(tempsArmed());
}

// Random play on both sides until the knock-out and the end of the death animation: whenever
// a fighter is in a move, the countdown that ends it runs, and the fight ends with one fighter
// down.
void playAWholeFight(tktest::HeadlessHost& host, Form1& f, unsigned seed) {
    host.setStrictDraws(false);
    const char keys[] = "1234567896666699998888777333222111xx55";
    for (int step = 0; step < 20000 && !host.timerArmed(f.MORT) && f.MORT.Interval() == 0; ++step) {
        seed = seed * 1103515245u + 12345u;
        if ((seed >> 16) % 3 == 0) f.deliverKeyPress(keys[(seed >> 8) % (sizeof keys - 1)]);
        if ((seed >> 20) % 7 == 0 && f.distance() > 300) f.deliverKeyPress('6');
        host.advance(10);
        const bool bothAtRest = f.pose(f.P1) == 0 && f.pose(f.P2) == 0;
        ASSERT_TRUE(bothAtRest || host.timerArmed(f.TEMPS) || f.MORT.Interval() > 0) << "step " << step;
    }
    ASSERT_GT(f.MORT.Interval(), 0) << "no knock-out in 200 s of play";
    host.advance(2000);
    const bool playerLost = f.VP1.Caption() == "0";
    EXPECT_EQ(f.pose(playerLost ? f.P1 : f.P2), 9);
    EXPECT_EQ(f.pose(playerLost ? f.P2 : f.P1), 7);
    EXPECT_EQ(f.FIGHT.Caption(), playerLost ? "PERDU..." : "VICTOIRE !!!");
    EXPECT_TRUE(f.over());
    EXPECT_TRUE(f.ENCORE.Visible());
}

TEST_F(FightTest, AWholeFightAlwaysReturnsFightersToRest) { playAWholeFight(host, f, 7); }

// ---------------------------------------------------------------- the next fight

// Both ways a fight ends; Return once the loser lies down starts the next fight.
class NextFightTest : public FightTest, public ::testing::WithParamInterface<DeathCase> {
protected:
    // The loser goes below zero, is knocked out at the first end of move and slides away to
    // lie down; the computer's ticks meanwhile draw whatever comes.
    void endTheFight() {
        host.setStrictDraws(false);
        (GetParam().playerLoses ? f.VP1 : f.VP2).setCaption("-3");
        host.advance(100);
        ASSERT_GT(f.MORT.Interval(), 0);
    }
    const char* result() const { return GetParam().playerLoses ? "PERDU..." : "VICTOIRE !!!"; }
    int countRed() {
        const QImage& r = f.raster();
        int n = 0;
        for (int y = 0; y < r.height(); ++y) {
            for (int x = 0; x < r.width(); ++x) n += r.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
        }
        return n;
    }
};

TEST_P(NextFightTest, ReturnOnlyOnceTheLoserLiesDown) {
    endTheFight();
    // During the death animation Return is a key like the others: the result is written again.
    press(tk::key::Return);
    EXPECT_EQ(f.FIGHT.Caption(), result());
    EXPECT_FALSE(f.ENCORE.Visible());
    EXPECT_EQ((GetParam().playerLoses ? f.VP1 : f.VP2).Caption(), "0");
    host.advance(2000);
    EXPECT_TRUE(f.over());
    EXPECT_TRUE(f.ENCORE.Visible());
    EXPECT_EQ(f.ENCORE.Caption(), "Appuyez sur Entrée pour un nouveau combat");
    // Other keys only write the result again.
    for (int key : {int{'5'}, int{'6'}, int{' '}, int{'n'}, tk::key::Escape}) {
        press(key);
        EXPECT_EQ(f.FIGHT.Caption(), result()) << key;
        EXPECT_TRUE(f.over()) << key;
    }
}

TEST_P(NextFightTest, TheNewFightIsTheFirstOneAgain) {
    tktest::HeadlessHost freshHost;
    tk::Runtime freshRt(freshHost, "BASTORNADE");
    Form1 fresh(freshRt);
    freshRt.dispatch([&] { fresh.Show(); });

    endTheFight();
    host.advance(2000);
    ASSERT_TRUE(f.over());
    ASSERT_GT(countRed(), 0) << "the loser bled";
    f.deliverKeyPress(tk::key::Return);  // the form's own receiver, as well as the button's

    EXPECT_FALSE(f.over());
    for (const tk::Label* l : {&f.VP1, &f.VP2}) EXPECT_EQ(l->Caption(), "100");
    EXPECT_EQ(f.pose(f.P1), 0);
    EXPECT_EQ(f.pose(f.P2), 0);
    EXPECT_EQ(f.P1.Left(), kStartP1);
    EXPECT_EQ(f.P2.Left(), kStartP2);
    EXPECT_EQ(f.FIGHT.Caption(), "COMBATTEZ !!!");
    EXPECT_FALSE(f.ENCORE.Visible());
    // what the player sees is the first screen again, blood gone
    EXPECT_EQ(countRed(), 0);
    EXPECT_TRUE(f.raster() == fresh.raster());
    // the timers as at the start
    EXPECT_EQ(f.TEMPS.Interval(), 100);
    EXPECT_TRUE(tempsArmed());
    EXPECT_EQ(f.MORT.Interval(), 0);
    EXPECT_FALSE(host.timerArmed(f.MORT));
    EXPECT_TRUE(host.timerArmed(f.ORDI));

    // The fight goes on as the first did: the first end of move changes nothing, the
    // computer's first tick comes a tick after the new start and steps forward from afar.
    host.setStrictDraws(true);
    host.scriptDraws({drawFor8(16)});
    host.advance(99);
    EXPECT_EQ(host.drawsLeft(), 1u);
    host.advance(1);
    EXPECT_EQ(host.drawsLeft(), 0u);
    EXPECT_EQ(f.P2.Left(), kStartP2 - 50);
    EXPECT_EQ(f.pose(f.P2), 10);
    host.advance(50);
    EXPECT_EQ(f.pose(f.P2), 0);
    EXPECT_FALSE(tempsArmed());
    host.scriptDraws({drawFor8(12)});
    pressDigit(4);
    EXPECT_EQ(f.P1.Left(), kStartP1 - 50);
    EXPECT_EQ(f.FIGHT.Caption(), "");
}

INSTANTIATE_TEST_SUITE_P(Losers, NextFightTest,
                         ::testing::Values(DeathCase{"Player", true}, DeathCase{"Computer", false}),
                         deathName);

TEST_F(FightTest, TwoWholeFightsInARow) {
    playAWholeFight(host, f, 7);
    press(tk::key::Return);
    ASSERT_FALSE(f.over());
    playAWholeFight(host, f, 11);
}

// The line that tells the key for the next fight shows whole, on one line inside the window.
TEST_F(FightTest, TheNextFightLineFitsTheWindow) {
    const QFontMetrics metrics(tk::toQFont(f.ENCORE.font()));
    const QRect place = f.ENCORE.pixelRect();
    EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(f.ENCORE.Caption())), place.width());
    EXPECT_LE(metrics.height(), place.height());
    EXPECT_GE(f.ENCORE.font().size, 8);
    EXPECT_LE(place.bottom(), f.Height() / 15);
    // between the banner's result and the fighters' heads
    const QFontMetrics banner(tk::toQFont(f.FIGHT.font()));
    for (const char* result : {"VICTOIRE !!!", "PERDU..."}) {
        const int inkBottom =
            f.FIGHT.pixelRect().top() + banner.ascent() + banner.tightBoundingRect(result).bottom();
        EXPECT_LE(inkBottom, place.top()) << result;
    }
    EXPECT_LE(place.bottom(), f.P1.pixelRect().top());
}

}  // namespace
