// SPDX-License-Identifier: GPL-3.0-or-later
// The locks of the data directory, between real processes: a save that another program has
// under way, a second copy of a program, and the locks that dead programs left behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/together.h"
#include "toolkit/datadir.h"
#include "toolkit/dirlock.h"

namespace {

using State = tk::InstanceLock::State;

class DirLockTest : public ::testing::Test {
protected:
    void writeRaw(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readRaw(const QString& name) {
        QFile f(tmp.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir tmp;
    tk::DataDir dir{tmp.path()};
};

// Another program has staged its save and is about to rename it into place when this one starts:
// the start waits for it rather than take the staged file for a stray.
TEST_F(DirLockTest, StartUpLeavesAnotherProgramsSaveAlone) {
    const QString staged = dir.stagingPath("chunkAnne"), target = tmp.filePath("chunkAnne");
    tk::ChangeLock* saving = nullptr;
    tktest::Paused other(
        [&] {
            saving = new tk::ChangeLock(dir);
            writeRaw(staged, " 7 \r\n");
        },
        [&] {
            ::usleep(300 * 1000);
            const int renamed =
                std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData());
            delete saving;
            return renamed == 0 ? 0 : 1;
        });
    ASSERT_TRUE(other.ready());
    other.release();
    EXPECT_EQ(dir.removeStrays(), 0);
    EXPECT_EQ(other.result(), 0);
    EXPECT_EQ(readRaw("chunkAnne"), " 7 \r\n");
}

// With nothing stray in the directory, a start does not wait for another program's change: it
// goes on while the other still holds its lock (a wait would last the lock's whole patience).
TEST_F(DirLockTest, StartUpWithoutStraysDoesNotWaitForAnotherProgramsChange) {
    tktest::Paused other([&] { new tk::ChangeLock(dir); }, [] { return 0; });
    ASSERT_TRUE(other.ready());
    QElapsedTimer started;
    started.start();
    EXPECT_EQ(dir.removeStrays(), 0);
    EXPECT_LT(started.elapsed(), 3000) << "waited for the other program's lock";
    other.release();
    EXPECT_EQ(other.result(), 0);
}

// Within one program the change lock nests; once its last holder is gone no lock file is left.
TEST_F(DirLockTest, ChangeLockNestsWithinAProgram) {
    const QString file = dir.lockPath("change");
    {
        const tk::ChangeLock outer(dir);
        EXPECT_TRUE(outer.mayChange());
        {
            const tk::ChangeLock inner(dir);
            EXPECT_TRUE(inner.mayChange());
        }
        EXPECT_TRUE(QFile::exists(file));
    }
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(tk::ChangeLock(tk::DataDir(QString())).mayChange());  // no directory, nothing to guard
}

// What lies in a lock's place, as the lock of every save finds it: a running holder on this
// machine is waited for; nothing else holds a change back for more than a moment (a pipe not at
// all, though QLockFile would wait on it for ever); what can be taken over is, the rest is gone
// past, and left as it was.
TEST_F(DirLockTest, ChangeLockWaitsOnlyForARunningHolderHere) {
    using Kind = tk::LockOwner::Kind;
    const QString file = dir.lockPath("change");
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    tktest::waitChild(ended);
    auto lockOf = [](qint64 pid, const QString& machine) {
        return QByteArray::number(pid) + "\nquarzelle\n" + machine.toUtf8() + "\n";
    };
    struct Case {
        const char* what;
        std::function<std::unique_ptr<tktest::Paused>()> make;
        Kind kind;
        bool taken;  // the change takes the lock (else it goes on without, leaving what is there)
    };
    auto written = [&](const QByteArray& text) {
        return [&, text] {
            writeRaw(file, text);
            return std::unique_ptr<tktest::Paused>();
        };
    };
    const Case cases[] = {
        {"nothing", [] { return std::unique_ptr<tktest::Paused>(); }, Kind::None, true},
        {"a folder",
         [&] {
             QDir().mkpath(file);
             return std::unique_ptr<tktest::Paused>();
         },
         Kind::NotALock, false},
        {"a pipe",
         [&] {
             ::mkfifo(QFile::encodeName(file).constData(), 0600);
             return std::unique_ptr<tktest::Paused>();
         },
         Kind::NotALock, false},
        {"a dangling link",
         [&] {
             QFile::link("/nowhere/at/all", file);
             return std::unique_ptr<tktest::Paused>();
         },
         Kind::NotALock, false},
        {"an ended process of this machine", written(lockOf(ended, QSysInfo::machineHostName())),
         Kind::DeadHere, true},
        {"another machine's", written(lockOf(4242, "autre-machine")), Kind::Elsewhere, true},
        {"an empty file", written(""), Kind::Unnamed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(file).removeRecursively();
        QFile::remove(file);
        const auto other = c.make();
        EXPECT_EQ(tk::inspectLock(file).kind, c.kind);
        QElapsedTimer took;
        took.start();
        {
            const tk::ChangeLock change(dir);
            EXPECT_TRUE(change.mayChange());
            EXPECT_LT(took.elapsed(), 5000) << "waited for a lock that no running program holds";
            EXPECT_EQ(tk::inspectLock(file).kind, c.taken ? Kind::LiveHere : c.kind);
        }
        EXPECT_EQ(tk::inspectLock(file).kind, c.taken ? Kind::None : c.kind);
    }
    // a running holder of this machine: waited for, and the change is refused past the wait
    QFile::remove(file);
    tktest::Paused holder([&] { new tk::ChangeLock(dir); }, [] { return 0; });
    ASSERT_TRUE(holder.ready());
    EXPECT_EQ(tk::inspectLock(file).kind, Kind::LiveHere);
    EXPECT_FALSE(tk::ChangeLock(dir).mayChange());
}

// One running copy per program and directory. A copy that is running keeps the directory; a copy
// that died (no destructor ran), a lock file emptied or filled with rubbish, or another program's
// lock do not.
TEST_F(DirLockTest, OneRunningCopyPerProgram) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<tktest::Paused>()> before;
        State expected;
    };
    const QString lockFile = dir.lockPath("quarzelle");
    auto copyOf = [&](const char* program) {
        return [&, program] {
            return std::make_unique<tktest::Paused>(
                [&, program] { (new tk::InstanceLock(dir, program))->take(); }, [] { return 0; });
        };
    };
    const Case cases[] = {
        {"another copy running", copyOf("quarzelle"), State::Busy},
        {"another program running", copyOf("quarzelle-editor"), State::Held},
        {"left by a copy that died",
         [&] {
             tktest::runTogether(
                 {[&] { return (new tk::InstanceLock(dir, "quarzelle"))->take() == State::Held ? 0 : 1; }});
             return nullptr;
         },
         State::Held},
        {"an empty lock file",
         [&] {
             writeRaw(lockFile, "");
             return nullptr;
         },
         State::Held},
        {"rubbish in the lock file",
         [&] {
             writeRaw(lockFile, "not a lock\n");
             return nullptr;
         },
         State::Held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(lockFile);
        const std::unique_ptr<tktest::Paused> other = c.before();
        if (other) {
            ASSERT_TRUE(other->ready());
        }
        tk::InstanceLock mine(dir, "quarzelle");
        EXPECT_EQ(mine.take(), c.expected);
    }
    tk::InstanceLock first(dir, "quarzelle"), second(dir, "quarzelle");
    EXPECT_EQ(first.take(), State::Held);
    EXPECT_EQ(second.take(), State::Busy);
}

}  // namespace
