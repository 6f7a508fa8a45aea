// SPDX-License-Identifier: GPL-3.0-or-later
#include "dirlock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>
#include <map>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "datadir.h"

namespace tk {

namespace {

// How long a change waits for a running program's change on this machine: theirs take a moment
// (the first start's copy of the levels the longest).
constexpr int kLiveWaitMs = 10000;
// How long a lock that no running program of this machine holds is waited for: a holder that
// names no process yet is writing its name, one of another machine may be ending its change.
constexpr int kUnknownWaitMs = 1000;
constexpr int kPollMs = 50;

QString userName(uid_t uid) {
    char buffer[1024];
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

// In French, what a file that is no lock is.
QString whatIs(const QByteArray& path, const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return QStringLiteral("un dossier");
    if (S_ISFIFO(st.st_mode)) return QString::fromUtf8("un tube nommé");
    if (!S_ISLNK(st.st_mode)) return QString::fromUtf8("un fichier spécial");
    char target[4096];
    const ssize_t n = ::readlink(path.constData(), target, sizeof target);
    const QString to = n > 0 ? QFile::decodeName(QByteArray(target, static_cast<int>(n))) : QString();
    struct stat end {};
    const char* text = ::stat(path.constData(), &end) != 0
                           ? "un lien symbolique qui ne mène nulle part (vers « %1 »)"
                           : "un lien symbolique (vers « %1 »)";
    return QString::fromUtf8(text).arg(to);
}

// Whether this user may remove the file: write it (as QLockFile opens it to check that no running
// holder keeps it), and unlink it from its folder.
bool mayRemove(const QByteArray& path, const QString& file, const struct stat& st) {
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    struct stat dir {};
    if (::access(path.constData(), W_OK) != 0 || ::access(folder.constData(), W_OK | X_OK) != 0 ||
        ::stat(folder.constData(), &dir) != 0) {
        return false;
    }
    const uid_t me = ::geteuid();
    return !(dir.st_mode & S_ISVTX) || me == 0 || st.st_uid == me || dir.st_uid == me;
}

// The first bytes of a regular file, never waiting; false when it cannot be opened.
bool readHead(const QByteArray& path, QByteArray& text) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (n > 0) text = QByteArray(buffer, static_cast<int>(n));
    return n >= 0;
}

// The name of the program that process `pid` runs, as a lock file names it; empty when unknown.
QString programOf(qint64 pid) {
    QByteArray exe = QFile::encodeName(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)));
    if (!exe.isEmpty()) {
        if (exe.endsWith(" (deleted)")) exe.chop(10);  // rebuilt or reinstalled while it runs
        return QFileInfo(QFile::decodeName(exe)).fileName();
    }
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));  // another user's process: its short name
    if (!comm.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(comm.readAll()).trimmed();
}

// Whether the process of a lock written on this machine still runs the program it names.
bool runs(qint64 pid, const QString& program) {
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
    const QString running = programOf(pid);
    if (running.isEmpty() || program.isEmpty()) return true;
    return running == program || (running.size() == 15 && program.startsWith(running));  // comm is cut short
}

// Reads the holder a lock file names (as QLockFile writes it: process, program, machine, the
// machine's and the boot's identities) into `owner`.
void readHolder(const QByteArray& text, LockOwner& owner) {
    const QList<QByteArray> lines = text.split('\n');
    bool ok = false;
    owner.pid = lines.value(0).toLongLong(&ok);
    if (!ok || owner.pid <= 0 || lines.size() < 2) {
        owner.kind = LockOwner::Kind::Unnamed;
        owner.pid = 0;
        return;
    }
    owner.program = QString::fromUtf8(lines.value(1));
    owner.machine = QString::fromUtf8(lines.value(2));
    const QByteArray machineId = lines.value(3), bootId = lines.value(4);
    bool here = owner.machine.isEmpty() || owner.machine == QSysInfo::machineHostName();
    const QByteArray ourMachineId = QSysInfo::machineUniqueId();
    if (!machineId.isEmpty() && !ourMachineId.isEmpty()) here = machineId == ourMachineId;
    if (!here) {
        owner.kind = LockOwner::Kind::Elsewhere;
    } else if (!bootId.isEmpty() && bootId != QSysInfo::bootUniqueId()) {
        owner.kind = LockOwner::Kind::DeadHere;  // the machine has restarted since
    } else {
        owner.kind = runs(owner.pid, owner.program) ? LockOwner::Kind::LiveHere : LockOwner::Kind::DeadHere;
    }
}

// Removes a lock that no running program holds, and takes it: QLockFile refuses to remove a file
// that a running holder keeps locked.
bool takeOverFile(QLockFile& lock) { return lock.removeStaleLockFile() && lock.tryLock(0); }

// The change locks this program holds, or goes on without, by file, with how many holders nest
// in each (no lock when it goes on without).
struct Held {
    std::unique_ptr<QLockFile> lock;
    int holders = 0;
};
std::map<QString, Held>& heldLocks() {
    static std::map<QString, Held> held;
    return held;
}

// What this program found in the way of a change lock and went on without, by file: while the
// same thing is there, the next changes do not wait for it again.
std::map<QString, QDateTime>& passedBy() {
    static std::map<QString, QDateTime> passed;
    return passed;
}

}  // namespace

LockOwner inspectLock(const QString& file) {
    LockOwner owner;
    owner.file = file;
    const QByteArray path = QFile::encodeName(file);
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) return owner;
    owner.since =
        QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
    owner.user = userName(st.st_uid);
    if (!S_ISREG(st.st_mode)) {
        owner.kind = LockOwner::Kind::NotALock;
        owner.what = whatIs(path, st);
        return owner;
    }
    owner.removable = mayRemove(path, file, st);
    QByteArray text;
    if (!readHead(path, text)) {
        owner.kind = errno == ENOENT ? LockOwner::Kind::None : LockOwner::Kind::Unreadable;
        return owner;
    }
    readHolder(text, owner);
    return owner;
}

ChangeLock::ChangeLock(const DataDir& dir) : ChangeLock(dir.lockPath(QStringLiteral("change"))) {}

ChangeLock::ChangeLock(const QString& lockFile) : file_(lockFile) {
    if (file_.isEmpty()) {  // no directory at all: nothing to change, nothing to guard
        mayChange_ = true;
        return;
    }
    Held& entry = heldLocks()[file_];
    if (entry.holders > 0) {
        ++entry.holders;
        held_ = mayChange_ = true;
        return;
    }
    auto lock = std::make_unique<QLockFile>(file_);
    if (take(*lock)) {
        entry.lock = std::move(lock);
        entry.holders = 1;
        held_ = mayChange_ = true;
        return;
    }
    if (mayChange_) {  // goes on without the lock: so do the changes nested in this one
        entry.holders = 1;
        held_ = true;
        return;
    }
    heldLocks().erase(file_);
}

// Takes the lock, or decides to go on without it (mayChange_) or to change nothing.
bool ChangeLock::take(QLockFile& lock) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (inspectLock(file_).kind != LockOwner::Kind::NotALock) {  // (a pipe would hold QLockFile up)
            if (lock.tryLock(0)) {
                passedBy().erase(file_);
                return true;
            }
            if (lock.error() != QLockFile::LockFailedError) {  // no lock file can be made there
                mayChange_ = true;
                return false;
            }
        }
        const LockOwner owner = inspectLock(file_);
        const auto passed = passedBy().find(file_);
        const bool again = passed != passedBy().end() && passed->second == owner.since;
        const bool dead = owner.kind == LockOwner::Kind::DeadHere || owner.kind == LockOwner::Kind::NotALock;
        if (owner.kind == LockOwner::Kind::LiveHere) {
            if (waited.elapsed() >= kLiveWaitMs) return false;
        } else if (owner.kind != LockOwner::Kind::None &&
                   (again || dead || waited.elapsed() >= kUnknownWaitMs)) {
            if (owner.removable && takeOverFile(lock)) return true;
            passedBy()[file_] = owner.since;
            mayChange_ = true;
            return false;
        }
        QThread::msleep(kPollMs);
    }
}

ChangeLock::~ChangeLock() {
    if (!held_) return;
    auto it = heldLocks().find(file_);
    if (it != heldLocks().end() && --it->second.holders == 0) heldLocks().erase(it);  // unlocks
}

InstanceLock::InstanceLock(const DataDir& dir, const QString& program)
    : lock_(std::make_unique<QLockFile>(dir.lockPath(program))) {
    lock_->setStaleLockTime(0);  // held for a whole run: only a dead holder's lock is stale
}

InstanceLock::~InstanceLock() = default;

InstanceLock::State InstanceLock::take() {
    if (lock_->isLocked()) return State::Held;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        owner_ = inspectLock(lock_->fileName());
        if (owner_.kind == LockOwner::Kind::NotALock) return State::InTheWay;
        if (lock_->tryLock(0)) return State::Held;
        if (lock_->error() != QLockFile::LockFailedError) return State::Unavailable;
        owner_ = inspectLock(lock_->fileName());
        switch (owner_.kind) {
            case LockOwner::Kind::LiveHere: return State::Busy;
            case LockOwner::Kind::DeadHere: return takeOver() ? State::Held : State::InTheWay;
            case LockOwner::Kind::Elsewhere:
            case LockOwner::Kind::Unreadable: return State::Unknown;
            case LockOwner::Kind::NotALock: return State::InTheWay;
            case LockOwner::Kind::Unnamed:  // a copy writing its name keeps the file locked meanwhile
                if (takeOver()) return State::Held;
                if (waited.elapsed() >= kUnknownWaitMs) return State::Unknown;
                break;
            case LockOwner::Kind::None: break;
        }
        QThread::msleep(kPollMs);
    }
}

bool InstanceLock::takeOver() { return owner_.removable && takeOverFile(*lock_); }

}  // namespace tk
