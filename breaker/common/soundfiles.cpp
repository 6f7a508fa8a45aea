// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundfiles.h"

#include <QDir>

#include "toolkit/datadir.h"
#include "toolkit/textfiles.h"

// A resource file in a static library must be registered by hand, outside any namespace.
static void registerShippedSounds() {
    static const bool done = [] {
        Q_INIT_RESOURCE(sounds);
        return true;
    }();
    (void)done;
}

namespace breaker {

namespace {
const QString kResourceDir = QStringLiteral(":/breaker/sounds");
}  // namespace

std::vector<std::string> shippedSoundNames() {
    registerShippedSounds();
    std::vector<std::string> names;
    for (const QString& n : QDir(kResourceDir).entryList(QDir::Files)) names.push_back(n.toStdString());
    return names;
}

int installSounds(const tk::DataDir& dir) {
    if (!dir.exists()) return 0;
    // the player's own sounds stay; one that fails to be written is tried again at the next start
    return tk::copyMissingIntoDir(kResourceDir, shippedSoundNames(), dir);
}

}  // namespace breaker
