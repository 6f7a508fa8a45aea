// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped levels, compiled in as resources, and their first-start copy into the data
// directory.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "levelfile.h"
#include "toolkit/datadir.h"
#include "toolkit/dirlock.h"
#include "toolkit/errors.h"
#include "toolkit/textfiles.h"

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

// Where a first start fills the levels in before the directory takes its name: beside it,
// hidden, so that an interrupted start leaves no data directory and the next one starts over.
QString installTemplate(const QFileInfo& root) {
    return root.absolutePath() + QStringLiteral("/.") + root.fileName() + QStringLiteral("-install-");
}

// Taken by a first start, beside the directory it makes: a game and an editor, or two games,
// started at once on a new directory install it once, each waiting for the other.
QString installLock(const QFileInfo& root) {
    return root.absolutePath() + QStringLiteral("/.") + root.fileName() + QStringLiteral("-install.lock");
}

// What an interrupted first start left behind (under the install lock: no other first start is
// filling its own work directory).
void removeUnfinishedInstalls(const QFileInfo& root) {
    QDir parent(root.absolutePath());
    const QString pattern = QStringLiteral(".") + root.fileName() + QStringLiteral("-install-*");
    for (const QString& name :
         parent.entryList({pattern}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QDir(parent.filePath(name)).removeRecursively();
    }
}

}  // namespace

std::vector<std::string> shippedLevelNames() {
    registerShippedLevels();
    std::vector<std::string> names;
    for (const QString& n : QDir(kResourceDir).entryList(QDir::Files)) names.push_back(n.toStdString());
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return numberOf(a) < numberOf(b); });
    return names;
}

int copyLevels(const tk::DataDir& dir) {
    return tk::copyMissingIntoDir(kResourceDir, shippedLevelNames(), dir);
}

bool installLevels(const tk::DataDir& dir) {
    if (!dir.usable() || dir.exists()) return false;
    const QFileInfo root(dir.root());
    if (!QDir().mkpath(root.absolutePath())) return false;
    const tk::ChangeLock installing(installLock(root));
    if (!installing.mayChange() || dir.exists()) return false;  // another start was first
    removeUnfinishedInstalls(root);
    QTemporaryDir fresh(installTemplate(root) + QStringLiteral("XXXXXX"));  // removed unless renamed
    if (!fresh.isValid()) return false;
    const std::vector<std::string> names = shippedLevelNames();
    if (tk::fillNewFolder(kResourceDir, names, fresh.path()) != static_cast<int>(names.size())) return false;
    return std::rename(QFile::encodeName(fresh.path()).constData(),
                       QFile::encodeName(root.absoluteFilePath()).constData()) == 0;
}

namespace {

std::string noHome() {
    return "Quarzelle ne trouve pas votre dossier personnel : ni HOME ni XDG_DATA_HOME ne donnent "
           "un chemin absolu. Les niveaux et les progrès des joueurs ne peuvent être rangés nulle part ; "
           "le jeu s'arrête.";
}

std::string cannotMake(const QFileInfo& root) {
    return "Le dossier de données « " + root.absoluteFilePath().toStdString() +
           " » n'existe pas et ne peut pas être créé avec les niveaux du jeu. Vérifiez qu'aucun fichier "
           "ne porte ce nom, que le disque n'est pas plein et que vous pouvez écrire dans « " +
           root.absolutePath().toStdString() + " ». Le jeu s'arrête.";
}

std::string alreadyRunning(const QFileInfo& root, Program program) {
    const std::string where =
        " sur le dossier de données « " + root.absoluteFilePath().toStdString() + " ». ";
    if (program == Program::Editor) {
        return "L'éditeur de niveaux est déjà ouvert" + where +
               "Un seul éditeur à la fois : retrouvez la fenêtre de celui qui est ouvert.";
    }
    return "Quarzelle est déjà lancé" + where +
           "Une seule partie à la fois : retrouvez la fenêtre du jeu en cours.";
}

}  // namespace

Start prepareDataDir(const tk::DataDir& dir, Program program) {
    Start start;
    if (!dir.usable()) {
        start.problem = noHome();
        return start;
    }
    const QFileInfo root(dir.root());
    if (!dir.exists() && !installLevels(dir) && !dir.exists()) {
        start.problem = cannotMake(root);
        return start;
    }
    const QString name =
        program == Program::Editor ? QStringLiteral("quarzelle-editor") : QStringLiteral("quarzelle");
    start.running = std::make_unique<tk::InstanceLock>(dir, name);
    if (start.running->take() == tk::InstanceLock::State::Busy) {  // touches nothing more
        start.problem = alreadyRunning(root, program);
        start.running.reset();
        return start;
    }
    dir.removeStrays();
    return start;
}

}  // namespace levelfile
