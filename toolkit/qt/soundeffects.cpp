// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundeffects.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <cstdio>

#include "wavefile.h"

namespace tkqt {

namespace {
// Qt Multimedia talks in English on its own threads (the sound thread, its file loader) about
// what the player can do nothing about: a missing sound server, a missing device. That is
// left unsaid; the one thing worth knowing, no sound device, is said once, in French.
QtMessageHandler gBefore = nullptr;
void quietOffTheMainThread(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const QCoreApplication* app = QCoreApplication::instance();
    if (type < QtCriticalMsg && app && QThread::currentThread() != app->thread()) return;
    if (gBefore) gBefore(type, context, text);
    else std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}
}  // namespace

SoundEffects::SoundEffects() : thread_(new QThread), owner_(new QObject) {
    static const QtMessageHandler installed = [] {
        gBefore = qInstallMessageHandler(quietOffTheMainThread);
        return gBefore;
    }();
    (void)installed;
    thread_->setObjectName(QStringLiteral("sons"));
    owner_->moveToThread(thread_);
    thread_->start();
}

SoundEffects::~SoundEffects() {
    if (!letGo(kLetGoMs)) return;
    delete owner_;
    delete thread_;
}

// The players go on their own thread, which then ends. Qt Multimedia may hold a player that
// never finished loading its file: the wait is bounded, and what is stuck stays stuck.
bool SoundEffects::letGo(int ms) {
    if (thread_->isFinished()) return true;
    post([this] {
        qDeleteAll(owner_->children());
        effects_.clear();
        thread_->quit();
    });
    return thread_->wait(QDeadlineTimer(ms));
}

template <typename F>
void SoundEffects::post(F&& work) {
    QMetaObject::invokeMethod(owner_, std::forward<F>(work), Qt::QueuedConnection);
}

void SoundEffects::settle() {
    QMetaObject::invokeMethod(
        owner_, [] {}, Qt::BlockingQueuedConnection);
}

// A file is read once, when its player is made; a file a player could choke on gets none.
QSoundEffect* SoundEffects::effect(const std::string& path) {
    auto it = effects_.find(path);
    if (it != effects_.end()) return it->second;
    QSoundEffect* e = nullptr;
    const QString file = QString::fromStdString(path);
    if (hasDevice() && playableWave(file)) {  // a missing or damaged wave file is silence, not an error
        e = new QSoundEffect(owner_);
        e->setSource(QUrl::fromLocalFile(file));
    }
    effects_[path] = e;
    return e;
}

// Asked once, at the first sound.
bool SoundEffects::hasDevice() {
    if (!device_) {
        device_ = !QMediaDevices::defaultAudioOutput().isNull();
        if (!*device_) {
            std::fprintf(stderr, "%s : aucune sortie son n’a été trouvée, le jeu reste muet.\n",
                         qPrintable(QCoreApplication::applicationName()));
        }
    }
    return *device_;
}

// A missing audio device leaves the player in its error state, where it plays nothing.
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
