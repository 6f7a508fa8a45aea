// SPDX-License-Identifier: GPL-3.0-or-later
// The speed screen: the title card, the demonstration ball and the speed keys.
#include "form2.h"

#include "breaker/common/art.h"
#include "breaker/common/look.h"
#include "breaker/common/soundbank.h"
#include "game.h"
#include "pictures.h"
#include "toolkit/runtime.h"

namespace breaker {

Form2::Form2(tk::Runtime& rt, Game& game)
    : tk::Form(rt, "Form2"),
      Picture1(*this, "Picture1"),
      Image1(*this, "Image1"),
      ball(*this, "ball"),
      Label1(*this, "Label1"),
      aaa(*this, "aaa"),
      pacer(*this, "pacer"),
      zoomer(*this, "zoomer"),
      game_(game),
      zoom_(Image1, zoomer) {}

void Form2::onLoad() {
    setCaption(name());  // "Form2": the window's title, seen only in lists of windows
    fullScreenLook(*this, true);
    Picture1.setVisible(false);
    Picture1.setAutoSize(true);
    Picture1.setPicture(breaker::picture("title.png"));
    Image1.setEnabled(false);  // pointer events over the card and the ball go to the form
    ball.setEnabled(false);
    ball.setBorderStyle(tk::border::FixedSingle);
    ball.setAutoSize(true);
    ball.setPicture(game_.form3.Picture(store::kNormalBall).picture());
    aaa.Move(kMarkerLeft, 0, 495, 255);
    pacer.setEnabled(false);
    pacer.setInterval(kPacerMs);
    pacer.onTimer = [this] { pace(); };
}

void Form2::onActivate() {
    burst();
    ball.setVisible(false);
    Image1.setVisible(false);
    dd1 = kDefaultSpeed;
    ax1 = 0, ay1 = 0;
    Label1.setVisible(false);
    zoom_.start(Picture1.picture(), [this] { launchBall(); });
}

// The card is at its full size: the demonstration ball sets off.
void Form2::launchBall() {
    ax1 = 7, ay1 = 15;
    xx = 4800, yy = 5000;
    ball.Move(xx, yy);
    ball.setVisible(true);
    clock_.start(runtime().host().monotonicMs(), stepPeriodMs(dd1));
    pacer.setEnabled(true);
}

// Every sound of the bank at once, as a game is about to begin.
void Form2::burst() {
    if (SoundBank* bank = game_.sounds()) {
        for (int k = kFirstSound; k <= kLastSound; ++k) bank->play(static_cast<Sound>(k));
    }
}

void Form2::pace() {
    if (!mayStep(*this)) return;
    clock_.run(
        runtime().host().monotonicMs(), [this] { return stepPeriodMs(dd1); }, [this] { step(); },
        [this] { return Visible(); });
}

void Form2::step() {
    xx += ax1;
    yy += ay1;
    ball.Move(xx, yy);
    const double L = ball.Left(), T = ball.Top(), w = ball.Width(), h = ball.Height();
    const double p = kProbeOffset;
    const tk::Colour above = Point(L + w / 2, T - p), right = Point(L + w + p, T + h / 2);
    const tk::Colour below = Point(L + w / 2, T + h + p), left = Point(L - p, T + h / 2);
    if (++orp > 3) {
        aaa.setLeft(nextMarkerLeft(aaa.Left()));
        orp = 0;
    }
    rebound(above, right, below, left);
}

// The first side that shows anything but black (the card's lettering, or the edge of the
// screen) turns the ball.
void Form2::rebound(tk::Colour above, tk::Colour right, tk::Colour below, tk::Colour left) {
    SoundBank* bank = game_.sounds();
    Sound sound{};
    if (ay1 < 0 && above != 0) ay1 = -ay1, sound = Sound::BrickAbove;
    else if (ay1 > 0 && below != 0) ay1 = -ay1, sound = Sound::BrickRight;
    else if (ax1 > 0 && right != 0) ax1 = -ax1, sound = Sound::BrickLeft;
    else if (ax1 < 0 && left != 0) ax1 = -ax1, sound = Sound::BrickBelow;
    if (sound != Sound{} && bank) bank->play(sound);
}

void Form2::leave(tk::Form& next) {
    zoom_.stop();
    pacer.setEnabled(false);
    Hide();
    next.Show();
}

void Form2::finito() { leave(game_.form7); }

void Form2::onClose() { finito(); }

void Form2::onKeyDown(int keyCode, int shift) {
    if (zoom_.hold([this, keyCode, shift] { onKeyDown(keyCode, shift); })) return;
    if (keyCode == tk::key::Escape) finito();
    else if (keyCode == tk::key::F1 && dd1 != kSlowestSpeed) dd1 += kSpeedKeyStep;
    else if (keyCode == tk::key::F2 && dd1 > 0) dd1 -= kSpeedKeyStep;
    else if (keyCode == tk::key::Return) startGame();
}

void Form2::onMouseDown(int button, int shift, double x, double y) {
    if (zoom_.hold([this, button, shift, x, y] { onMouseDown(button, shift, x, y); })) return;
    if (button == tk::mouse::Left) startGame();
}

void Form2::startGame() {
    leave(game_.form1);  // whose new game takes its speed from dd1
}

}  // namespace breaker
