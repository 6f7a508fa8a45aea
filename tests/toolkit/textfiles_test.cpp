// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/fulldisk.h"
#include "toolkit/errors.h"
#include "toolkit/numbers.h"
#include "toolkit/textfiles.h"

namespace {

using tk::TextFiles;

class TextFilesTest : public ::testing::Test {
protected:
    TextFilesTest() : files(tk::DataDir(dir.path())) {}

    void writeRaw(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readRaw(const QString& name) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    std::vector<std::string> readAllLines(const std::string& path) {
        std::vector<std::string> lines;
        files.open(path, TextFiles::Mode::Input, 1);
        while (!files.eof(1)) lines.push_back(files.lineInput(1));
        files.close(1);
        return lines;
    }
    int errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const tk::Error& e) {
            return e.code();
        }
        return 0;
    }

    QTemporaryDir dir;
    TextFiles files;
};

TEST_F(TextFilesTest, LineEndsAsWrittenOnEitherSystem) {
    struct Case {
        const char* what;
        QByteArray bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"CR alone", "a\rb\r", {"a", "b"}},
        {"lone LF", "a\nb\n", {"a", "b"}},
        {"no end on the last line", "52", {"52"}},
        {"blanks kept", " 52 \r\n", {" 52 "}},
        {"empty line", "\r\nx\r\n", {"", "x"}},
        {"LF then CR is two ends", "a\n\rb", {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeRaw("f", c.bytes);
        EXPECT_EQ(readAllLines("c:\\quazel\\f"), c.lines);
    }
}

TEST_F(TextFilesTest, NumbersReadBackWithOrWithoutBlanks) {
    writeRaw("n", " 52 \r\n52");
    files.open("c:\\quazel\\n", TextFiles::Mode::Input, 1);
    EXPECT_EQ(tk::CInt(files.lineInput(1)), 52);
    EXPECT_EQ(tk::CInt(files.lineInput(1)), 52);
    EXPECT_EQ(errorOf([&] { files.lineInput(1); }), tk::errInputPastEnd);
    files.close(1);
}

TEST_F(TextFilesTest, PrintingANumberAndTextByteForByte) {
    files.open("c:\\quazel\\out", TextFiles::Mode::Output, 1);
    files.print(1, 52.0);
    files.print(1, -3.0);
    files.print(1, std::string("été"));
    files.close(1);
    EXPECT_EQ(readRaw("out"), QByteArray(" 52 \r\n-3 \r\n\xE9t\xE9\r\n", 16));
}

TEST_F(TextFilesTest, OutputReplacesTheFileOnlyWhenClosed) {
    writeRaw("keep", "old\r\n");
    files.open("c:\\quazel\\keep", TextFiles::Mode::Output, 1);
    files.print(1, std::string("new"));
    EXPECT_EQ(readRaw("keep"), QByteArray("old\r\n"));
    files.close(1);
    EXPECT_EQ(readRaw("keep"), QByteArray("new\r\n"));
}

TEST_F(TextFilesTest, FileErrors) {
    EXPECT_EQ(errorOf([&] { files.open("c:\\quazel\\absent", TextFiles::Mode::Input, 1); }),
              tk::errFileNotFound);
    EXPECT_EQ(errorOf([&] { files.lineInput(3); }), tk::errBadFileNameOrNumber);
    writeRaw("x", "1\r\n");
    files.open("c:\\quazel\\x", TextFiles::Mode::Input, 1);
    EXPECT_EQ(errorOf([&] { files.open("c:\\quazel\\x", TextFiles::Mode::Input, 1); }),
              tk::errFileAlreadyOpen);
    EXPECT_EQ(errorOf([&] { files.print(1, std::string("no")); }), tk::errBadFileMode);
    files.close(1);
    files.close(1);  // closing a closed number does nothing
    // names that would leave the data directory are refused
    EXPECT_EQ(errorOf([&] { files.open("c:\\quazel\\..\\x", TextFiles::Mode::Input, 1); }),
              tk::errBadFileNameOrNumber);
    EXPECT_EQ(errorOf([&] { files.open("c:\\quazel\\a/b", TextFiles::Mode::Output, 1); }),
              tk::errBadFileNameOrNumber);
}

TEST_F(TextFilesTest, DataDirectoryNamesIgnoreCase) {
    writeRaw("droits", "3\r\n");
    EXPECT_EQ(readAllLines("C:\\QUAZEL\\droits"), std::vector<std::string>{"3"});
}

// A pattern matches the names as written: "won*" is no pattern for a player's "WONDERS.txt".
TEST_F(TextFilesTest, KillByPattern) {
    for (const char* name : {"wonann", "wonbob", "won", "chunkann", "level0", "WONDERS.txt", "Wonderland"})
        writeRaw(name, "x");
    files.kill("c:\\quazel\\won*");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"WONDERS.txt", "Wonderland", "chunkann", "level0"}));
    EXPECT_EQ(errorOf([&] { files.kill("c:\\quazel\\won*"); }), tk::errFileNotFound);
    files.kill("c:\\quazel\\level0");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"WONDERS.txt", "Wonderland", "chunkann"}));
}

// A write that fails for lack of space raises "Disk full" at the close and leaves the old file
// as it was, whether the file is a few bytes or a whole level; nothing half-written is left.
TEST_F(TextFilesTest, FullDiskKeepsTheOldFile) {
    const std::string level(5257, '7');
    struct Case {
        const char* name;
        QByteArray old;
        std::string next;
    } cases[] = {{"chunkAnne", " 5 \r\n", " 6 "}, {"level3", QByteArray(4000, '1'), level}};
    for (tktest::DiskFull how : tktest::fullDiskMethods()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(tktest::nameOf(how)) + " " + c.name);
            QTemporaryDir disk;
            tktest::FullDisk full(how, disk.path());
            ASSERT_TRUE(full.ready());
            files.setDataDir(tk::DataDir(disk.path()));
            QFile old(disk.filePath(c.name));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write(c.old) == c.old.size());
            old.close();
            full.fill();
            files.open("c:\\quazel\\" + std::string(c.name), TextFiles::Mode::Output, 1);
            files.print(1, c.next);
            EXPECT_EQ(errorOf([&] { files.close(1); }), tk::errDiskFull);
            full.lift();
            QFile kept(disk.filePath(c.name));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), c.old);
            EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{c.name});
        }
    }
}

// Only regular files are read, and none larger than any of ours: what is not such a file
// raises at once what a damaged file raises, without waiting or filling the memory.
TEST_F(TextFilesTest, SpecialAndHugeFilesAreRefusedAtOnce) {
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    for (const auto& [name, size] :
         {std::pair<const char*, qint64>{"huge", 200LL << 20}, {"justover", tk::kLargestFile + 1}}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(size));  // sparse: no disk taken
    }
    for (const char* name : {"pipe", "zero", "folder", "huge", "justover"}) {
        SCOPED_TRACE(name);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(errorOf([&] { files.open("c:\\quazel\\" + std::string(name), TextFiles::Mode::Input, 1); }),
                  tk::errInputPastEnd);
        EXPECT_FALSE(files.isOpen(1));
        EXPECT_LT(clock.elapsed(), 5000);  // a hang would be stopped by the test's timeout anyway
    }
    writeRaw("largest", QByteArray(static_cast<int>(tk::kLargestFile), ' '));
    EXPECT_EQ(readAllLines("c:\\quazel\\largest").size(), 1u);
    EXPECT_EQ(errorOf([&] { files.open("c:\\quazel\\absent", TextFiles::Mode::Input, 1); }),
              tk::errFileNotFound);
}

// A symbolic link named like a data file is replaced by the file, never written through: its
// target, elsewhere, stays as it was, and a dangling link makes no file appear elsewhere.
TEST_F(TextFilesTest, WritesReplaceALinkInsteadOfFollowingIt) {
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("precious");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("precious\n");
    }
    ASSERT_TRUE(QFile::link(target, dir.filePath("chunkAnne")));
    ASSERT_TRUE(QFile::link(elsewhere.filePath("nothing"), dir.filePath("wonAnne")));
    files.open("c:\\quazel\\chunkAnne", TextFiles::Mode::Output, 1);
    files.print(1, 7.0);
    files.close(1);
    files.open("c:\\quazel\\wonAnne", TextFiles::Mode::Output, 1);
    files.close(1);
    EXPECT_FALSE(QFileInfo(dir.filePath("chunkAnne")).isSymLink());
    EXPECT_EQ(readRaw("chunkAnne"), QByteArray(" 7 \r\n"));
    EXPECT_FALSE(QFileInfo(dir.filePath("wonAnne")).isSymLink());
    EXPECT_EQ(readRaw("wonAnne"), QByteArray());
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("precious\n"));
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{"precious"});
}

// What a kill between writing and renaming leaves is ours by its name, and removed at start;
// players' files that merely look alike are kept, and so are the directory's lock files.
TEST_F(TextFilesTest, StrayStagedFilesAreRemovedAtStart) {
    const QStringList ours = {".quazel~chunkAnne", ".quazel~level3.AbC12d", ".quazel~wonBob.xYz789"};
    const QStringList theirs = {"chunkAnne",
                                "chunkJean.Dupont",
                                "level3",
                                "level3.bak",
                                "wonJean.ab12cd",
                                ".hidden",
                                ".quazel-quarzelle.lock",
                                ".quazel-change.lock.rmlock"};
    for (const QString& name : ours + theirs) writeRaw(name, "x");
    ASSERT_TRUE(QFile::link("/nowhere", dir.filePath(".quazel~droits")));
    EXPECT_EQ(tk::DataDir(dir.path()).removeStrays(), 4);
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QStringList expected = theirs;
    expected.sort();
    EXPECT_EQ(left, expected);
}

// Where the data directory lies: XDG_DATA_HOME when it is an absolute path, else the home's
// .local/share; a relative path is not a place, and with no home there is no data directory
// (never one at the root of the disk).
TEST(DataDirTest, FollowsTheXdgRules) {
    struct Case {
        const char* home;  // nullptr: unset
        const char* data;
        QString root;
    } cases[] = {
        {"/home/anne", nullptr, "/home/anne/.local/share/quazel"},
        {"/home/anne", "", "/home/anne/.local/share/quazel"},
        {"/home/anne", "/data", "/data/quazel"},
        {"/home/anne", "relative/dir", "/home/anne/.local/share/quazel"},
        {nullptr, "/data", "/data/quazel"},
        {nullptr, nullptr, ""},
        {"", "", ""},
        {"home/anne", "share", ""},
        {nullptr, "relative", ""},
    };
    const QByteArray savedHome = qgetenv("HOME"), savedData = qgetenv("XDG_DATA_HOME");
    const bool hadHome = qEnvironmentVariableIsSet("HOME"),
               hadData = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    auto set = [](const char* name, const char* value) {
        if (value) qputenv(name, value);
        else qunsetenv(name);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("HOME=") + (c.home ? c.home : "<unset>") +
                     " XDG_DATA_HOME=" + (c.data ? c.data : "<unset>"));
        set("HOME", c.home);
        set("XDG_DATA_HOME", c.data);
        EXPECT_EQ(tk::DataDir::defaultRoot(), c.root);
    }
    set("HOME", hadHome ? savedHome.constData() : nullptr);
    set("XDG_DATA_HOME", hadData ? savedData.constData() : nullptr);
}

// With no data directory nothing is read or written anywhere: every file raises "Path not found".
TEST(DataDirTest, NoDataDirectoryWritesNothing) {
    const tk::DataDir none{QString()};
    EXPECT_FALSE(none.usable());
    EXPECT_FALSE(none.exists());
    EXPECT_FALSE(none.create());
    EXPECT_EQ(none.removeStrays(), 0);
    TextFiles files{none};
    for (TextFiles::Mode mode : {TextFiles::Mode::Input, TextFiles::Mode::Output}) {
        try {
            files.open("c:\\quazel\\droits", mode, 1);
            ADD_FAILURE() << "opened";
        } catch (const tk::Error& e) {
            EXPECT_EQ(e.code(), tk::errPathNotFound);
        }
    }
}

}  // namespace
