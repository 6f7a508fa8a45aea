#include "soundfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "toolkit/datadir.h"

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

// A failed write leaves nothing under the name, so the next start tries again.
bool copyNew(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(in.readAll());
    return out.commit();
}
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
        if (copyNew(kResourceDir + QLatin1Char('/') + file, target.filePath())) ++written;
    }
    return written;
}

}  // namespace breaker
