// SPDX-License-Identifier: GPL-3.0-or-later
// Without X11's client library: no window is an X11 window.
#include "x11window.h"

namespace tkqt::x11 {

bool available() { return false; }
void paintBlack(WId) {}
void keyboardToOuter(WId, WId) {}
void forgetInner(WId) {}
void unname(WId) {}

}  // namespace tkqt::x11
