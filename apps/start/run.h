#pragma once
// Starts the brick-breaker, with or without its sound bank. The program opens straight on the
// play screen rather than the start-up screen: the logged-in user plays from level 1 with 51
// lives at the default speed. Escape ends the program; the end of a game leads on to the other
// screens.
#include <memory>

#include "toolkit/qt/qthost.h"

namespace quarzelle {

// Makes what plays the wave files the sound bank asks for; the silent build has none.
using MakePlayer = std::unique_ptr<tkqt::SoundPlayer> (*)();

int run(int argc, char** argv, const tkqt::Program& program, const char* title,
        MakePlayer makePlayer);

}  // namespace quarzelle
