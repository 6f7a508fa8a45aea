#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
    EXPECT_EQ(errorOf([&] { files.open("c:\\quazel\\absent", TextFiles::Mode::Input, 1); }), tk::errFileNotFound);
    EXPECT_EQ(errorOf([&] { files.lineInput(3); }), tk::errBadFileNameOrNumber);
    writeRaw("x", "1\r\n");
    files.open("c:\\quazel\\x", TextFiles::Mode::Input, 1);
    EXPECT_EQ(errorOf([&] { files.open("c:\\quazel\\x", TextFiles::Mode::Input, 1); }), tk::errFileAlreadyOpen);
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

TEST_F(TextFilesTest, KillByPattern) {
    for (const char* name : {"wonann", "wonbob", "won", "chunkann", "level0"}) writeRaw(name, "x");
    files.kill("c:\\quazel\\won*");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), (QStringList{"chunkann", "level0"}));
    EXPECT_EQ(errorOf([&] { files.kill("c:\\quazel\\won*"); }), tk::errFileNotFound);
    files.kill("c:\\quazel\\level0");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"chunkann"});
}

}  // namespace
