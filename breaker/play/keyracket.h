// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The racket under the keyboard. While Left or Q (Right or D) is held, the racket's left end
// moves at a steady speed measured on the clock (see racketrun.h); Shift doubles the speed.
#include "breaker/play/racketrun.h"

namespace breaker {

class KeyRacket {
public:
    static constexpr double kTwipsPerSecond = 9000;  // the playfield crossed in about a second
    static constexpr double kShiftFactor = 2;

    // True when `keyCode` is one of the racket's keys (arrows, Q, D, Shift). A key pressed while
    // none was held starts from `from`, the racket's place now. A repeated press changes nothing.
    bool press(int keyCode, int shift, double nowMs, double from, Travel travel);
    bool release(int keyCode, int shift, double nowMs, Travel travel);
    // The racket's left end at `nowMs`.
    double left(double nowMs, Travel travel) { return run_.left(nowMs, travel); }
    bool moving() const { return direction() != 0; }
    // True while the held keys carry the racket on: a way held and no wall across it. Holds for
    // the place last worked out (by `left`, a press or a release).
    bool carrying(Travel travel) const { return run_.carrying(travel); }
    // Forgets the keys held: their releases go elsewhere (a dialog) or never come.
    void letGo(double nowMs, Travel travel);
    // The racket stands at `from` at `nowMs` (it was carried by something else meanwhile).
    void startAt(double from, double nowMs) { run_.startAt(from, nowMs); }

private:
    int direction() const;  // -1 to the left, +1 to the right, 0 still
    double speed() const { return direction() * kTwipsPerSecond * (fast_ ? kShiftFactor : 1); }
    static unsigned bitOf(int keyCode);

    unsigned held_ = 0;  // one bit per direction key held
    bool fast_ = false;  // Shift is held
    RacketRun run_;
};

}  // namespace breaker
