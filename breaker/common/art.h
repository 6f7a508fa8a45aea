// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The brick-breaker's small pixel art, compiled in: balls, rackets, offers, pointers.
#include <string>

#include "offers.h"
#include "toolkit/picture.h"

namespace breaker {

// Loads ":/breaker/<name>" ("ball_normal.xpm"); an empty picture when it is missing.
tk::Picture art(const std::string& name);

// Which picture box of the level-choice screen's picture store holds what.
namespace store {
constexpr int kNormalBall = 1, kTinyBall = 2, kBigBall = 5;
constexpr int kRacket[3] = {4, 7, 18};  // by racket size: normal, large, small
constexpr const char* kSizes[3] = {"normal", "large", "small"};
// The offers' pictures are given by the table of offers; the store holds them all.
constexpr int kPictures = 6 + 3 * kOfferCount;
}  // namespace store

}  // namespace breaker
