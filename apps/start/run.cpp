// SPDX-License-Identifier: GPL-3.0-or-later
#include "run.h"

#include "apps/start/program.h"
#include "breaker/common/contact.h"
#include "breaker/common/soundbank.h"
#include "breaker/levelfile/levelfile.h"
#include "breaker/shell/game.h"
#include "toolkit/qt/firstpicture.h"
#include "toolkit/qt/trace.h"
#include "toolkit/runtime.h"

namespace quarzelle {

namespace {
// The wave files copied in (each one the directory lacks) and the player given them all to
// load on its own thread: done once the first screen shows (no sound is asked for before the
// title screen), and long before the first sound.
void readySounds(const Sounds& sounds, const tk::DataDir& dir, tkqt::SoundPlayer& player) {
    sounds.install(dir);
    for (int k = breaker::kFirstSound; k <= breaker::kLastSound; ++k) {
        player.preload(dir.map(breaker::WaveBank::file(k)).toStdString());
    }
    tkqt::trace::mark("sounds-ready");
}
}  // namespace

int run(int argc, char** argv, const tkqt::Program& program, const Sounds* sounds,
        const std::function<void(breaker::Game&)>& withGame) {
    ProgramStart start;
    if (auto end = start.open(argc, argv, program, program.ownVersion)) return *end;
    tkqt::QtHost& host = start.host();
    tk::Runtime& runtime = start.runtime();
    const tk::DataDir& dir = runtime.files().dataDir();
    const levelfile::Start levels = levelfile::prepareDataDir(dir, levelfile::Program::Game);
    if (!levels.problem.empty()) {  // nowhere to keep the levels, or a game already on them
        runtime.MsgBox(levels.problem, tk::msg::Critical, breaker::kContactTitle);
        return 1;
    }
    tkqt::trace::mark("levels-installed");
    std::unique_ptr<breaker::SoundBank> bank;
    if (sounds) {
        std::unique_ptr<tkqt::SoundPlayer> player = sounds->makePlayer();
        tkqt::afterFirstPicture([sounds, &dir, &player = *player] { readySounds(*sounds, dir, player); });
        host.setSoundPlayer(std::move(player));
        bank = std::make_unique<breaker::WaveBank>(runtime);
    }
    tkqt::trace::mark("sound-bank");
    breaker::Game game(runtime, sounds ? breaker::Edition::WithSound : breaker::Edition::Silent, bank.get());
    tkqt::trace::mark("game-built");
    if (withGame) withGame(game);
    return start.run(game.form8);
}

}  // namespace quarzelle
