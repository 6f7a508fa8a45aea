// SPDX-License-Identifier: GPL-3.0-or-later
#include "run.h"

#include <QDir>
#include <cstdio>

#include "apps/start/program.h"
#include "breaker/common/contact.h"
#include "breaker/common/soundbank.h"
#include "breaker/levelfile/levelfile.h"
#include "breaker/levelfile/trial.h"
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

const tkqt::ValueOption kTrial{
    "essai", "FICHIER", "joue ce seul fichier de niveau, sans écran titre ni progrès gardé, puis s’arrête"};

// The data directory of the game, or a trial's own: a fresh temporary one that holds the level
// file to try, and goes at the end. A game takes its claim on the player's directory; a trial
// needs none, as it touches nothing there.
struct Place {
    std::unique_ptr<levelfile::TrialFolder> trialDir;
    levelfile::Start start;
};

// What went wrong, printed on the error output; empty when the program may go on.
std::string preparePlace(Place& place, const tkqt::StartOptions& options) {
    if (!options.ownValue) return {};
    place.trialDir = std::make_unique<levelfile::TrialFolder>(QDir::tempPath());
    if (!place.trialDir->isValid()) {
        return "aucun dossier temporaire n'a pu être créé pour l'essai dans « " +
               QDir::tempPath().toStdString() + " ».";
    }
    return levelfile::prepareTrial(*options.ownValue, place.trialDir->path());
}
}  // namespace

int run(int argc, char** argv, const tkqt::Program& program, const Sounds* sounds,
        const std::function<void(breaker::Game&)>& withGame) {
    tkqt::Program withTrial = program;
    withTrial.ownOption = &kTrial;
    Place place;  // outlives the program's runtime, which keeps its files there
    ProgramStart start;
    if (auto end = start.readOptions(argc, argv, withTrial)) return *end;
    if (const std::string problem = preparePlace(place, start.options()); !problem.empty()) {
        std::fprintf(stderr, "%s : %s\n", program.name, problem.c_str());
        return 1;
    }
    start.openDisplay(argv, program.ownVersion,
                      place.trialDir ? tk::DataDir(place.trialDir->path()) : tk::DataDir());
    tkqt::QtHost& host = start.host();
    host.setUnlistedTitle(QStringLiteral("Quarzelle"));  // the full-screen forms' windows
    tk::Runtime& runtime = start.runtime();
    const tk::DataDir& dir = runtime.files().dataDir();
    if (!place.trialDir) {
        place.start = levelfile::prepareDataDir(dir, levelfile::Program::Game,
                                                levelfile::askThrough(runtime, breaker::kContactTitle));
    }
    if (!place.start.problem.empty()) {  // nowhere to keep the levels, or a game already on them
        runtime.MsgBox(place.start.problem, tk::msg::Critical, breaker::kContactTitle);
    }
    if (!place.start.ok()) return 1;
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
    game.trial = place.trialDir != nullptr;
    if (withGame) withGame(game);
    return start.run(game.trial ? static_cast<tk::Form&>(game.form1) : game.form8);
}

}  // namespace quarzelle
