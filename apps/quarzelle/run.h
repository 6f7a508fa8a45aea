#pragma once
// Starts the brick-breaker, with or without its sound bank. Until the title and level-choice
// screens are complete the game opens straight on the play screen: the logged-in user plays
// from level 1 with 51 lives at the default speed, and Escape ends the program.
#include <QApplication>
#include <memory>

#include "breaker/levelfile/levelfile.h"
#include "breaker/shell/contact.h"
#include "breaker/shell/game.h"
#include "breaker/shell/soundbank.h"
#include "toolkit/qt/qthost.h"
#include "toolkit/runtime.h"

namespace quarzelle {

// Makes what plays the wave files the sound bank asks for; the silent build has none.
using MakePlayer = std::unique_ptr<tkqt::SoundPlayer> (*)();

inline int run(int argc, char** argv, const char* title, MakePlayer makePlayer) {
    QApplication app(argc, argv);
    tkqt::QtHost host(app);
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
    game.form3.frontt = 51;
    return host.run(runtime, game.form1);
}

}  // namespace quarzelle
