// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The racket under the keyboard. While Left or Q (Right or D) is held, the racket's left end
// moves at a steady speed measured on the clock, so the distance covered in a given time is
// the same whatever the pace of the steps and of the frames; Shift doubles the speed. The
// racket never winds up past a wall: turning back moves it at once.

namespace breaker {

// Where the racket's left end may stand: between the walls.
struct Travel {
    double lo = 0, hi = 0;
};

class KeyRacket {
public:
    static constexpr double kTwipsPerSecond = 9000;  // the playfield crossed in about a second
    static constexpr double kShiftFactor = 2;

    // True when `keyCode` is one of the racket's keys (arrows, Q, D, Shift). A key pressed while
    // none was held starts from `from`, the racket's place now. A repeated press changes nothing.
    bool press(int keyCode, int shift, double nowMs, double from, Travel travel);
    bool release(int keyCode, int shift, double nowMs, Travel travel);
    // The racket's left end at `nowMs`.
    double left(double nowMs, Travel travel);
    bool moving() const { return direction() != 0; }
    // True while the held keys carry the racket on: a way held and no wall across it. Holds for
    // the place last worked out (by `left`, a press or a release).
    bool carrying(Travel travel) const;
    // Forgets the keys held: their releases go elsewhere (a dialog) or never come.
    void letGo(double nowMs, Travel travel);

private:
    int direction() const;  // -1 to the left, +1 to the right, 0 still
    void advance(double nowMs, Travel travel);
    static unsigned bitOf(int keyCode);

    unsigned held_ = 0;  // one bit per direction key held
    bool fast_ = false;  // Shift is held
    double x_ = 0;
    double lastMs_ = 0;
};

}  // namespace breaker
