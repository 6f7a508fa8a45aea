// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Locks that the programs sharing a data directory take, as lock files beside what they guard.
// A lock left by a program that died (killed, crashed, the machine restarted) is taken over.
#include <QString>
#include <memory>

class QLockFile;

namespace tk {

class DataDir;

// Held around a short change of a directory: the first start's installation, the removal of
// stray staged files, every save. Another program of the family waits for it (a few seconds at
// most); within one program it may be taken again while held (its holders nest).
class ChangeLock {
public:
    // The lock of the data directory itself.
    explicit ChangeLock(const DataDir& dir);
    // A lock of the given file name (the first start's, before the directory exists); none for
    // an empty name.
    explicit ChangeLock(const QString& lockFile);
    ~ChangeLock();
    ChangeLock(const ChangeLock&) = delete;
    ChangeLock& operator=(const ChangeLock&) = delete;

    // False when another program kept the lock past the wait: nothing may be changed. True when
    // the lock is held, or when no lock file can be made there at all (a folder nobody may
    // write to, a full disk): the change then fails by itself, and no other program can make
    // one either.
    bool mayChange() const { return mayChange_; }

private:
    QString file_;
    bool held_ = false;
    bool mayChange_ = false;
};

// One running copy of a program per data directory: held from the start to the end of the run.
class InstanceLock {
public:
    enum class State { Held, Busy, Unavailable };

    // `program` names the lock: the programs that must not run twice on one directory share it.
    InstanceLock(const DataDir& dir, const QString& program);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Held: this copy is the only one. Busy: another running copy holds it. Unavailable: no
    // lock file can be made (a read-only directory): nothing can be written there by any copy.
    State take();

private:
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace tk
