// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a program's first screen does not need waits until that screen is on the display: the
// player sees it as early as a bare window would, and the rest is done while he looks at it.
#include <functional>

namespace tkqt {

// Runs `work` once, from the event loop, right after the first window painted its first
// picture and handed it to the display; at the latest after `latestMs` (a program whose first
// picture never comes, or comes late, still gets it done). Call it before the event loop runs.
void afterFirstPicture(std::function<void()> work, int latestMs = 1000);

}  // namespace tkqt
