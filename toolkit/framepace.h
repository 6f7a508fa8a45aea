// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which timers the hosts tick on the display's frames rather than on a clock of their own.

namespace tk {

// A timer shorter than a frame ticks once a frame, just before the repaint: what it changes
// could not be seen any sooner, and two clocks would beat against each other. So does a timer
// that asks for one tick a frame (the frame's length rounded up to whole milliseconds).
constexpr bool ticksOncePerFrame(int intervalMs, double frameMs) { return intervalMs < frameMs + 1; }

}  // namespace tk
