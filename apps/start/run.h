// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starts the brick-breaker, with or without its sounds, on its start-up screen: the star field
// (which the build without sound passes at once), then the title screen where the player signs
// in. Every way out passes through the goodbye screen.
#include <functional>
#include <memory>

#include "toolkit/qt/qthost.h"

namespace tk {
class DataDir;
}
namespace breaker {
class Game;
}

namespace quarzelle {

// What the build with sound adds: the player of the wave files, and the shipped wave files
// that go into the data directory.
struct Sounds {
    std::unique_ptr<tkqt::SoundPlayer> (*makePlayer)();
    int (*install)(const tk::DataDir& dir);
};

// `sounds` is null for the build without sound. The program's own version is its windows'
// title. `withGame`, when given, gets the game once it is built, before its first screen shows
// (a test program's hand on it).
int run(int argc, char** argv, const tkqt::Program& program, const Sounds* sounds,
        const std::function<void(breaker::Game&)>& withGame = {});

}  // namespace quarzelle
