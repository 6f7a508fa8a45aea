// SPDX-License-Identifier: GPL-3.0-or-later
#include "racketrun.h"

#include <algorithm>

namespace breaker {

void RacketRun::advance(double nowMs, Travel travel) {
    // When time has not moved on, nothing is added, but the place is still clamped and the time
    // taken.
    if (nowMs > lastMs_) x_ += speed_ * (nowMs - lastMs_) / 1000;
    // If hi < lo, the upper bound becomes lo and the racket pins at lo; std::clamp needs lo <= hi.
    x_ = std::clamp(x_, travel.lo, std::max(travel.lo, travel.hi));
    lastMs_ = nowMs;
}

void RacketRun::setSpeed(double twipsPerSecond, double nowMs, Travel travel) {
    advance(nowMs, travel);
    speed_ = twipsPerSecond;
}

double RacketRun::left(double nowMs, Travel travel) {
    advance(nowMs, travel);
    return x_;
}

bool RacketRun::carrying(Travel travel) const {
    return speed_ > 0 ? x_ < std::max(travel.lo, travel.hi) : speed_ < 0 && x_ > travel.lo;
}

}  // namespace breaker
