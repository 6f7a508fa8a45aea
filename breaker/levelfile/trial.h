// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A trial of one level file, as the editor asks for it: the game plays the file given on its
// command line from a data directory of the trial's own, a fresh temporary one, so that the
// player's levels and progress files are neither read nor written, and any number of trials
// may run beside the game and the editor.
#include <QString>
#include <string>

namespace levelfile {

// The name of the trial's level in its directory: the game's first level.
constexpr const char* kTrialLevel = "0";

// Copies `file` (a path as the user gave it) into the empty directory `dir` as its first level
// and reads it through once. Returns what the user must be told, in French, when the file is
// missing, not a plain file, unreadable or damaged, or the copy fails; empty when all is well.
std::string prepareTrial(const QString& file, const QString& dir);

}  // namespace levelfile
