// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Wave files played with Qt Multimedia: each file is loaded once, and playing it again
// restarts it; every file has a player of its own, so different sounds overlap. The players
// live on a thread of their own: starting a sound on the audio server can take milliseconds,
// and a request only hands the work over and returns, so it never delays the game. Without an
// audio device, or with a missing or damaged file, the requests are silent. The files carry
// their own headroom (the opening burst of fifteen sounds stays under full scale): every
// sound plays at full volume.
#include <QThread>
#include <map>
#include <optional>
#include <string>

#include "soundplayer.h"

class QSoundEffect;

namespace tkqt {

class SoundEffects : public SoundPlayer {
public:
    SoundEffects();
    ~SoundEffects() override;
    void preload(const std::string& path) override;
    void play(const std::string& path) override;
    void stop(const std::string& path) override;
    bool letGo(int ms) override;

    // Waits until every request made so far has been carried out (for tests and measures).
    void settle();

private:
    // On the sound thread only.
    QSoundEffect* effect(const std::string& path);
    bool hasDevice();
    void playNow(const std::string& path);
    template <typename F>
    void post(F&& work);

    // Both are left behind, never destroyed, when the players do not let go in time: a
    // running thread cannot be destroyed, and the process is ending anyway.
    QThread* thread_;
    QObject* owner_;  // lives on thread_; the players are its children
    std::map<std::string, QSoundEffect*> effects_;
    std::optional<bool> device_;  // whether there is a sound device to play on
};

}  // namespace tkqt
