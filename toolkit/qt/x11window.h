// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What only an X11 display does for a window: paint its background itself, and show a window
// inside another without a name of its own.
#include <QWindow>

namespace tkqt::x11 {

// True when the program's windows are X11 windows.
bool available();
// From now on the display paints the window black wherever the program paints nothing, with
// no image of the program's.
void paintBlack(WId window);
// Whenever the keyboard is given to window `inner` (Qt gives it to a window it shows inside
// another, on a click in it say), it goes to `outer`, the window around it, instead: the
// keys still come to the program, and once `outer` is gone the keyboard goes to the window
// under the pointer, as from any window of its own (from the inner window it would go to the
// outer one, and then to no window at all once that one is gone too).
void keyboardToOuter(WId inner, WId outer);
// The inner window is gone, or no longer inside another.
void forgetInner(WId inner);
// The window loses its name: inside another window it is no window to look for by name.
void unname(WId window);

}  // namespace tkqt::x11
