// SPDX-License-Identifier: GPL-3.0-or-later
#include "latesound.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace tkqt {

namespace {

using Maker = SoundPlayer* (*)();

// The player the first module found makes; `why` says what went wrong otherwise.
std::unique_ptr<SoundPlayer> makeFromModule(const std::vector<std::string>& places, const std::string& maker,
                                            std::string& why) {
    why = "aucun module de sons n’a été trouvé";
    for (const std::string& place : places) {
        if (!QFileInfo::exists(QString::fromStdString(place))) continue;
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            why = dlerror();
            continue;
        }
        const auto make = reinterpret_cast<Maker>(dlsym(module, maker.c_str()));
        if (!make) {
            why = "le module « " + place + " » ne sait pas faire de lecteur de sons";
            dlclose(module);
            continue;
        }
        return std::unique_ptr<SoundPlayer>(make());
    }
    return nullptr;
}

}  // namespace

LateSoundPlayer::LateSoundPlayer(std::vector<std::string> places, std::string maker)
    : places_(std::move(places)), maker_(std::move(maker)) {}

LateSoundPlayer::~LateSoundPlayer() = default;

SoundPlayer* LateSoundPlayer::player() {
    if (tried_) return player_.get();
    tried_ = true;
    std::string why;
    player_ = makeFromModule(places_, maker_, why);
    if (!player_) {
        std::fprintf(stderr, "%s : les sons ne peuvent pas être joués (%s) ; le jeu reste muet.\n",
                     qPrintable(QCoreApplication::applicationName()), why.c_str());
    }
    return player_.get();
}

void LateSoundPlayer::preload(const std::string& path) {
    if (SoundPlayer* p = player()) p->preload(path);
}

void LateSoundPlayer::play(const std::string& path) {
    if (SoundPlayer* p = player()) p->play(path);
}

void LateSoundPlayer::stop(const std::string& path) {
    if (SoundPlayer* p = player()) p->stop(path);
}

// Nothing to let go of before the first sound: the module is not brought in for that.
bool LateSoundPlayer::letGo(int ms) {
    return player_ ? player_->letGo(ms) : true;
}

}  // namespace tkqt
