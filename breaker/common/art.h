#pragma once
// The brick-breaker's pictures, compiled in: the small pixel art (balls, rackets, offers,
// pointers) and the screens' pictures.
#include <string>

#include "offers.h"
#include "toolkit/picture.h"

namespace breaker {

// Loads ":/breaker/<name>" ("ball_normal.xpm"); an empty picture when it is missing.
tk::Picture art(const std::string& name);

// Loads one of the screens' pictures, ":/breaker/pictures/<name>": "legend.png" (the title
// screen's bonus legend, 640 x 400), "banner.png" (its credits strip, 1726 x 15),
// "stars0.png" to "stars9.png" (the start-up animation, 640 x 480), "title.png", "victory.png"
// and "gameover.png" (the 400 x 400 pictures of the speed, victory and game-over screens).
tk::Picture picture(const std::string& name);

// Which picture box of the level-choice screen's picture store holds what.
namespace store {
constexpr int kNormalBall = 1, kTinyBall = 2, kBigBall = 5;
constexpr int kRacket[3] = {4, 7, 18};  // by racket size: normal, large, small
constexpr const char* kSizes[3] = {"normal", "large", "small"};
// The offers' pictures are given by the table of offers; the store holds them all.
constexpr int kPictures = 6 + 3 * kOfferCount;
}  // namespace store

}  // namespace breaker
