// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks' heaviest level: a wall where every cell holds a brick, in seven colours.
#pragma once

#include <cstddef>

#include "breaker/levelfile/levelfile.h"

namespace bench {

inline levelfile::Wall fullWall() {
    levelfile::Wall wall = levelfile::emptyWall();
    for (int i = 0; i < levelfile::kCells; ++i)
        wall[static_cast<std::size_t>(i)].colour = 0x102030 * (1 + i % 7);
    return wall;
}

}  // namespace bench
