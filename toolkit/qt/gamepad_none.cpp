// SPDX-License-Identifier: GPL-3.0-or-later
// A build without SDL: no controller is ever read.
#include "gamepad.h"

namespace tkqt {

std::unique_ptr<PadReader> openPadReader(const char*) { return nullptr; }

}  // namespace tkqt
