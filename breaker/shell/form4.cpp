// SPDX-License-Identifier: GPL-3.0-or-later
#include "form4.h"

#include "breaker/common/datafiles.h"
#include "game.h"
#include "pictures.h"

namespace breaker {

void Form4::onLoad() {
    EndScreen::onLoad();
    Picture1.setPicture(breaker::picture("victory.png"));
}

// The player has finished the game in this run even when the won file cannot be written (no
// data directory, a full disk): the level skip is theirs until they sign in again.
void Form4::onActivate() {
    touchFile(runtime(), wonFile(game_.form6.inp));
    game_.form6.v = -1;
    EndScreen::onActivate();
}

}  // namespace breaker
