// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The racket carried along by a held control (keys, a game controller) at a speed that changes
// only when the control does: its left end at any time is where it stood plus the speed times
// the time since, held between the walls. The distance covered in a given time is then the same
// whatever the pace of the steps and of the frames that ask for it, and the racket never winds
// up past a wall: turning back moves it at once.

namespace breaker {

// Where the racket's left end may stand: between the walls.
struct Travel {
    double lo = 0, hi = 0;
};

class RacketRun {
public:
    // The racket stands at `from` at `nowMs`; the speed stays.
    void startAt(double from, double nowMs) { x_ = from, lastMs_ = nowMs; }
    // From `nowMs` on the racket goes at `twipsPerSecond` (to the left when negative).
    void setSpeed(double twipsPerSecond, double nowMs, Travel travel);
    // The racket's left end at `nowMs`.
    double left(double nowMs, Travel travel);
    // True while the speed carries the racket on: no wall across its way. Holds for the place
    // last worked out.
    bool carrying(Travel travel) const;

private:
    void advance(double nowMs, Travel travel);

    double x_ = 0;
    double lastMs_ = 0;
    double speed_ = 0;  // twips a second
};

}  // namespace breaker
