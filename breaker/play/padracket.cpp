// SPDX-License-Identifier: GPL-3.0-or-later
#include "padracket.h"

#include <algorithm>
#include <cmath>

#include "toolkit/pad.h"

namespace breaker {

double PadRacket::stickSpeed(double x) {
    const double reach = std::min(std::abs(x), 1.0);
    if (reach <= kDeadZone) return 0;
    // For example, x = -0.575 gives reach 0.575, then (0.575 - 0.15) / 0.85 = 0.5, times 18000 =
    // 9000, which takes the sign of x: -9000.
    return std::copysign((reach - kDeadZone) / (1 - kDeadZone) * kStickTwipsPerSecond, x);
}

// A cross way held wins over the stick. Both ways held give way_ = 0, so the stick rules again.
double PadRacket::speed() const { return way_ != 0 ? way_ * kCrossTwipsPerSecond : stickSpeed(stick_); }

void PadRacket::stick(double x, double nowMs, Travel travel) {
    stick_ = x;
    run_.setSpeed(speed(), nowMs, travel);
}

bool PadRacket::cross(unsigned button, bool down, double nowMs, Travel travel) {
    if (button != tk::pad::Left && button != tk::pad::Right) return false;
    // Only the Left and Right bits ever reach cross_, because of the test above.
    cross_ = down ? cross_ | button : cross_ & ~button;
    way_ = ((cross_ & tk::pad::Right) ? 1 : 0) - ((cross_ & tk::pad::Left) ? 1 : 0);
    run_.setSpeed(speed(), nowMs, travel);
    return true;
}

void PadRacket::letGo(double nowMs, Travel travel) {
    stick_ = 0, cross_ = 0, way_ = 0;
    run_.setSpeed(0, nowMs, travel);
}

}  // namespace breaker
