// SPDX-License-Identifier: GPL-3.0-or-later
// The start of the game and of the editor before what may lie in a lock's place: the game's own
// lock, the lock of every save, the first start's. A running copy on this machine keeps a second
// one out; nothing else does: a lock whose holder cannot be checked is asked about, anything
// else is told (with its place and what to do) and the program goes on.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "breaker/levelfile/levelfile.h"
#include "tempdata.h"
#include "tests/support/together.h"
#include "toolkit/datadir.h"
#include "toolkit/dirlock.h"
#include "toolkit/errors.h"
#include "toolkit/textfiles.h"

namespace {

using levelfile::Program;
using tk::msg::Answer;
namespace msg = tk::msg;

void writeRaw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readRaw(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// What a lock file of process `pid` of program quarzelle on `machine` holds.
QByteArray lockText(qint64 pid, const QString& machine) {
    return QByteArray::number(pid) + "\nquarzelle\n" + machine.toUtf8() + "\n";
}

// A process of this machine that has ended.
qint64 endedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    tktest::waitChild(pid);
    return pid;
}

// Whether the lock file now names this process: taken over.
bool ours(const QString& lock) { return readRaw(lock).startsWith(QByteArray::number(::getpid()) + "\n"); }

class StartLocksTest : public ::testing::Test {
protected:
    QString root() const { return tmp.tmp.path() + "/quazel"; }
    QString lockOf(const char* which) const {
        return std::string(which) == "install" ? tmp.tmp.path() + "/.quazel-install.lock"
                                               : root() + "/.quazel-" + which + ".lock";
    }
    // The start of the game, its dialogs answered by the host.
    levelfile::Start start(Program program = Program::Game) {
        return levelfile::prepareDataDir(tk::DataDir(root()), program,
                                         levelfile::askThrough(tmp.rt, "Quarzelle - Contact"));
    }
    leveltest::TempData tmp;
};

// Every box's prompt holds each of its words.
void expectTold(const std::vector<tktest::Dialog>& dialogs,
                const std::vector<std::vector<std::string>>& told) {
    ASSERT_EQ(dialogs.size(), told.size());
    for (std::size_t i = 0; i < told.size(); ++i) {
        EXPECT_EQ(dialogs[i].title, "Quarzelle - Contact");
        for (const std::string& word : told[i])
            EXPECT_NE(dialogs[i].prompt.find(word), std::string::npos) << word << " in " << dialogs[i].prompt;
    }
}

TEST_F(StartLocksTest, NoLockThatNoRunningCopyHoldsKeepsThePlayerOut) {
    const std::string since = "le 02/01/2026 à 03:04";
    struct Case {
        const char* what;
        const char* which;                          // the lock: quarzelle, change or install
        std::function<void(const QString&)> make;   // what is put in its place
        std::vector<Answer> answers;                // the player's, in order
        msg::Style style;                           // the first box's style (none: no box)
        std::vector<std::string> told;              // words of the first box
        bool starts;                                // the program goes on
        std::function<bool(const QString&)> after;  // what the lock's place holds then
    };
    auto folder = [](const QString& lock) { ASSERT_TRUE(QDir().mkpath(lock + "/mine")); };
    auto dangling = [](const QString& lock) { ASSERT_TRUE(QFile::link("/nowhere/at/all", lock)); };
    auto isFolder = [](const QString& lock) { return QFileInfo(lock + "/mine").isDir(); };
    auto isLink = [](const QString& lock) { return QFileInfo(lock).isSymLink(); };
    auto elsewhere = [&](const QString& lock) {
        writeRaw(lock, lockText(4242, "autre-machine"));
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::fromString("2026-01-02T03:04:00", Qt::ISODate),
                                     QFileDevice::FileModificationTime));
    };
    const qint64 dead = endedProcess();
    auto ended = [&](const QString& lock) { writeRaw(lock, lockText(dead, QSysInfo::machineHostName())); };
    auto unchanged = [&](const QString& lock) { return readRaw(lock) == lockText(4242, "autre-machine"); };
    auto gone = [](const QString& lock) { return !QFileInfo::exists(lock); };
    const std::string quarzelleLock = (root() + "/.quazel-quarzelle.lock").toStdString();
    const Case cases[] = {
        {"the game's lock a folder",
         "quarzelle",
         folder,
         {msg::Ok},
         msg::Exclamation,
         {quarzelleLock, "c'est un dossier", "Renommez-le ou retirez-le"},
         true,
         isFolder},
        {"the game's lock a dangling link",
         "quarzelle",
         dangling,
         {msg::Ok},
         msg::Exclamation,
         {quarzelleLock, "un lien symbolique qui ne mène nulle part", "/nowhere/at/all"},
         true,
         isLink},
        {"the game's lock of an ended process here", "quarzelle", ended, {}, {}, {}, true, ours},
        {"the game's lock of another machine, OUI",
         "quarzelle",
         elsewhere,
         {msg::Yes},
         msg::YesNo | msg::Question,
         {root().toStdString(), "autre-machine", "4242", since, "Continuer ?"},
         true,
         ours},
        {"the game's lock of another machine, NON",
         "quarzelle",
         elsewhere,
         {msg::No},
         msg::YesNo | msg::Question,
         {"autre-machine"},
         false,
         unchanged},
        {"the save lock a folder",
         "change",
         folder,
         {msg::Ok},
         msg::Exclamation,
         {(root() + "/.quazel-change.lock").toStdString(), "enregistrer", "c'est un dossier"},
         true,
         isFolder},
        {"the save lock of an ended process here", "change", ended, {}, {}, {}, true, gone},
        {"the first start's lock a folder",
         "install",
         folder,
         {msg::Ok},
         msg::Exclamation,
         {lockOf("install").toStdString(), "première installation", "c'est un dossier"},
         true,
         isFolder},
        {"the first start's lock a dangling link",
         "install",
         dangling,
         {msg::Ok},
         msg::Exclamation,
         {"un lien symbolique qui ne mène nulle part"},
         true,
         isLink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(root()).removeRecursively();
        QDir(lockOf("install")).removeRecursively();
        QFile::remove(lockOf("install"));
        tmp.host.dialogs.clear();
        if (std::string(c.which) != "install") {
            ASSERT_TRUE(levelfile::installLevels(tk::DataDir(root())));
        }
        const QString lock = lockOf(c.which);
        c.make(lock);
        for (Answer a : c.answers) tmp.host.answerMsgBox(a);
        QElapsedTimer took;
        took.start();
        auto started = std::make_unique<levelfile::Start>(start());
        EXPECT_LT(took.elapsed(), 5000) << "waited for a lock that no running copy holds";
        EXPECT_EQ(started->ok(), c.starts) << started->problem;
        EXPECT_EQ(started->problem, "");
        EXPECT_EQ(tmp.host.pendingAnswers(), 0u);
        if (c.answers.empty()) {
            EXPECT_TRUE(tmp.host.dialogs.empty());
        } else {
            ASSERT_FALSE(tmp.host.dialogs.empty());
            EXPECT_EQ(tmp.host.dialogs[0].style, c.style);
            expectTold({tmp.host.dialogs[0]}, {c.told});
        }
        if (!c.starts) {
            EXPECT_TRUE(c.after(lock));
            continue;
        }
        EXPECT_EQ(levelfile::shippedLevelNames().size(),
                  static_cast<std::size_t>(QDir(root()).entryList({"level*"}, QDir::Files).size()));
        took.restart();
        tk::replaceFile(tk::DataDir(root()), "chunkAnne", " 3 \r\n");  // a save goes on at once
        EXPECT_LT(took.elapsed(), 5000) << "a save waited for a lock that no running copy holds";
        EXPECT_EQ(readRaw(root() + "/chunkAnne"), " 3 \r\n");
        EXPECT_TRUE(c.after(lock));
    }
}

// A second copy beside a running one on this machine is refused as before, with the running
// copy's process; the running copy's lock is left as it is.
TEST_F(StartLocksTest, ARunningCopyHereKeepsTheSecondOut) {
    ASSERT_TRUE(levelfile::installLevels(tk::DataDir(root())));
    pid_t running = 0;
    tktest::Paused other(
        [&] {
            levelfile::Start* first =
                new levelfile::Start(levelfile::prepareDataDir(tk::DataDir(root()), Program::Game));
            (void)first;  // held until the child ends
        },
        [] { return 0; });
    ASSERT_TRUE(other.ready());
    running = static_cast<pid_t>(readRaw(lockOf("quarzelle")).split('\n').value(0).toLong());
    const levelfile::Start second = start();
    EXPECT_FALSE(second.ok());
    EXPECT_EQ(second.problem.rfind("Quarzelle est déjà lancé", 0), 0u) << second.problem;
    EXPECT_NE(second.problem.find("processus " + std::to_string(running)), std::string::npos)
        << second.problem;
    EXPECT_TRUE(tmp.host.dialogs.empty());
}

// Another user's locks, which this player may neither take over nor (for one) read: the game's
// is asked about and OUI plays on without it; the lock of every save, left by a process that has
// ended, is told with what to do, and saves go on without it. As root, the start runs as nobody;
// otherwise the locks are the player's own files that he may not write (nor read).
TEST_F(StartLocksTest, AnotherUsersLocksAreAskedOrToldAndLeft) {
    const QString top = tmp.tmp.path();
    ASSERT_TRUE(levelfile::installLevels(tk::DataDir(root())));
    const bool asRoot = ::geteuid() == 0;
    const qint64 dead = endedProcess();
    writeRaw(lockOf("quarzelle"), lockText(dead, QSysInfo::machineHostName()));
    writeRaw(lockOf("change"), lockText(dead, QSysInfo::machineHostName()));
    ASSERT_EQ(::chmod(QFile::encodeName(lockOf("quarzelle")).constData(), asRoot ? 0600 : 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(lockOf("change")).constData(), 0444), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(top).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(root()).constData(), asRoot ? 01777 : 0755), 0);
    const QByteArray before = readRaw(lockOf("change"));
    const std::string data = root().toStdString();
    // The child's findings, one bit each: 0 when all is as it should be.
    const std::vector<int> results = tktest::runTogether({[&] {
        if (asRoot && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 100;
        tktest::HeadlessHost host;
        tk::Runtime rt(host, "Quarzelle", tk::DataDir(root()));
        host.answerMsgBox(msg::Yes);
        host.answerMsgBox(msg::Ok);
        const levelfile::Start started =
            levelfile::prepareDataDir(tk::DataDir(root()), Program::Game, levelfile::askThrough(rt, "t"));
        int found = started.ok() ? 0 : 1;
        if (host.dialogs.size() != 2) return found | 2;
        const std::string& asked = host.dialogs[0].prompt;
        const std::string& told = host.dialogs[1].prompt;
        if (host.dialogs[0].style != (msg::YesNo | msg::Question) ||
            asked.find("ne peut pas être lu") == std::string::npos ||
            asked.find("sans verrou") == std::string::npos || asked.find(data) == std::string::npos)
            found |= 4;
        if (told.find("processus " + std::to_string(dead) + ", qui ne tourne plus") == std::string::npos ||
            told.find("supprimez ce fichier en tant qu'utilisateur") == std::string::npos)
            found |= 8;
        try {
            tk::replaceFile(tk::DataDir(root()), "chunkAnne", " 4 \r\n");
        } catch (const tk::Error&) {
            found |= 16;
        }
        return found;
    }});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], 0)
        << "1: refused, 2: not asked then told, 4: the question, 8: the notice, 16: the save";
    EXPECT_EQ(readRaw(lockOf("change")), before);
    EXPECT_TRUE(QFileInfo::exists(lockOf("quarzelle")));
    EXPECT_EQ(readRaw(root() + "/chunkAnne"), " 4 \r\n");
}

}  // namespace
