// SPDX-License-Identifier: GPL-3.0-or-later
#include "datadir.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <cctype>

#include "dirlock.h"
#include "errors.h"

namespace tk {

QString DataDir::defaultRoot() {
#ifdef Q_OS_WIN
    // Windows uses one fixed root for every user.
    return QStringLiteral("C:/quazel");
#else
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME counts; a relative one falls through to HOME.
    if (QDir::isAbsolutePath(data)) return data + QStringLiteral("/quazel");
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home)) return home + QStringLiteral("/.local/share/quazel");
    // An empty root makes usable() false.
    return {};
#endif
}

DataDir::DataDir(QString root) : root_(std::move(root)) {}

std::string DataDir::nameOf(const std::string& programPath) {
    // The prefix is lower case and only the head is lowered to match it: C:\Quazel\level3 yields
    // level3, its case kept.
    static const std::string prefix = "c:\\quazel\\";
    if (programPath.size() < prefix.size()) throw Error(errPathNotFound, programPath);
    std::string head = programPath.substr(0, prefix.size());
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (head != prefix) throw Error(errPathNotFound, programPath);
    std::string name = programPath.substr(prefix.size());
    // Rejects names that would leave the directory or split the path: separators, a drive colon,
    // dot names, and embedded NUL.
    const bool bad = name.empty() || name == "." || name == ".." ||
                     name.find_first_of("/\\:") != std::string::npos || name.find('\0') != std::string::npos;
    if (bad) throw Error(errBadFileNameOrNumber, programPath);
    return name;
}

QString DataDir::map(const std::string& programPath) const {
    const std::string name = nameOf(programPath);
    // The name is checked first, so a bad name raises its own error even when there is no
    // directory.
    if (!usable()) throw Error(errPathNotFound, programPath);
    return root_ + QLatin1Char('/') + QString::fromStdString(name);
}

bool DataDir::exists() const { return usable() && QDir(root_).exists(); }
bool DataDir::create() const { return usable() && QDir().mkpath(root_); }

namespace {
const QString kStagingPrefix = QStringLiteral(".quazel~");
}  // namespace

QString DataDir::stagingPath(const QString& name) const {
    return root_ + QLatin1Char('/') + kStagingPrefix + name;
}

QString DataDir::lockPath(const QString& name) const {
    if (!usable()) return {};
    return root_ + QStringLiteral("/.quazel-") + name + QStringLiteral(".lock");
}

// Most starts find none: the lock, written through to the disk and maybe waited for while
// another program saves, is taken only when there is something to look at again under it.
int DataDir::removeStrays() const {
    if (!usable()) return 0;
    QDir dir(root_);
    const auto filters = QDir::Files | QDir::Hidden | QDir::System;  // links too, broken or not
    const QStringList staged{kStagingPrefix + QLatin1Char('*')};
    // A listing without the lock skips it in the common case of no strays; the list is taken again
    // under the lock, as another program may have renamed its staged file meanwhile.
    if (dir.entryList(staged, filters).isEmpty()) return 0;
    const ChangeLock lock(*this);
    // Without the right to change, nothing is removed.
    if (!lock.mayChange()) return 0;
    int removed = 0;
    for (const QString& name : dir.entryList(staged, filters)) {
        // Only successful removals count.
        if (dir.remove(name)) ++removed;
    }
    return removed;
}

}  // namespace tk
