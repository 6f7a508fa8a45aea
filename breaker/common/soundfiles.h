// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wave files the sound bank plays, compiled into the build with sound and copied into the
// data directory, as the levels are, so that the names the bank asks for are there.
#include <string>
#include <vector>

namespace tk {
class DataDir;
}

namespace breaker {

// The shipped wave files' names ("bri.wav", ..., "destroy.wav").
std::vector<std::string> shippedSoundNames();

// Copies each shipped wave file that the data directory lacks; a file already there, maybe
// the player's own sound, is never replaced. Returns how many were written; nothing is
// written when the directory does not exist.
int installSounds(const tk::DataDir& dir);

}  // namespace breaker
