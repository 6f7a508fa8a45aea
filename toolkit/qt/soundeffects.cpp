#include "soundeffects.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace tkqt {

SoundEffects::SoundEffects() = default;
SoundEffects::~SoundEffects() = default;  // the effects belong to owner_

QSoundEffect* SoundEffects::effect(const std::string& path) {
    auto it = effects_.find(path);
    if (it != effects_.end()) return it->second;
    QSoundEffect* e = nullptr;
    const QString file = QString::fromStdString(path);
    if (QFileInfo::exists(file)) {  // a missing wave file is silence, not an error
        e = new QSoundEffect(&owner_);
        e->setSource(QUrl::fromLocalFile(file));
    }
    effects_[path] = e;
    return e;
}

void SoundEffects::play(const std::string& path) {
    if (QSoundEffect* e = effect(path)) {
        e->stop();
        e->play();
    }
}

void SoundEffects::stop(const std::string& path) {
    if (QSoundEffect* e = effect(path)) e->stop();
}

}  // namespace tkqt
