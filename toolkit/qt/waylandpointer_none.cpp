// SPDX-License-Identifier: GPL-3.0-or-later
// A build without the Wayland pieces: the window keeps the pointer in by itself.
#include "waylandpointer.h"

namespace tkqt {

std::unique_ptr<WaylandPointer> WaylandPointer::forWindow(QWidget&, Area) { return nullptr; }

WaylandPointer::~WaylandPointer() = default;

}  // namespace tkqt
