// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "waylandpointer.h"

namespace tkqt {

QRect surfaceRegion(const QRect& area, const QMargins& frame, double factor) {
    if (area.isEmpty()) return {};
    const QRect placed = area.translated(frame.left(), frame.top());
    // The left and top edges round up and the exclusive right and bottom edges round down: at
    // factor 1.5, left 3 becomes 5.
    const int left = int(std::ceil(placed.left() * factor)), top = int(std::ceil(placed.top() * factor)),
              right = int(std::floor((placed.right() + 1) * factor)),
              bottom = int(std::floor((placed.bottom() + 1) * factor));
    // An area too small to survive the rounding gives an empty region.
    if (right <= left || bottom <= top) return {};
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace tkqt
