// SPDX-License-Identifier: GPL-3.0-or-later
// Bonus offers, the gun and its shots, and a life lost.
#include <algorithm>

#include "breaker/common/art.h"
#include "breaker/shell/game.h"
#include "form1.h"
#include "toolkit/numbers.h"
#include "toolkit/runtime.h"

namespace breaker {

namespace {
constexpr int kOfferSteps = 600;  // steps an offer stands
constexpr int kBonusesPerLife = 10;
constexpr double kShotLength = 150;
constexpr double kShotStride = 40;  // the shot's climb per step
constexpr double kShotLook = 205;   // how far above its lower end the shot looks
}  // namespace

// After a destroyed brick: one chance in a hundred of each offer (a draw of 101 to 200 offers
// the first, 201 to 300 the second, and so on).
void Form1::bonus() {
    const int r = static_cast<int>(tk::Int(10000 * runtime().Rnd()));
    if (r <= 100 || r > 100 * (kOfferCount + 1)) return;
    const OfferKind& kind = kOffers[static_cast<std::size_t>((r - 1) / 100 - 1)];
    by = kOfferSteps;
    r1.setPicture(stored(kind.pictures[static_cast<std::size_t>(gros)]));
    bon = kind.offer;
}

void Form1::resetra() {
    r1.setPicture(stored(store::kRacket[gros]));
    bon = Offer::None;
}

// Takes the offer (or, when it has just lapsed, only counts towards the extra life).
void Form1::butt2() {
    by = -1;
    if (++plu == kBonusesPerLife) {
        plu = 0;
        ++vie;
        sound(Sound::ExtraLife);
        showLives();
    }
    take(bon);
}

// What each offer does when it is taken.
void Form1::take(Offer offer) {
    switch (offer) {
        case Offer::None: break;  // the offer has just lapsed
        case Offer::Tiny: changeBall(store::kTinyBall); break;
        case Offer::Big: changeBall(store::kBigBall); break;
        case Offer::Large: changeRacket(1, 1.25); break;
        case Offer::Small: changeRacket(2, 29.0 / 36.0); break;
        case Offer::Medium: backToMedium(); break;
        case Offer::Fast: changeSpeed(-kSpeedBonusStep); break;
        case Offer::Slow: changeSpeed(kSpeedBonusStep); break;
        case Offer::Death: dead(); break;
        case Offer::Fire:
            gig = true;
            resetra();
            break;
    }
}

void Form1::changeBall(int picture) {
    resetra();
    bal.setPicture(stored(picture));
    ballCheck();
}

// The large or small racket, with its rebound zones scaled to it (not quite, for the small one).
void Form1::changeRacket(int size, double zones) {
    gros = size;
    di = zones;
    r1.setPicture(stored(store::kRacket[gros]));
    bon = Offer::None;
}

// Normal racket, normal ball and the speed screen's speed: every bonus but the gun undone.
void Form1::backToMedium() {
    normalPictures();
    bon = Offer::None, gros = 0, di = 1;
    dd = game_.form2.dd1;
    ballCheck();
}

// Faster (negative change) or slower, never below 0 nor above 50000.
void Form1::changeSpeed(std::int32_t change) {
    const std::int32_t wanted = dd + change;
    dd = std::clamp<std::int32_t>(wanted, 0, kSlowestSpeed);
    resetra();
}

// A new ball keeps its left and top: past the right wall it turns back, below the form it is lost.
void Form1::ballCheck() {
    if (bal.Left() + bal.Width() / 2 >= b[1].Left()) ax = -ax;
    else if (bal.Top() + bal.Height() >= Height()) dead();
}

// ---------------------------------------------------------------- the gun

// Shots leave by turns from the racket's left and right ends.
void Form1::butt1() {
    prr = true;
    grr = static_cast<float>(r1.Top());
    if (lleft == -1) {
        grr2 = static_cast<float>(r1.Left() + 15);
        lleft = 0;
    } else {
        grr2 = static_cast<float>(r1.Left() + r1.Width() - 30);
        lleft = -1;
    }
}

void Form1::drawShot(tk::Colour colour) { Line(grr2, grr, grr2, grr - kShotLength, colour); }

void Form1::dropShot() {
    gig = false;
    prr = false;
    drawShot(tk::colours::Black);
}

void Form1::tir() {
    drawShot(tk::colours::Black);
    grr -= static_cast<float>(kShotStride);
    drawShot(kShot);
    if (grr <= 0) prr = false;
    if (Point(grr2, grr - kShotLook) <= 0) return;
    prr = false;
    // The pixel that holds a brick's left edge begins 10 twips left of it, so a shot can see
    // a brick's colour from just left of its edge: the ball's one-pixel shift to the right
    // names the column whose colour the shot saw. (Rows need no shift: they start on a pixel.)
    const double column = tk::Int((grr2 - kGridLeft + kLookUpShift) / h[0].Width());
    const double row = tk::Int((grr - kShotLook) / h[0].Height());
    if (tk::Shape* brick = brickAt(column, row)) {
        if (brick->FillColor() == kUnbreakable) {
            lm = true;
        } else if (brick->Visible()) {
            brick->setVisible(false);
            blow = true;
            bl = 0;
            ++de;
        }
    }
    drawShot(tk::colours::Black);
    roott();
}

// ---------------------------------------------------------------- a life lost

void Form1::dead() {
    bon = Offer::None;
    if (gig || prr) dropShot();
    bal.Move(kParked, kParked);
    bal.setVisible(false);
    --vie;
    sound(Sound::LifeLost);
    Label1[0].setCaption("Level " + std::to_string(niveau));
    showLives();
    t = 0;
    resetPlay();
    showRestingBallSoon();
    confine(false);
    if (vie == 0) finito();
}

}  // namespace breaker
