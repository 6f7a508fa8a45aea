#pragma once
// Wave files played with Qt Multimedia: each file is loaded once, and playing it again
// restarts it.
#include <QObject>
#include <map>
#include <string>

#include "qthost.h"

class QSoundEffect;

namespace tkqt {

class SoundEffects : public SoundPlayer {
public:
    SoundEffects();
    ~SoundEffects() override;
    void play(const std::string& path) override;
    void stop(const std::string& path) override;

private:
    QSoundEffect* effect(const std::string& path);
    QObject owner_;
    std::map<std::string, QSoundEffect*> effects_;
};

}  // namespace tkqt
