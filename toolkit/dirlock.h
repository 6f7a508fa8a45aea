// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Locks that the programs sharing a data directory take, as lock files beside what they guard.
// A lock left by a program that died (killed, crashed, the machine restarted) is taken over; a
// lock that no running program on this machine holds never keeps a player waiting or out.
#include <QDateTime>
#include <QString>
#include <memory>

class QLockFile;

namespace tk {

class DataDir;

// What lies at a lock's place and who holds it, as far as this machine can tell.
struct LockOwner {
    enum class Kind {
        None,        // nothing there: free
        LiveHere,    // a program running on this machine
        DeadHere,    // a program of this machine that has ended (or the machine restarted since)
        Elsewhere,   // written on another machine: whether it still runs cannot be checked
        Unreadable,  // a file this user may not read (another user's): its holder is unknown
        Unnamed,     // a file that names no holder (empty, cut short, not a lock's text)
        NotALock,    // a folder, a link, a pipe... that has taken the lock's name
    };
    Kind kind = Kind::None;
    QString file;
    qint64 pid = 0;          // the holder's process, when the file names it
    QString program;         // the holder's program
    QString machine;         // the holder's machine
    QString user;            // the owner of the file
    QDateTime since;         // when it was written
    QString what;            // for NotALock, in French: "un dossier", "un lien symbolique"...
    bool removable = false;  // this user may take it over (a file he may write, in a folder he may write)
};

// Looks at FILE without waiting and without opening anything but a regular file.
LockOwner inspectLock(const QString& file);

// Held around a short change of a directory: the first start's installation, the removal of
// stray staged files, every save. Another program of the family running on this machine is
// waited for (a few seconds at most); a lock that no such program holds, for a second at most:
// it is then taken over where this user may, else the change goes on without it. Within one
// program the lock may be taken again while held (its holders nest).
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

    // False when a running program of this machine kept the lock past the wait: nothing may be
    // changed. True when the lock is held, when no lock file can be made there at all (a folder
    // nobody may write to, a full disk: the change then fails by itself, and no other program can
    // make one either), or when what is in its place holds no running program of this machine.
    bool mayChange() const { return mayChange_; }

private:
    bool take(QLockFile& lock);
    QString file_;
    bool held_ = false;  // counted among the file's holders (with or without the lock itself)
    bool mayChange_ = false;
};

// One running copy of a program per data directory: held from the start to the end of the run.
class InstanceLock {
public:
    enum class State {
        Held,         // this copy is the only one
        Busy,         // another copy runs on this machine
        Unavailable,  // no lock file can be made (a read-only directory): no copy can write there
        InTheWay,     // something that no running copy holds is in the lock's place and cannot be
                      // taken over (a folder, a link, another user's lock of an ended program)
        Unknown,      // a lock whose holder cannot be checked (another machine's, an unreadable one)
    };

    // `program` names the lock: the programs that must not run twice on one directory share it.
    InstanceLock(const DataDir& dir, const QString& program);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State take();
    // What was found in the lock's place when take() did not answer Held.
    const LockOwner& owner() const { return owner_; }
    // Takes over the lock of an Unknown holder, the player having said it runs no more. False
    // when it cannot be taken (another user's file): the program then runs without it.
    bool takeOver();

private:
    std::unique_ptr<QLockFile> lock_;
    LockOwner owner_;
};

}  // namespace tk
