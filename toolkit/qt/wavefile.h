// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which wave files a sound player may be given. A player reads its file whole, on a thread of
// its own; a file that is not what its header says (cut short, empty, announcing more data
// than it holds) or that is no file at all (a pipe, a device) can leave it waiting for ever,
// and a huge one fills the memory. Such a file is never given to a player: its sound stays
// silent.
#include <QString>

namespace tkqt {

// Far larger than any sound effect (ours are under 40 KB), and small enough that sixteen
// of them fit in memory.
constexpr long long kLargestWave = 8 << 20;

// True for a regular file of at most kLargestWave bytes that holds a RIFF WAVE whose lengths
// match the file: its size is what the header says, a "fmt " chunk of integer or float
// samples comes before a "data" chunk, and no chunk runs past the end of the file.
bool playableWave(const QString& path);

}  // namespace tkqt
