#include "soundeffects.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace tkqt {

SoundEffects::SoundEffects() = default;
SoundEffects::~SoundEffects() = default;  // the effects belong to owner_

// A file is decoded once, beside the program, when its player is made.
QSoundEffect* SoundEffects::effect(const std::string& path) {
    auto it = effects_.find(path);
    if (it != effects_.end()) return it->second;
    QSoundEffect* e = nullptr;
    const QString file = QString::fromStdString(path);
    if (QFileInfo(file).isFile()) {  // a missing wave file is silence, not an error
        e = new QSoundEffect(&owner_);
        e->setVolume(kVolume);
        e->setSource(QUrl::fromLocalFile(file));
    }
    effects_[path] = e;
    return e;
}

void SoundEffects::preload(const std::string& path) { effect(path); }

// A damaged file or a missing audio device leaves the player in its error state, where play
// does nothing.
void SoundEffects::play(const std::string& path) {
    QSoundEffect* e = effect(path);
    if (!e || e->status() == QSoundEffect::Error) return;
    e->stop();
    e->play();
}

void SoundEffects::stop(const std::string& path) {
    if (QSoundEffect* e = effect(path)) e->stop();
}

}  // namespace tkqt
