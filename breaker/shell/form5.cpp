// SPDX-License-Identifier: GPL-3.0-or-later
#include "form5.h"

#include "pictures.h"

namespace breaker {

// The game-over picture goes into the hidden Picture1; EndScreen::onActivate zooms that picture
// in.
void Form5::onLoad() {
    EndScreen::onLoad();
    Picture1.setPicture(breaker::picture("gameover.png"));
}

}  // namespace breaker
