// First start: the shipped levels are copied into a new data directory, never over a file
// that is already there.
#include <gtest/gtest.h>

#include <QDir>

#include "breaker/levelfile/levelfile.h"
#include "tempdata.h"
#include "tests/support/fulldisk.h"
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
    EXPECT_EQ(levelfile::prepareDataDir(tk::DataDir(root)), "");
    put(root, ".quazel~chunkAnne", " 9 ");
    put(root, "chunkAnne", " 3 \r\n");
    QFile::remove(root + "/level4");  // removed on purpose: never put back
    EXPECT_EQ(levelfile::prepareDataDir(tk::DataDir(root)), "");
    EXPECT_FALSE(QFile::exists(root + "/.quazel~chunkAnne"));
    EXPECT_FALSE(QFile::exists(root + "/level4"));
    EXPECT_EQ(bytesIn(root, "chunkAnne"), " 3 \r\n");

    const std::string noHome = levelfile::prepareDataDir(tk::DataDir(QString()));
    EXPECT_NE(noHome.find("dossier personnel"), std::string::npos) << noHome;

    put(tmp.tmp.path(), "blocker", "a file where the directory should go");
    const std::string blocked = levelfile::prepareDataDir(tk::DataDir(sub("blocker")));
    EXPECT_NE(blocked.find(sub("blocker").toStdString()), std::string::npos) << blocked;
    EXPECT_NE(blocked.find("ne peut pas être créé"), std::string::npos) << blocked;
    EXPECT_EQ(TempData::readBytes(sub("blocker")), "a file where the directory should go");
}

}  // namespace
