// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The brick-breaker's numbers that more than one screen relies on, each in one place.
#include <algorithm>
#include <cstdint>

#include "breaker/levelfile/levelfile.h"
#include "toolkit/colour.h"

namespace breaker {

// ---- colours the collision logic tells apart
constexpr tk::Colour kUnbreakable = levelfile::kUnbreakable;  // unbreakable bricks and the side walls
constexpr tk::Colour kMadeBreakable = 0x00C0E0FF;             // an unbreakable brick the stall rule freed
constexpr tk::Colour kDeadlyBar = 0x00004000;                 // the bottom bar: touching it costs a life
constexpr tk::Colour kShot = 0x00808080;                      // the gun's shot: the ball passes through

// ---- places on the play screen, in twips
constexpr double kGridLeft = levelfile::kGridLeft;   // the brick wall's first column
constexpr double kWallWidth = 85;                    // each side wall
constexpr double kParked = 18000;                    // far outside the form: where hidden things wait
constexpr double kProbeOffset = tk::kTwipsPerPixel;  // a probe reads one pixel beyond the ball's edge
constexpr double kLookUpShift = tk::kTwipsPerPixel;  // a brick look-up shifts its point one pixel

// The marker: an off-screen shape that a ball in play moves between two places every fourth step.
constexpr double kMarkerLeft = 20000;       // where it starts
constexpr double kMarkerOtherLeft = 18000;  // where it goes from there, and back
inline double nextMarkerLeft(double left) { return left != kMarkerLeft ? kMarkerLeft : kMarkerOtherLeft; }

// ---- a game
constexpr std::int16_t kStartingLives = 51;  // lives of a game from level 1 while `droits` holds none
constexpr int kFewestLives = 1;              // fewest lives a game starts with
// The lives of a game that continues at level `best` when a game from level 1 would have
// `fromStart`: continuing at level N costs N - 1 lives, but a game that began with no life
// left could never end by losing lives, so it has one at least.
inline int livesContinuingAt(int fromStart, int best) { return std::max(fromStart - best + 1, kFewestLives); }
constexpr std::int32_t kDefaultSpeed = 25000;   // the speed setting `dd` before the player changes it
constexpr std::int32_t kSlowestSpeed = 50000;   // the largest speed setting: the slowest ball
constexpr std::int32_t kSpeedKeyStep = 1000;    // what F1 and F2 change on the speed screen
constexpr std::int32_t kSpeedBonusStep = 5000;  // what the Fast and Slow bonuses change

}  // namespace breaker
