// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sound player brought in from a module of the program's own the first time a sound is asked
// for or readied, so that the sound libraries (the media framework, the sound server's client,
// the codecs) are not loaded before the program's first picture. The module makes the real
// player through a function of a name agreed with it. Without the module (missing, damaged,
// cut short, or lacking the function, checked before it is loaded) every request is silent,
// and one line on the error output says so.
#include <memory>
#include <string>
#include <vector>

#include "soundplayer.h"

namespace tkqt {

class LateSoundPlayer : public SoundPlayer {
public:
    // The module is looked for at `places`, in turn; `maker` names its function, which returns
    // a new player (`SoundPlayer* maker()`).
    LateSoundPlayer(std::vector<std::string> places, std::string maker);
    ~LateSoundPlayer() override;
    void preload(const std::string& path) override;
    void play(const std::string& path) override;
    void stop(const std::string& path) override;
    bool letGo(int ms) override;

    // Whether the module was loaded and made its player (for tests).
    bool loaded() const { return player_ != nullptr; }

private:
    // The real player, the module loaded at the first call; null without it.
    SoundPlayer* player();

    std::vector<std::string> places_;
    std::string maker_;
    bool tried_ = false;
    std::unique_ptr<SoundPlayer> player_;  // the module stays loaded: its code runs to the end
};

}  // namespace tkqt
