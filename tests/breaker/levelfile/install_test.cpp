// SPDX-License-Identifier: GPL-3.0-or-later
// First start: the shipped levels are copied into a new data directory, never over a file
// that is already there.
#include <gtest/gtest.h>

#include <QDir>

#include "breaker/levelfile/levelfile.h"
#include "tempdata.h"
#include "tests/support/fulldisk.h"
#include "tests/support/together.h"
#include "toolkit/datadir.h"

namespace {

using leveltest::TempData;

std::string shipped(const std::string& name) {
    return TempData::readBytes(QStringLiteral(":/levels/") + QString::fromStdString(name));
}

class InstallTest : public ::testing::Test {
protected:
    QString sub(const char* name) const { return tmp.tmp.path() + QLatin1Char('/') + name; }
    static std::string bytesIn(const QString& dir, const std::string& name) {
        return TempData::readBytes(dir + QLatin1Char('/') + QString::fromStdString(name));
    }
    static void put(const QString& dir, const std::string& name, const std::string& bytes) {
        QFile f(dir + QLatin1Char('/') + QString::fromStdString(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    TempData tmp;
};

TEST_F(InstallTest, MissingDirectoryIsCreatedAndFilled) {
    for (const char* where : {"quazel", "share/deeper/quazel"}) {
        const QString root = sub(where);
        EXPECT_TRUE(levelfile::installLevels(tk::DataDir(root))) << where;
        EXPECT_TRUE(QDir(root).exists()) << where;
        const auto names = levelfile::shippedLevelNames();
        EXPECT_EQ(QDir(root).entryList(QDir::Files).size(), static_cast<int>(names.size()));
        for (const std::string& name : names) {
            EXPECT_FALSE(shipped(name).empty()) << name;
            EXPECT_EQ(bytesIn(root, name), shipped(name)) << where << " " << name;
        }
    }
}

TEST_F(InstallTest, InstalledFilesCanBeRewritten) {
    const QString root = sub("quazel");
    ASSERT_TRUE(levelfile::installLevels(tk::DataDir(root)));
    tk::TextFiles files{tk::DataDir(root)};
    levelfile::write(files, "0", levelfile::emptyWall());
    EXPECT_NE(bytesIn(root, "level0"), shipped("level0"));
}

TEST_F(InstallTest, ExistingDirectoryIsLeftAlone) {
    const QString root = sub("quazel");
    ASSERT_TRUE(QDir().mkpath(root));
    EXPECT_FALSE(levelfile::installLevels(tk::DataDir(root)));
    EXPECT_TRUE(QDir(root).entryList(QDir::Files).isEmpty());

    put(root, "level0", "mine");
    EXPECT_FALSE(levelfile::installLevels(tk::DataDir(root)));
    EXPECT_EQ(bytesIn(root, "level0"), "mine");
    EXPECT_EQ(QDir(root).entryList(QDir::Files).size(), 1);
}

TEST_F(InstallTest, CopyingSkipsFilesAlreadyThere) {
    const QString root = sub("quazel");
    ASSERT_TRUE(QDir().mkpath(root));
    put(root, "level2", "hand made");
    const auto names = levelfile::shippedLevelNames();
    EXPECT_EQ(levelfile::copyLevels(tk::DataDir(root)), static_cast<int>(names.size()) - 1);
    EXPECT_EQ(bytesIn(root, "level2"), "hand made");
    EXPECT_EQ(bytesIn(root, "level0"), shipped("level0"));
    EXPECT_EQ(levelfile::copyLevels(tk::DataDir(root)), 0);
}

TEST_F(InstallTest, DirectoryThatCannotBeMadeIsReportedNotFatal) {
    put(tmp.tmp.path(), "blocker", "a file where a directory should go");
    EXPECT_FALSE(levelfile::installLevels(tk::DataDir(sub("blocker/quazel"))));
    EXPECT_FALSE(levelfile::installLevels(tk::DataDir(sub("blocker"))));
    EXPECT_EQ(TempData::readBytes(sub("blocker")), "a file where a directory should go");
}

// A first start that was killed half-way left only its hidden work directory: the next start
// removes it and installs the whole set.
TEST_F(InstallTest, InterruptedFirstStartIsDoneAgain) {
    const QString root = sub("quazel");
    const QString unfinished = sub(".quazel-install-Ab12Cd");
    ASSERT_TRUE(QDir().mkpath(unfinished));
    put(unfinished, "level0", "");
    put(unfinished, ".quazel~level1", "half");
    EXPECT_TRUE(levelfile::installLevels(tk::DataDir(root)));
    EXPECT_FALSE(QDir(unfinished).exists());
    for (const std::string& name : levelfile::shippedLevelNames())
        EXPECT_EQ(bytesIn(root, name), shipped(name)) << name;
    EXPECT_EQ(QDir(tmp.tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"quazel"});
}

// A first start that fails part-way (a full disk) leaves no data directory, so that the next
// start installs the levels again instead of keeping a half set for good.
TEST_F(InstallTest, FailedFirstStartLeavesNoDataDirectory) {
    for (tktest::DiskFull how : tktest::fullDiskMethods()) {
        SCOPED_TRACE(tktest::nameOf(how));
        QTemporaryDir disk;
        const QString root = disk.path() + "/share/quazel";
        tktest::FullDisk full(how, disk.path());
        ASSERT_TRUE(full.ready());
        full.fill();
        EXPECT_FALSE(levelfile::installLevels(tk::DataDir(root)));
        full.lift();
        EXPECT_FALSE(QDir(root).exists());
        EXPECT_TRUE(QDir(disk.path() + "/share")
                        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                        .isEmpty());
        EXPECT_TRUE(levelfile::installLevels(tk::DataDir(root)));
        for (const std::string& name : levelfile::shippedLevelNames())
            EXPECT_EQ(bytesIn(root, name), shipped(name)) << name;
    }
}

// At start-up: the stray staged files of a killed run go, the levels are installed once, and a
// data directory that cannot exist is told to the player in French, with its place.
TEST_F(InstallTest, StartUpTellsWhatCannotWork) {
    const QString root = sub("quazel");
    using levelfile::Program;
    EXPECT_EQ(levelfile::prepareDataDir(tk::DataDir(root), Program::Game).problem, "");
    put(root, ".quazel~chunkAnne", " 9 ");
    put(root, "chunkAnne", " 3 \r\n");
    QFile::remove(root + "/level4");  // removed on purpose: never put back
    EXPECT_EQ(levelfile::prepareDataDir(tk::DataDir(root), Program::Game).problem, "");
    EXPECT_FALSE(QFile::exists(root + "/.quazel~chunkAnne"));
    EXPECT_FALSE(QFile::exists(root + "/level4"));
    EXPECT_EQ(bytesIn(root, "chunkAnne"), " 3 \r\n");

    const std::string noHome = levelfile::prepareDataDir(tk::DataDir(QString()), Program::Game).problem;
    EXPECT_NE(noHome.find("dossier personnel"), std::string::npos) << noHome;

    put(tmp.tmp.path(), "blocker", "a file where the directory should go");
    const std::string blocked =
        levelfile::prepareDataDir(tk::DataDir(sub("blocker")), Program::Editor).problem;
    EXPECT_NE(blocked.find(sub("blocker").toStdString()), std::string::npos) << blocked;
    EXPECT_NE(blocked.find("ne peut pas être créé"), std::string::npos) << blocked;
    EXPECT_EQ(TempData::readBytes(sub("blocker")), "a file where the directory should go");
}

// A second copy of the game or of the editor on one directory is told so, with the directory's
// place, and touches nothing (not even a stray); the game and the editor run side by side, and
// once a copy has ended the next one starts.
TEST_F(InstallTest, OneCopyOfEachProgramPerDirectory) {
    using levelfile::Program;
    const QString root = sub("quazel");
    const tk::DataDir dir(root);
    auto game = std::make_unique<levelfile::Start>(levelfile::prepareDataDir(dir, Program::Game));
    const levelfile::Start editor = levelfile::prepareDataDir(dir, Program::Editor);
    ASSERT_EQ(game->problem, "");
    ASSERT_EQ(editor.problem, "");
    put(root, ".quazel~chunkAnne", " 9 ");
    const struct {
        Program program;
        const char* told;
    } seconds[] = {{Program::Game, "Quarzelle est déjà lancé"},
                   {Program::Editor, "L'éditeur de niveaux est déjà ouvert"}};
    for (const auto& second : seconds) {
        const std::string problem = levelfile::prepareDataDir(dir, second.program).problem;
        EXPECT_EQ(problem.rfind(second.told, 0), 0u) << problem;
        EXPECT_NE(problem.find("« " + root.toStdString() + " »"), std::string::npos) << problem;
        EXPECT_EQ(bytesIn(root, ".quazel~chunkAnne"), " 9 ");
    }
    game.reset();
    EXPECT_EQ(levelfile::prepareDataDir(dir, Program::Game).problem, "");
    EXPECT_FALSE(QFile::exists(root + "/.quazel~chunkAnne"));
}

// Copies of the game and of the editor started at the same moment on a new directory: every
// round ends with the whole set of levels, as shipped, nothing half-done left beside it, and no
// copy told that the directory cannot be made.
TEST_F(InstallTest, FirstStartsAtOnceInstallTheLevelsOnce) {
    using levelfile::Program;
    const auto names = levelfile::shippedLevelNames();
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const QString parent = sub(("round" + std::to_string(round)).c_str());
        const tk::DataDir dir(parent + "/quazel");
        auto start = [&](Program program) {
            return [&dir, program] {
                const std::string problem = levelfile::prepareDataDir(dir, program).problem;
                if (problem.empty()) return 0;
                return problem.find("déjà") != std::string::npos ? 1 : 2;
            };
        };
        const auto results =
            tktest::runTogether({start(Program::Game), start(Program::Game), start(Program::Editor),
                                 start(Program::Game), start(Program::Editor)});
        for (int r : results) EXPECT_LE(r, 1);
        for (const std::string& name : names) EXPECT_EQ(bytesIn(dir.root(), name), shipped(name)) << name;
        EXPECT_EQ(QDir(dir.root()).entryList(QDir::Files).size(), static_cast<int>(names.size()));
        const QStringList beside =
            QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_EQ(beside, QStringList{"quazel"});
    }
}

}  // namespace
