// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyracket.h"

#include "toolkit/form.h"

namespace breaker {

namespace {
// The masks group bitOf's four bits by side: Left arrow and Q go left, Right arrow and D go right.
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

// Each side counts once however many of its keys are held. For example, held_ = 2|4 (Q and Right)
// gives 1 - 1 = 0, so the racket stands still.
int KeyRacket::direction() const { return ((held_ & kRightKeys) ? 1 : 0) - ((held_ & kLeftKeys) ? 1 : 0); }

bool KeyRacket::press(int keyCode, int shift, double nowMs, double from, Travel travel) {
    const unsigned bit = bitOf(keyCode);
    // Shift has no direction bit but is still taken, since it changes the speed.
    if (!bit && keyCode != tk::key::Shift) return false;
    // Only a press made while standing still restarts the run at `from`. Otherwise the run keeps
    // its own place.
    if (!moving()) run_.startAt(from, nowMs);
    held_ |= bit;
    fast_ = keyCode == tk::key::Shift || (shift & kShiftBit) != 0;
    // setSpeed first advances the run to nowMs at the old speed, so the new speed counts only from
    // now on.
    run_.setSpeed(speed(), nowMs, travel);
    return true;
}

bool KeyRacket::release(int keyCode, int shift, double nowMs, Travel travel) {
    const unsigned bit = bitOf(keyCode);
    if (!bit && keyCode != tk::key::Shift) return false;
    held_ &= ~bit;
    // Releasing Shift itself clears fast_, even if the shift state still reports it.
    fast_ = keyCode != tk::key::Shift && (shift & kShiftBit) != 0;
    run_.setSpeed(speed(), nowMs, travel);
    return true;
}

void KeyRacket::letGo(double nowMs, Travel travel) {
    held_ = 0;
    fast_ = false;
    run_.setSpeed(0, nowMs, travel);
}

}  // namespace breaker
