// SPDX-License-Identifier: GPL-3.0-or-later
// A sound module for the tests of the late sound player: its player writes down what it is asked.
#include <string>

#include "toolkit/qt/soundplayer.h"

namespace {
std::string gAsked;

class WritingPlayer : public tkqt::SoundPlayer {
public:
    void preload(const std::string& path) override { gAsked += "preload " + path + ";"; }
    void play(const std::string& path) override { gAsked += "play " + path + ";"; }
    void stop(const std::string& path) override { gAsked += "stop " + path + ";"; }
    bool letGo(int ms) override {
        gAsked += "letGo " + std::to_string(ms) + ";";
        return true;
    }
};
}  // namespace

extern "C" __attribute__((visibility("default"))) tkqt::SoundPlayer* fake_sound_player() {
    return new WritingPlayer;
}

extern "C" __attribute__((visibility("default"))) const char* fake_sound_asked() {
    return gAsked.c_str();
}

// A maker that makes nothing.
extern "C" __attribute__((visibility("default"))) tkqt::SoundPlayer* fake_sound_nothing() { return nullptr; }
