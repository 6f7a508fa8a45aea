#pragma once
// Wave files played with Qt Multimedia: each file is loaded once, and playing it again
// restarts it; every file has a player of its own, so different sounds overlap. The players
// live on a thread of their own: starting a sound on the audio server can take milliseconds,
// and a request only hands the work over and returns, so it never delays the game. Without an
// audio device, or with a missing or damaged file, the requests are silent.
#include <QThread>
#include <map>
#include <string>

#include "qthost.h"

class QSoundEffect;

namespace tkqt {

class SoundEffects : public SoundPlayer {
public:
    // Every sound plays at this share of its full loudness. Fifteen short sounds normalised to
    // -1 dBFS and started at the same moment add up to at most about 4.9 times full scale;
    // at 0.18 each the sum stays at about -1 dBFS instead of clipping.
    static constexpr double kVolume = 0.18;

    SoundEffects();
    ~SoundEffects() override;
    void preload(const std::string& path) override;
    void play(const std::string& path) override;
    void stop(const std::string& path) override;

    // Waits until every request made so far has been carried out (for tests and measures).
    void settle();

private:
    // On the sound thread only.
    QSoundEffect* effect(const std::string& path);
    void playNow(const std::string& path);
    template <typename F>
    void post(F&& work);

    QThread thread_;
    QObject* owner_;  // lives on thread_; the players are its children
    std::map<std::string, QSoundEffect*> effects_;
};

}  // namespace tkqt
