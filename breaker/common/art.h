#pragma once
// The brick-breaker's small pictures (balls, rackets, offers, the blank pointer), compiled in.
#include <string>
#include <vector>

#include "toolkit/picture.h"

namespace breaker {

// Loads ":/breaker/<name>" ("ball_normal.xpm"); an empty picture when it is missing.
tk::Picture art(const std::string& name);

// A 400 x 400 picture of white lines of text on black, centred: the cards the speed, victory
// and game-over screens zoom in.
struct CardLine {
    std::string text;
    double points = 11;
    bool bold = false;
};
tk::Picture card(const std::vector<CardLine>& lines);

// The title screen's background, 640 x 400: the nine bonus offers and what each one does.
tk::Picture bonusLegend();
// Frame k (0 to 9) of the start-up animation, 640 x 480: white stars flying towards the viewer.
tk::Picture starFrame(int k);

// The credits strip that scrolls along the bottom of the title screen, 15 pixels high.
tk::Picture creditsBanner();

// Which picture box of the level-choice screen's picture store holds what.
namespace store {
constexpr int kPictures = 33;
constexpr int kNormalBall = 1, kTinyBall = 2, kBigBall = 5;
constexpr int kRacket[3] = {4, 7, 18};  // by racket size: normal, large, small
// By offer number 1 to 9, then by racket size.
constexpr int kOffer[10][3] = {{0, 0, 0},    {3, 11, 12},  {6, 10, 13},  {8, 9, 14},  {15, 16, 17},
                               {19, 20, 21}, {23, 22, 24}, {26, 25, 27}, {28, 29, 30}, {31, 32, 33}};
}  // namespace store

}  // namespace breaker
