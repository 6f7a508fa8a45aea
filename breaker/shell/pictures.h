// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The larger pictures of the screens around the play screen, compiled in with them (the level
// editor, which shows none of them, does not carry them).
#include <string>

#include "toolkit/picture.h"

namespace breaker {

// Loads one of the screens' pictures, ":/breaker/pictures/<name>": "legend.png" (the title
// screen's bonus legend, 640 x 400), "banner.png" (its credits strip, 1726 x 15),
// "stars0.png" to "stars9.png" (the start-up animation, 640 x 480), "title.png", "victory.png"
// and "gameover.png" (the 400 x 400 pictures of the speed, victory and game-over screens).
tk::Picture picture(const std::string& name);

}  // namespace breaker
