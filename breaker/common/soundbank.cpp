// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundbank.h"

#include "toolkit/runtime.h"

namespace breaker {

std::string WaveBank::file(int k) {
    // Index by index; 12 and 13 cross their files (see Sound).
    static const char* const names[16] = {"bri",   "bri",   "bri2",      "bri3",   "bri4",  "bri5",
                                          "bri6",  "bri7",  "bri8",      "bri9",   "bri10", "bri11",
                                          "bri13", "bri12", "vieenplus", "destroy"};
    // Indices outside 0 to 15 give an empty path, which play takes as nothing to sound.
    if (k < 0 || k > 15) return {};
    return std::string("C:\\quazel\\") + names[k] + ".wav";
}

void WaveBank::play(Sound k) {
    const std::string path = file(static_cast<int>(k));
    // Index 0 names a file (bri.wav, like BrickAbove), yet any value below BrickAbove returns
    // before anything is stopped or played.
    if (k < Sound::BrickAbove || path.empty()) return;
    // Stopping first makes a sound that is still sounding start again from its beginning.
    rt_.stopSound(path);
    rt_.playSound(path);
}

}  // namespace breaker
