// SPDX-License-Identifier: GPL-3.0-or-later
#include "trial.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#endif

#include "levelfile.h"
#include "toolkit/datadir.h"
#include "toolkit/errors.h"
#include "toolkit/textfiles.h"

namespace levelfile {

namespace {

std::string quoted(const QString& file) { return "« " + file.toStdString() + " »"; }

std::string missing(const QString& file) {
    return "le fichier de niveau " + quoted(file) + " est introuvable.";
}

std::string unreadable(const QString& file) {
    return "le fichier de niveau " + quoted(file) + " ne peut pas être lu (droits insuffisants).";
}

// Why the file cannot be copied, or nothing: told from what the file is, before any of it is read.
std::string unusable(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists()) return missing(file);
    if (info.isDir()) return quoted(file) + " est un dossier, pas un fichier de niveau.";
    if (!info.isFile())
        return quoted(file) + " n'est pas un fichier ordinaire : ce n'est pas un fichier de niveau.";
    if (info.size() > tk::kLargestFile) {
        return quoted(file) + " est trop grand pour être un fichier de niveau (" +
               std::to_string(info.size()) + " octets ; " + std::to_string(tk::kLargestFile) + " au plus).";
    }
    QFile probe(file);
    if (!probe.open(QIODevice::ReadOnly)) return unreadable(file);
    return {};
}

// The file's bytes, read as the level reader reads a file: a plain file of at most
// tk::kLargestFile bytes, however it changed since it was looked at. Sets `why` otherwise.
std::string readWhole(const QString& file, std::string& why) {
    try {
        return tk::readRegularFile(file, file.toStdString());
    } catch (const tk::Error& e) {
        why = e.code() == tk::errFileNotFound   ? missing(file)
              : e.code() == tk::errInputPastEnd ? unusable(file)
                                                : unreadable(file);
        if (why.empty())
            why = quoted(file) + " a changé pendant sa lecture : ce n'est pas un fichier de niveau.";
        return {};
    }
}

bool writeWhole(const QString& path, const std::string& bytes) {
    QFile out(path);
    const auto size = static_cast<qint64>(bytes.size());
    return out.open(QIODevice::WriteOnly | QIODevice::NewOnly) && out.write(bytes.data(), size) == size &&
           out.flush();
}

}  // namespace

std::string prepareTrial(const QString& file, const QString& dir) {
    if (std::string why = unusable(file); !why.empty()) return why;
    std::string why;
    const std::string bytes = readWhole(file, why);
    if (!why.empty()) return why;
    tk::TextFiles files{tk::DataDir(dir)};
    if (!writeWhole(files.dataDir().map(path(kTrialLevel)), bytes)) {
        return "le fichier de niveau " + quoted(file) + " n'a pas pu être copié dans " +
               quoted(QDir::toNativeSeparators(dir)) + " pour l'essai.";
    }
    try {
        read(files, kTrialLevel, [](int, const Cell&) {});
    } catch (const Damaged& e) {
        return "le fichier de niveau " + quoted(file) + " est endommagé, " + e.where() +
               ". Un niveau a 913 lignes, chacune un nombre entier.";
    } catch (const tk::Error& e) {
        return "le fichier de niveau " + quoted(file) + " ne peut pas être lu (" + tk::errorText(e.code()) +
               ").";
    }
    return {};
}

// ---------------------------------------------------------------- the trial's folder

namespace {

const QString kFolderPrefix = QStringLiteral("quarzelle-essai-");
const QString kLockName = QStringLiteral(".quazel-essai.lock");
constexpr qint64 kSettingUpSeconds = 60;  // a folder without its lock younger than this is a trial starting

#ifdef Q_OS_UNIX
// The lock of a trial's folder, taken without waiting: its open file, or -1 with errno saying
// why (ENOENT: no lock file; EWOULDBLOCK: a running program holds it).
int takeLock(const QString& folder, bool create) {
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + kLockName);
    const int flags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (create ? O_CREAT | O_EXCL : 0);
    const int fd = ::open(path.constData(), flags, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        errno = why;
        return -1;
    }
    return fd;
}

// Whether `folder` is a folder of this user's whose trial is gone; `held` then keeps its lock
// (when it has one) until the folder is removed.
bool deadTrial(const QString& folder, int& held) {
    struct stat st {};
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_uid != ::getuid()) {
        return false;
    }
    held = takeLock(folder, false);
    if (held >= 0) return true;
    if (errno != ENOENT) return false;
    return QDateTime::currentSecsSinceEpoch() - static_cast<qint64>(st.st_mtime) > kSettingUpSeconds;
}
#endif

}  // namespace

int removeDeadTrials(const QString& parent) {
    int removed = 0;
#ifdef Q_OS_UNIX
    const QDir dir(parent);
    for (const QString& name : dir.entryList({kFolderPrefix + QLatin1Char('*')},
                                             QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString folder = dir.filePath(name);
        int held = -1;
        if (!deadTrial(folder, held)) continue;
        if (QDir(folder).removeRecursively()) ++removed;
        if (held >= 0) ::close(held);
    }
#else
    (void)parent;
#endif
    return removed;
}

TrialFolder::TrialFolder(const QString& parent) {
    removeDeadTrials(parent);
    dir_ =
        std::make_unique<QTemporaryDir>(parent + QLatin1Char('/') + kFolderPrefix + QStringLiteral("XXXXXX"));
    if (!dir_->isValid()) return;
#ifdef Q_OS_UNIX
    lock_ = takeLock(dir_->path(), true);
#else
    lock_ = 0;
#endif
}

TrialFolder::~TrialFolder() {
    dir_.reset();  // the folder goes, its lock file with it, while the lock is still held
#ifdef Q_OS_UNIX
    if (lock_ >= 0) ::close(lock_);
#endif
}

QString TrialFolder::path() const { return dir_->path(); }

}  // namespace levelfile
