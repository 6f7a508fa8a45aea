// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up screen.
#include "form8.h"

#include "breaker/common/look.h"
#include "game.h"
#include "pictures.h"
#include "toolkit/runtime.h"

namespace breaker {

namespace {
// Picture2 is built with indices 0 to kFrames - 1, one picture box per animation frame.
constexpr int kFrames = 10;
}

Form8::Form8(tk::Runtime& rt, Game& game)
    : tk::Form(rt, "Form8"),
      Picture1(*this, "Picture1"),
      Picture2(*this, "Picture2", 0, kFrames - 1),
      Picture3(*this, "Picture3"),
      game_(game) {}

void Form8::onLoad() {
    setCaption("Form8");
    fullScreenLook(*this, true);
    number = 0;
    Picture1.setBackColor(0x010101);
    for (tk::PictureBox* box : {&Picture1, &Picture3}) box->setEnabled(false);  // the form takes the mouse
    // The frames stay hidden: onMouseMove only copies their pictures into Picture1.
    for (tk::PictureBox& frame : Picture2) {
        frame.setVisible(false);
        frame.setAutoSize(true);
        // the silent build shows no animation: its start-up screen has no pictures to read
        if (game_.edition == Edition::WithSound)
            frame.setPicture(breaker::picture("stars" + std::to_string(frame.index()) + ".png"));
    }
    // A 15 x 15 hidden box at the top-left corner, which onMouseMove shifts between left 0 and
    // 100.
    Picture3.Move(0, 0, 15, 15);
    Picture3.setVisible(false);
}

void Form8::onActivate() {
    if (game_.edition == Edition::Silent) {  // the silent build shows no animation
        hyy();
        return;
    }
    Refresh();
    Picture1.Move(Left(), Top(), 9600, 7200);
    // Forgets a Return or Space still held from before, so only a key pressed on this screen leads
    // on.
    keys_.reset();
}

// Each pointer motion shows the next frame, in a loop. From number 8 it shows frame 9 and sets
// number to -1, so the next motion shows frame 0.
void Form8::onMouseMove(int, int, double, double) {
    ++number;
    Picture1.setPicture(Picture2[number].picture());
    Picture3.setLeft(Picture3.Left() == 0 ? 100 : 0);
    if (number == kFrames - 1) number = -1;
}

// Only the left button leads on; other buttons do nothing.
void Form8::onMouseDown(int button, int, double, double) {
    if (button == tk::mouse::Left) hyy();
}

void Form8::onKeyDown(int keyCode, int) {
    if (keyCode == tk::key::Escape) finito();
    else keys_.down(keyCode);
}

void Form8::onKeyUp(int keyCode, int) {
    if (keys_.up(keyCode)) hyy();
}

void Form8::onClose() { finito(); }

// hyy leads to the title screen, and finito to the goodbye screen that ends the program.
void Form8::hyy() {
    Hide();
    game_.form6.Show();
}

void Form8::finito() {
    Hide();
    game_.form7.Show();
}

}  // namespace breaker
