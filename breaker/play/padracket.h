// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The racket under a game controller. The left stick moves it in proportion: past a small dead
// zone around the middle, its sideways deflection sets the speed, up to twice the keys' steady
// speed when pushed right over. The cross's left and right move it at the keys' steady speed,
// and lead over the stick while held. Distances are measured on the clock (see racketrun.h).
#include "breaker/play/keyracket.h"
#include "breaker/play/racketrun.h"

namespace breaker {

class PadRacket {
public:
    static constexpr double kDeadZone = 0.15;  // of the stick's reach: a stick at rest never drifts
    static constexpr double kStickTwipsPerSecond = KeyRacket::kTwipsPerSecond * KeyRacket::kShiftFactor;
    static constexpr double kCrossTwipsPerSecond = KeyRacket::kTwipsPerSecond;

    // The stick's sideways deflection, from -1 (left) to 1, from `nowMs` on.
    void stick(double x, double nowMs, Travel travel);
    // The cross's left or right (a tk::pad way) held or let go from `nowMs` on; false for any
    // other button.
    bool cross(unsigned button, bool down, double nowMs, Travel travel);
    // The racket's left end at `nowMs`.
    double left(double nowMs, Travel travel) { return run_.left(nowMs, travel); }
    bool moving() const { return speed() != 0; }
    bool carrying(Travel travel) const { return run_.carrying(travel); }
    // Stands still until told the stick and the cross afresh (a dialog took them).
    void letGo(double nowMs, Travel travel);
    // The racket stands at `from` at `nowMs` (it was carried by something else meanwhile).
    void startAt(double from, double nowMs) { run_.startAt(from, nowMs); }

    // Twips a second for a deflection of the stick: none within the dead zone, then rising in
    // proportion to the rest of the way.
    static double stickSpeed(double x);

private:
    double speed() const;

    double stick_ = 0;
    int way_ = 0;         // the cross: -1 left, +1 right, 0 neither or both
    unsigned cross_ = 0;  // the cross's left and right held
    RacketRun run_;
};

}  // namespace breaker
