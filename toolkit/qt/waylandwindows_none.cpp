// SPDX-License-Identifier: GPL-3.0-or-later
// A build without the Wayland pieces: there is no compositor to refuse anything to.
#include "waylandwindows.h"

namespace tkqt::wayland {

void keepFixedWindowsUnmaximised() {}

}  // namespace tkqt::wayland
