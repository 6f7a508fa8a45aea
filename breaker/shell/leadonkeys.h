// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace breaker {

// Return (the keypad's Enter too) and Space lead on from the start-up and title screens as a
// left click does, for a player without a mouse. A key acts when it is let go, and only when
// the screen saw it pressed: a key still held, or repeating, from the screen before never
// passes this one unseen.
class LeadOnKeys {
public:
    void reset() { pressed_ = 0; }  // the screen shows afresh
    void down(int keyCode);
    bool up(int keyCode);  // true: the key leads on

private:
    int pressed_ = 0;  // the leading key seen pressed last, or 0
};

}  // namespace breaker
