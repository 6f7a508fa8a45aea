// SPDX-License-Identifier: GPL-3.0-or-later
// The ball: one step of the game, the probes, the rebounds and the bricks it strikes.
#include <algorithm>
#include <cmath>

#include "breaker/levelfile/levelfile.h"
#include "breaker/shell/game.h"
#include "form1.h"
#include "toolkit/numbers.h"
#include "toolkit/runtime.h"

namespace breaker {

namespace {
constexpr int kStallSteps = 5000;  // steps without progress before unbreakable bricks give way

// Something the ball rebounds from: any colour but the background and the shot.
bool solid(tk::Colour c) { return c > 0 && c != kShot; }
}  // namespace

// ---------------------------------------------------------------- the step

void Form1::step(double x) {
    lastStepX_ = x;
    restStepDue_ = false;
    if (prr) tir();
    if (t == 0) {
        bal.setVisible(true);
        restBallOnRacket();  // from the racket's place before this step: the ball trails it
    }
    moveRacket(x);
    if (t == 0) return;
    roott();
    points();
    if (a3 == -1) {
        collra();
    } else if (a3 == kDeadlyBar) {
        dead();
        return;
    } else {
        cond();
        lm = false;
        if (blow) {
            if (account() || by >= 0 || bon != Offer::None) return;
            bonus();
        }
    }
    ++bl;
    stallRule();
}

void Form1::restBallOnRacket() { bal.Move(restingLeft(), r1.Top() - bal.Height()); }

double Form1::restingLeft() const { return r1.Left() + r1.Width() / 2 - bal.Width() / 2; }

bool Form1::ballOnRacket() const {
    return bal.Visible() && bal.Left() == restingLeft() && bal.Top() == r1.Top() - bal.Height();
}

// The pointer holds the racket's left end; the racket never covers a wall.
void Form1::moveRacket(double x) {
    const Travel span = travel();
    r1.setLeft(std::clamp(x, span.lo, span.hi));
}

// A destroyed brick: the counter, then the next level when this one is cleared (true: the
// step ends there).
bool Form1::account() {
    bl = 0;
    blow = false;
    showCounter();
    if (toBreak() != de) return false;
    if (nextLevelExists()) level();
    else finito();
    return true;
}

void Form1::stallRule() {
    if (bl < kStallSteps) return;
    for (tk::Shape& brick : h) {
        if (brick.FillColor() != kUnbreakable) continue;
        brick.setFillColor(kMadeBreakable);
        nb = 0;
        bl = 0;
    }
    showCounter();
}

void Form1::launch() {
    t = 1;
    xx = static_cast<float>(bal.Left());
    yy = static_cast<float>(bal.Top());
    const int r = static_cast<int>(tk::Int(6 * runtime().Rnd()));
    ax = r >= 3 ? 1 : -1;
    ay = -15;
    xx += static_cast<float>(ax);
    yy += static_cast<float>(ay);
    clock_.start(runtime().host().monotonicMs(), forr());
    pacer.setEnabled(true);
    confine(true);
}

void Form1::toggleMarker() { aaa.setLeft(nextMarkerLeft(aaa.Left())); }

void Form1::roott() {
    if (++o < 4) return;
    toggleMarker();
    o = 0;
}

void Form1::points() {
    xx += static_cast<float>(ax);
    yy += static_cast<float>(ay);
    bal.Move(xx, yy);
    const double L = bal.Left(), T = bal.Top(), Wb = bal.Width(), Hb = bal.Height();
    a1 = Point(L + Wb / 2, T - kProbeOffset);
    a2 = Point(L + Wb, T + Hb / 2);
    a3 = Point(L + Wb / 2, T + Hb);
    a4 = Point(L - kProbeOffset, T + Hb / 2);
    --by;
    if (by == 0) resetra();
    if (by == -3200000) by = -1;
}

// ---------------------------------------------------------------- bricks, walls, ceiling

void Form1::cond() {
    if (a2 > 0 && a4 > 0 && a2 != kShot && a4 != kShot) {  // wedged between two things
        ay = -ay;
        coll3();
        coll2();
        return;
    }
    if (ay < 0 && solid(a1)) {
        ay = -ay;
        coll1();
    }
    if (ay > 0 && solid(a3)) {
        ay = -ay;
        coll2();
    }
    if (ax > 0 && solid(a2)) {
        ax = -ax;
        coll3();
    }
    if (ax < 0 && solid(a4)) {
        ax = -ax;
        coll4();
    }
    if (a1 == -1 && bal.Top() < 100) {  // out through the top: the ceiling
        ay = -ay;
        sound(Sound::Ceiling);
    }
}

// The brick look-ups shift each probe point one pixel right and down, so that with the
// one-pixel seams between bricks they name the brick whose colour the probe saw.
void Form1::coll1() {
    const double L = bal.Left(), T = bal.Top(), Wb = bal.Width();
    strike(true, tk::Int((L + Wb / 2 - kGridLeft + kLookUpShift) / h[0].Width()),
           tk::Int((T - kProbeOffset + kLookUpShift) / h[0].Height()), Sound::UnbreakableAbove,
           Sound::BrickAbove);
}

void Form1::coll2() {
    const double L = bal.Left(), T = bal.Top(), Wb = bal.Width(), Hb = bal.Height();
    strike(true, tk::Int((L + Wb / 2 - kGridLeft + kLookUpShift) / h[0].Width()),
           tk::Int((T + Hb + kLookUpShift) / h[0].Height()), Sound::UnbreakableBelow, Sound::BrickBelow);
}

void Form1::coll3() {
    const double L = bal.Left(), T = bal.Top(), Wb = bal.Width(), Hb = bal.Height();
    const double column = tk::Int((L + Wb - kGridLeft + kLookUpShift) / h[0].Width());
    const double row = tk::Int((T + Hb / 2 + kLookUpShift) / h[0].Height());
    strike(column <= levelfile::kColumns - 1, column, row, Sound::UnbreakableRight, Sound::BrickRight);
}

void Form1::coll4() {
    const double L = bal.Left(), T = bal.Top(), Hb = bal.Height();
    const double column = tk::Int((L - kProbeOffset - kGridLeft + kLookUpShift) / h[0].Width());
    const double row = tk::Int((T + Hb / 2 + kLookUpShift) / h[0].Height());
    strike(column >= 0, column, row, Sound::UnbreakableLeft, Sound::BrickLeft);
}

// Strikes the brick at a grid cell (none outside the grid, or when the side look-ups found
// their column beyond the wall), then ends like every look-up.
void Form1::strike(bool inWall, double column, double row, Sound unbreakableSound, Sound destroyedSound) {
    tk::Shape* brick = inWall ? brickAt(column, row) : nullptr;
    if (brick) hitBrick(*brick, unbreakableSound, destroyedSound);
    fine();
}

tk::Shape* Form1::brickAt(double column, double row) {
    const double index = column + levelfile::kColumns * row;
    return index >= 0 && index < levelfile::kCells ? &h[static_cast<int>(index)] : nullptr;
}

void Form1::hitBrick(tk::Shape& brick, Sound unbreakableSound, Sound destroyedSound) {
    if (brick.FillColor() == kUnbreakable) {
        lm = true;
        sound(unbreakableSound);
    } else if (brick.Visible()) {
        brick.setVisible(false);
        blow = true;
        sound(destroyedSound);
        ++de;
    }
}

void Form1::fine() {
    toggleMarker();
    o = 0;
    if (blow || lm) return;
    if (a4 == -1 || a2 == -1) sound(Sound::BesideAWindow);
}

// ---------------------------------------------------------------- the racket

// Rebound zones along the racket, from its left end, in twips for the normal racket; the
// large and small rackets scale them by di. A ball on a shared bound takes the left zone.
void Form1::collra() {
    struct Zone {
        double upTo;
        int ax;  // 0: one way or the other at random
    };
    static const Zone zones[] = {{61, -15}, {121, -13}, {181, -11}, {241, -9}, {301, -7}, {361, -5},
                                 {421, -3}, {481, -1},  {601, 0},   {661, 1},  {721, 3},  {781, 5},
                                 {841, 7},  {901, 9},   {961, 11},  {1021, 13}};
    if (ay < 0) return;
    bl = 0;
    sound(Sound::Racket);
    const double d = bal.Left() + bal.Width() / 2 - r1.Left();
    ay = -15;
    ax = 15;  // beyond the last zone: the flattest angle to the right
    for (const Zone& z : zones) {
        if (d <= z.upTo * di) {
            ax = z.ax;
            break;
        }
    }
    if (ax == 0) ax = tk::Int(6 * runtime().Rnd()) >= 3 ? 1 : -1;
    if (ax == -15 || ax == 15) ay = -13;
}

}  // namespace breaker
