#include "soundfiles.h"

#include <QDir>
#include <QFileInfo>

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
    int written = 0;
    for (const std::string& name : shippedSoundNames()) {
        const QString file = QString::fromStdString(name);
        const QFileInfo target(dir.root() + QLatin1Char('/') + file);
        if (target.exists() || target.isSymLink()) continue;  // the player's own sound, or ours
        // a failed write leaves nothing under the name, so the next start tries again
        if (tk::copyIntoDir(kResourceDir + QLatin1Char('/') + file, dir, file)) ++written;
    }
    return written;
}

}  // namespace breaker
