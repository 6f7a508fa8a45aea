// SPDX-License-Identifier: GPL-3.0-or-later
#include "leadonkeys.h"

#include "toolkit/form.h"

namespace breaker {

namespace {
// Only Return and Space lead on.
bool leads(int keyCode) { return keyCode == tk::key::Return || keyCode == tk::key::Space; }
}  // namespace

// A later press of the other leading key replaces the one recorded.
void LeadOnKeys::down(int keyCode) {
    if (leads(keyCode)) pressed_ = keyCode;
}

// Zero means no leading key was seen since reset or since the last lead. Clearing it makes one
// press lead only once.
bool LeadOnKeys::up(int keyCode) {
    if (pressed_ == 0 || keyCode != pressed_) return false;
    pressed_ = 0;
    return true;
}

}  // namespace breaker
