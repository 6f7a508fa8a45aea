// SPDX-License-Identifier: GPL-3.0-or-later
// The brick-breaker, with its sounds played through Qt Multimedia, and game controllers.
#include "apps/start/run.h"
#include "breaker/common/soundfiles.h"
#include "breaker/shell/game.h"
#include "toolkit/qt/gamepad.h"
#include "toolkit/qt/soundeffects.h"

int main(int argc, char** argv) {
    const tkqt::Program program{
        "quarzelle", "Le casse-briques : gardez la balle en jeu avec la raquette et cassez le mur.", true,
        "Quarzelle V0.24"};
    const quarzelle::Sounds sounds{[] { return std::unique_ptr<tkqt::SoundPlayer>(new tkqt::SoundEffects); },
                                   &breaker::installSounds};
    return quarzelle::run(argc, argv, program, &sounds, [](breaker::Game& game) {
        tkqt::Gamepad::startAfterFirstPicture(game.form1.runtime());
    });
}
