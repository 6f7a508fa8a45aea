// SPDX-License-Identifier: GPL-3.0-or-later
#include "dirlock.h"

#include <QLockFile>
#include <map>

#include "datadir.h"

namespace tk {

namespace {

// How long a change waits for another program's change: theirs take a moment (the first
// start's copy of the levels the longest).
constexpr int kChangeWaitMs = 10000;

// A lock file that names no holder (empty, or cut short as its writer died) and that no live
// program keeps open is removed and taken: QLockFile only recognises a dead holder it can name,
// and refuses to remove a file that a live holder keeps locked.
bool takeOverUnnamed(QLockFile& lock) {
    qint64 pid = 0;
    QString host, app;
    if (lock.error() != QLockFile::LockFailedError || lock.getLockInfo(&pid, &host, &app)) return false;
    return lock.removeStaleLockFile() && lock.tryLock(0);
}

// The change locks this program holds, by file, with how many holders nest in each.
struct Held {
    std::unique_ptr<QLockFile> lock;
    int holders = 0;
};
std::map<QString, Held>& heldLocks() {
    static std::map<QString, Held> held;
    return held;
}

}  // namespace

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
    if (lock->tryLock(kChangeWaitMs) || takeOverUnnamed(*lock)) {
        entry.lock = std::move(lock);
        entry.holders = 1;
        held_ = mayChange_ = true;
        return;
    }
    heldLocks().erase(file_);
    mayChange_ = lock->error() != QLockFile::LockFailedError;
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
    if (lock_->isLocked() || lock_->tryLock(0) || takeOverUnnamed(*lock_)) return State::Held;
    return lock_->error() == QLockFile::LockFailedError ? State::Busy : State::Unavailable;
}

}  // namespace tk
