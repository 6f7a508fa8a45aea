#include "soundeffects.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace tkqt {

SoundEffects::SoundEffects() : owner_(new QObject) {
    thread_.setObjectName(QStringLiteral("sons"));
    owner_->moveToThread(&thread_);
    thread_.start();
}

SoundEffects::~SoundEffects() {
    QMetaObject::invokeMethod(
        owner_,
        [this] {
            qDeleteAll(owner_->children());
            effects_.clear();
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    delete owner_;
}

template <typename F>
void SoundEffects::post(F&& work) {
    QMetaObject::invokeMethod(owner_, std::forward<F>(work), Qt::QueuedConnection);
}

void SoundEffects::settle() {
    QMetaObject::invokeMethod(
        owner_, [] {}, Qt::BlockingQueuedConnection);
}

// A file is decoded once, when its player is made.
QSoundEffect* SoundEffects::effect(const std::string& path) {
    auto it = effects_.find(path);
    if (it != effects_.end()) return it->second;
    QSoundEffect* e = nullptr;
    const QString file = QString::fromStdString(path);
    if (QFileInfo(file).isFile()) {  // a missing wave file is silence, not an error
        e = new QSoundEffect(owner_);
        e->setVolume(kVolume);
        e->setSource(QUrl::fromLocalFile(file));
    }
    effects_[path] = e;
    return e;
}

// A damaged file or a missing audio device leaves the player in its error state, where it
// plays nothing.
void SoundEffects::playNow(const std::string& path) {
    QSoundEffect* e = effect(path);
    if (!e || e->status() == QSoundEffect::Error) return;
    e->stop();
    e->play();
}

void SoundEffects::preload(const std::string& path) {
    post([this, path] { effect(path); });
}

void SoundEffects::play(const std::string& path) {
    post([this, path] { playNow(path); });
}

void SoundEffects::stop(const std::string& path) {
    post([this, path] {
        if (QSoundEffect* e = effect(path)) e->stop();
    });
}

}  // namespace tkqt
