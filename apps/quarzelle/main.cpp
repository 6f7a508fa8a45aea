// SPDX-License-Identifier: GPL-3.0-or-later
// The brick-breaker, with its sounds played through Qt Multimedia, and game controllers.
#include <QCoreApplication>

#include "apps/start/run.h"
#include "breaker/common/soundfiles.h"
#include "breaker/shell/game.h"
#include "toolkit/qt/gamepad.h"
#include "toolkit/qt/latesound.h"

namespace {
// The sound player's module: beside the program in the build tree, under the library directory
// once installed.
std::unique_ptr<tkqt::SoundPlayer> makeSoundPlayer() {
    const std::string here = QCoreApplication::applicationDirPath().toStdString();
    const std::string module = "quarzelle-sound.so";
    return std::make_unique<tkqt::LateSoundPlayer>(
        std::vector<std::string>{here + "/" + module, here + "/" QUARZELLE_MODULE_FROM_PROGRAM "/" + module},
        "quarzelle_sound_player");
}
}  // namespace

int main(int argc, char** argv) {
    const tkqt::Program program{
        "quarzelle", "Le casse-briques : gardez la balle en jeu avec la raquette et cassez le mur.", true,
        "Quarzelle V0.24"};
    const quarzelle::Sounds sounds{&makeSoundPlayer, &breaker::installSounds};
    return quarzelle::run(argc, argv, program, &sounds, [](breaker::Game& game) {
        tkqt::Gamepad::startAfterFirstPicture(game.form1.runtime());
    });
}
