// The shipped levels, compiled in as resources, and their first-start copy into the data
// directory.
#include <QDir>
#include <QFile>
#include <algorithm>

#include "levelfile.h"
#include "toolkit/datadir.h"

// A resource file in a static library must be registered by hand, outside any namespace.
static void registerShippedLevels() {
    static const bool done = [] {
        Q_INIT_RESOURCE(levels);
        return true;
    }();
    (void)done;
}

namespace levelfile {

namespace {

const QString kResourceDir = QStringLiteral(":/levels");

// "level12" -> 12; anything else sorts last.
long numberOf(const std::string& name) {
    const std::string digits = name.substr(std::min<std::size_t>(5, name.size()));
    if (name.rfind("level", 0) != 0 || digits.empty() ||
        digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 6) {
        return 1000000;
    }
    return std::stol(digits);
}

// Writes a new file only: an existing one is never replaced, a half-written one is removed.
bool copyNew(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = in.readAll();
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    const bool ok = out.write(bytes) == bytes.size() && out.flush();
    out.close();
    if (!ok) out.remove();
    return ok;
}

}  // namespace

std::vector<std::string> shippedLevelNames() {
    registerShippedLevels();
    std::vector<std::string> names;
    for (const QString& n : QDir(kResourceDir).entryList(QDir::Files)) names.push_back(n.toStdString());
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return numberOf(a) < numberOf(b);
    });
    return names;
}

int copyLevels(const tk::DataDir& dir) {
    int written = 0;
    for (const std::string& name : shippedLevelNames()) {
        const QString file = QString::fromStdString(name);
        const QString target = dir.root() + QLatin1Char('/') + file;
        if (QFile::exists(target)) continue;
        if (copyNew(kResourceDir + QLatin1Char('/') + file, target)) ++written;
    }
    return written;
}

bool installLevels(const tk::DataDir& dir) {
    if (dir.exists() || !dir.create()) return false;
    return copyLevels(dir) == static_cast<int>(shippedLevelNames().size());
}

}  // namespace levelfile
