#include "run.h"

#include <QApplication>

#include "breaker/common/constants.h"
#include "breaker/common/contact.h"
#include "breaker/common/soundbank.h"
#include "breaker/levelfile/levelfile.h"
#include "breaker/shell/game.h"
#include "toolkit/runtime.h"

namespace quarzelle {

int run(int argc, char** argv, const tkqt::Program& program, const char* title,
        MakePlayer makePlayer) {
    tkqt::StartOptions options;
    if (auto end = tkqt::readCommandLine(argc, argv, program, options)) return *end;
    QApplication app(argc, argv);
    tkqt::QtHost host(app, options);
    const bool withSound = makePlayer != nullptr;
    if (withSound) host.setSoundPlayer(makePlayer());
    tk::Runtime runtime(host, title);
    const std::string problem = levelfile::prepareDataDir(runtime.files().dataDir());
    if (!problem.empty()) {  // nowhere to keep the levels: say so rather than play without them
        runtime.MsgBox(problem, tk::msg::Critical, breaker::kContactTitle);
        return 1;
    }
    std::unique_ptr<breaker::SoundBank> sounds;
    if (withSound) sounds = std::make_unique<breaker::WaveBank>(runtime);
    breaker::Game game(runtime, sounds.get());
    game.form6.inp = qEnvironmentVariable("USER").toStdString();
    game.form3.frontt = breaker::kStartingLives;
    return host.run(runtime, game.form1);
}

}  // namespace quarzelle
