// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A record of what the measuring script needs, written only when the environment names a file
// (QUARZELLE_TRACE=FILE): start-up stages, the first full screen, and each frame with the
// place of one picture box (QUARZELLE_TRACE_BOX=NAME, e.g. the ball). Times are wall-clock
// milliseconds since the epoch, so the script can set them against the moment it launched the
// program; a stage also gives the processor time the program had taken by then. Without the
// variable every call costs one test of a flag.
#include <string>

namespace tkqt::trace {

bool on();
// One start-up stage ended now.
void mark(const char* stage);
// The first frame that painted the whole form; only the first call is written.
void firstFullScreen();
// A frame was painted; `boxName` names the traced picture box (empty: no box traced).
const std::string& boxName();
void frame(int boxLeft, int boxTop);

}  // namespace tkqt::trace
