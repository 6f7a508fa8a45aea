// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyracket.h"

#include <algorithm>

#include "toolkit/form.h"

namespace breaker {

namespace {
constexpr unsigned kLeftKeys = 1u | 2u, kRightKeys = 4u | 8u;
constexpr int kShiftBit = 1;  // of a key event's shift state
}  // namespace

unsigned KeyRacket::bitOf(int keyCode) {
    switch (keyCode) {
        case tk::key::Left: return 1u;
        case 'Q': return 2u;
        case tk::key::Right: return 4u;
        case 'D': return 8u;
        default: return 0;
    }
}

int KeyRacket::direction() const { return ((held_ & kRightKeys) ? 1 : 0) - ((held_ & kLeftKeys) ? 1 : 0); }

void KeyRacket::advance(double nowMs, Travel travel) {
    const double speed = kTwipsPerSecond * (fast_ ? kShiftFactor : 1);
    if (nowMs > lastMs_) x_ += direction() * speed * (nowMs - lastMs_) / 1000;
    x_ = std::clamp(x_, travel.lo, std::max(travel.lo, travel.hi));
    lastMs_ = nowMs;
}

bool KeyRacket::carrying(Travel travel) const {
    const int way = direction();
    return way > 0 ? x_ < std::max(travel.lo, travel.hi) : way < 0 && x_ > travel.lo;
}

bool KeyRacket::press(int keyCode, int shift, double nowMs, double from, Travel travel) {
    const unsigned bit = bitOf(keyCode);
    if (!bit && keyCode != tk::key::Shift) return false;
    if (moving()) advance(nowMs, travel);
    else x_ = from, lastMs_ = nowMs;
    held_ |= bit;
    fast_ = keyCode == tk::key::Shift || (shift & kShiftBit) != 0;
    return true;
}

bool KeyRacket::release(int keyCode, int shift, double nowMs, Travel travel) {
    const unsigned bit = bitOf(keyCode);
    if (!bit && keyCode != tk::key::Shift) return false;
    advance(nowMs, travel);
    held_ &= ~bit;
    fast_ = keyCode != tk::key::Shift && (shift & kShiftBit) != 0;
    return true;
}

double KeyRacket::left(double nowMs, Travel travel) {
    advance(nowMs, travel);
    return x_;
}

void KeyRacket::letGo(double nowMs, Travel travel) {
    advance(nowMs, travel);
    held_ = 0;
    fast_ = false;
}

}  // namespace breaker
