// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing level files: the exact bytes, the count line, and what damaged or
// hand-edited files do.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "breaker/levelfile/levelfile.h"
#include "tempdata.h"
#include "toolkit/errors.h"

namespace {

using levelfile::Cell;
using levelfile::kCells;
using levelfile::kUnbreakable;
using levelfile::Wall;

// All three fields are compared; the cell checks and the grid test below use it.
bool operator==(const Cell& a, const Cell& b) {
    return a.top == b.top && a.left == b.left && a.colour == b.colour;
}

// Every kind of cell: empty, unbreakable, ordinary colours, the softened unbreakable colour
// (which does not count), the largest 24-bit colour and one whose digits a short number
// form would write in exponent notation.
Wall sampleWall() {
    Wall w = levelfile::emptyWall();
    for (int i = 0; i < kCells; ++i) {
        // The multiple-of-7 test comes first, so cells such as 35 and 70 are unbreakable, not
        // empty; the other colours stay below 2^24.
        if (i % 7 == 0) w[i].colour = kUnbreakable;
        else if (i % 5 == 0) w[i].colour = 0;
        else w[i].colour = (i * 55117L) % 16777216L;
    }
    // Cells 1 to 3 are neither multiples of 5 nor of 7, so overwriting them changes neither the
    // empty cells nor the unbreakable count.
    w[1].colour = 16777215;
    w[2].colour = 10000000;
    w[3].colour = 12640511;
    return w;
}
long sampleCount() {
    long n = 0;
    // This counts the multiples of 7 below kCells: with 304 cells that is 0, 7, ... 301, giving
    // 44.
    for (int i = 0; i < kCells; i += 7) ++n;
    return n;
}

struct Loaded {
    std::vector<std::pair<int, Cell>> cells;  // in the order they were handed over
    // The count starts at -1, so a read that throws before returning leaves it visibly unset.
    long count = -1;
    int error = 0;      // the error raised, 0 for none
    std::string where;  // the wrong line, as the user is told it
};

// levelfile::Damaged is caught before the general tk::Error so that its line description is kept;
// any other tk::Error keeps only its code, and other exceptions escape the test.
Loaded load(tk::Runtime& rt, const std::string& number, bool readCount = true, int fileNumber = 1) {
    Loaded out;
    try {
        out.count = levelfile::read(
            rt, number, [&](int i, const Cell& c) { out.cells.emplace_back(i, c); }, readCount, fileNumber);
    } catch (const levelfile::Damaged& e) {
        out.error = e.code();
        out.where = e.where();
    } catch (const tk::Error& e) {
        out.error = e.code();
    }
    return out;
}

// Each line must end in CRLF; a missing terminator throws, so this also checks the writer's line
// ends.
std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", pos);
        if (end == std::string::npos) throw std::runtime_error("unterminated line");
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}
// The terminator follows every line, the last one included.
std::string joinLines(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string bytes;
    for (const std::string& l : lines) bytes += l + end;
    return bytes;
}

class LevelFileTest : public ::testing::Test {
protected:
    // Writes the sample wall as level "1" and returns its lines.
    std::vector<std::string> writeSample() {
        levelfile::write(d.rt, "1", sampleWall());
        return splitLines(d.bytes("level1"));
    }
    // Exactly n cells must have been handed over, in index order 0 to n-1, each equal to the
    // sample's cell.
    void expectSampleCells(const Loaded& got, std::size_t n) {
        const Wall w = sampleWall();
        ASSERT_EQ(got.cells.size(), n);
        for (std::size_t k = 0; k < n; ++k) {
            EXPECT_EQ(got.cells[k].first, static_cast<int>(k));
            EXPECT_TRUE(got.cells[k].second == w[k]) << "cell " << k;
        }
    }
    leveltest::TempData d;
};

TEST(LevelGrid, CellsStandWhereTheEditorDrawsThem) {
    struct Case {
        int i;
        long top, left;
    };
    // Each row holds 19 cells, 255 apart in top and 495 apart in left, starting at left 100; cell
    // 303 is row 15 (top 3825) and column 18 (left 100 + 18 × 495 = 9010).
    const Case cases[] = {{0, 0, 100},    {1, 0, 595},    {18, 0, 9010},
                          {19, 255, 100}, {20, 255, 595}, {303, 3825, 9010}};
    for (const Case& c : cases) {
        const Cell cell = levelfile::gridCell(c.i, 42);
        EXPECT_EQ(cell.top, c.top) << c.i;
        EXPECT_EQ(cell.left, c.left) << c.i;
        EXPECT_EQ(cell.colour, 42) << c.i;
    }
    const Wall w = levelfile::emptyWall();
    for (int i = 0; i < kCells; ++i) EXPECT_TRUE(w[i] == levelfile::gridCell(i)) << i;
}

TEST(LevelGrid, PathTakesTheNumberAsGiven) {
    // The number text is pasted after "level" unchecked: letters and the empty text both pass.
    EXPECT_EQ(levelfile::path("0"), "c:\\quazel\\level0");
    EXPECT_EQ(levelfile::path("12"), "c:\\quazel\\level12");
    EXPECT_EQ(levelfile::path("abc"), "c:\\quazel\\levelabc");
    EXPECT_EQ(levelfile::path(""), "c:\\quazel\\level");
}

TEST_F(LevelFileTest, FirstBytesAreBareDigitsAndCrLf) {
    Wall w = levelfile::emptyWall();
    w[1].colour = 255;
    w[2].colour = kUnbreakable;
    // write returns the unbreakable count, which here is cell 2 alone.
    EXPECT_EQ(levelfile::write(d.rt, "0", w), 1);
    const std::string bytes = d.bytes("level0");
    const std::string first = "0\r\n100\r\n0\r\n0\r\n595\r\n";
    EXPECT_EQ(bytes.substr(0, first.size()), first);
    const std::vector<std::string> lines = splitLines(bytes);
    // Three lines per cell plus the count line: 304 × 3 + 1 = 913.
    ASSERT_EQ(lines.size(), 913u);
    const std::vector<std::string> nine(lines.begin(), lines.begin() + 9);
    EXPECT_EQ(nine, (std::vector<std::string>{"0", "100", "0", "0", "595", "255", "0", "1090", "8438015"}));
    EXPECT_EQ(lines[909], "3825");  // cell 303: top, left, colour
    EXPECT_EQ(lines[910], "9010");
    EXPECT_EQ(lines[911], "0");
    EXPECT_EQ(lines[912], "1");
    // The count line carries its own CRLF too.
    EXPECT_EQ(bytes.substr(bytes.size() - 3), "1\r\n");
}

TEST_F(LevelFileTest, RoundTripIsExactToTheByte) {
    const std::vector<std::string> lines = writeSample();
    ASSERT_EQ(lines.size(), 913u);
    for (const std::string& l : lines) {
        // No sign, blank, decimal point or exponent may appear, only digits.
        EXPECT_EQ(l.find_first_not_of("0123456789"), std::string::npos) << "'" << l << "'";
    }
    EXPECT_EQ(lines[5], "16777215");
    EXPECT_EQ(lines[8], "10000000");

    const Loaded got = load(d.rt, "1");
    EXPECT_EQ(got.error, 0);
    expectSampleCells(got, kCells);
    EXPECT_EQ(got.count, sampleCount());

    Wall again;
    // The new wall is filled only from the cells that were read, so every one of kCells must have
    // come back.
    for (const auto& [i, c] : got.cells) again[i] = c;
    levelfile::write(d.rt, "2", again);
    EXPECT_EQ(d.bytes("level2"), d.bytes("level1"));
}

TEST_F(LevelFileTest, CountLineHoldsTheUnbreakableBricksOnly) {
    struct Case {
        int unbreakable, coloured;
        long softened;
        const char* line;
    };
    // With 304 unbreakable cells the whole wall counts; with 304 coloured cells the count is 0.
    const Case cases[] = {
        {0, 0, 0, "0"},     {3, 50, 0, "3"},
        {3, 50, 4, "3"},  // a softened unbreakable colour is an ordinary brick
        {304, 0, 0, "304"}, {0, 304, 0, "0"},
    };
    for (const Case& c : cases) {
        Wall w = levelfile::emptyWall();
        int i = 0;
        // The cells are filled from index 0 in order: unbreakable, then coloured, then softened,
        // never more than 304 in all.
        for (int k = 0; k < c.unbreakable; ++k) w[i++].colour = kUnbreakable;
        for (int k = 0; k < c.coloured; ++k) w[i++].colour = 0x3030E0;
        for (int k = 0; k < c.softened; ++k) w[i++].colour = 12640511;
        EXPECT_EQ(levelfile::countUnbreakable(w), c.unbreakable);
        EXPECT_EQ(levelfile::write(d.rt, "5", w), c.unbreakable);
        EXPECT_EQ(splitLines(d.bytes("level5")).back(), c.line);
        EXPECT_EQ(load(d.rt, "5").count, c.unbreakable);
    }
}

TEST_F(LevelFileTest, WritingReplacesALongerFileWhole) {
    // The 2000-line file is longer than the 913 lines written, so any tail left behind would show
    // up in the line count.
    d.setBytes("level4", joinLines(std::vector<std::string>(2000, "77")));
    levelfile::write(d.rt, "4", sampleWall());
    EXPECT_EQ(splitLines(d.bytes("level4")).size(), 913u);
}

TEST_F(LevelFileTest, WritingIntoAMissingDirectoryFailsAndLeavesNothing) {
    const QString gone = d.tmp.path() + QStringLiteral("/gone");
    // This runtime's data directory does not exist, so the open itself fails.
    tk::Runtime rt(d.host, "Quarzelle", tk::DataDir(gone));
    try {
        levelfile::write(rt, "0", sampleWall());
        FAIL() << "no error";
    } catch (const tk::Error& e) {
        EXPECT_EQ(e.code(), tk::errPathNotFound);
    }
    EXPECT_FALSE(QFile::exists(gone + QStringLiteral("/level0")));
    // File number 1 must be released after the failed write.
    EXPECT_FALSE(rt.files().isOpen(1));
}

TEST_F(LevelFileTest, LineTextsReadAsThe32BitNumbersTheyShow) {
    struct Case {
        const char* text;
        long value;
    };
    // Blanks and tabs on either side and leading zeros are ignored, a minus sign is read, and
    // 2147483647 is the largest value accepted.
    const Case cases[] = {
        {"255", 255},      {" 255", 255}, {"255 ", 255}, {" 255 ", 255},         {"\t255\t", 255},
        {"  255   ", 255}, {"0255", 255}, {"-15", -15},  {"20000000", 20000000}, {"2147483647", 2147483647L},
    };
    std::vector<std::string> lines = writeSample();
    for (const Case& c : cases) {
        lines[5] = c.text;  // colour of cell 1
        d.setBytes("level1", joinLines(lines));
        const Loaded got = load(d.rt, "1");
        ASSERT_EQ(got.error, 0) << c.text;
        EXPECT_EQ(got.cells[1].second.colour, c.value) << "'" << c.text << "'";
        // The count is unchanged because cell 1 is not unbreakable in the sample.
        EXPECT_EQ(got.count, sampleCount()) << c.text;
    }
}

TEST_F(LevelFileTest, LinesBeyondTheCountAreNeverRead) {
    std::vector<std::string> lines = writeSample();
    lines.push_back("not a number");
    lines.push_back("12");
    d.setBytes("level1", joinLines(lines));
    const Loaded got = load(d.rt, "1");
    EXPECT_EQ(got.error, 0);
    expectSampleCells(got, kCells);
    EXPECT_EQ(got.count, sampleCount());
}

TEST_F(LevelFileTest, FileWithoutCountLineLoadsOnlyWhenTheCountIsNotWanted) {
    std::vector<std::string> lines = writeSample();
    lines.pop_back();
    d.setBytes("level1", joinLines(lines));

    // With readCount false the missing count line is no error and the returned count is 0; with it
    // true, all 304 cells are still handed over before errInputPastEnd.
    const Loaded editor = load(d.rt, "1", false);
    EXPECT_EQ(editor.error, 0);
    EXPECT_EQ(editor.count, 0);
    expectSampleCells(editor, kCells);

    const Loaded game = load(d.rt, "1", true);
    EXPECT_EQ(game.error, tk::errInputPastEnd);
    expectSampleCells(game, kCells);
}

// The first wrong line is named, with the value it should hold, and what stands there.
TEST_F(LevelFileTest, DamagedFilesStopAtTheFirstBadLineAndNameIt) {
    // A change to the sample file's lines (0-based line index, new text), or a cut after
    // `keep` lines; the error expected, how many cells were handed over before it, and what
    // the user is told after "ligne N : un nombre entier était attendu (".
    struct Case {
        const char* what;
        int line;
        const char* text;
        int keep;
        int error;
        std::size_t cells;
        const char* where;
    };
    const Case cases[] = {
        {"empty file", -1, "", 0, tk::errInputPastEnd, 0,
         "ligne 1 : le haut de la case 0), mais le fichier est vide"},
        {"cut inside cell 3", -1, "", 10, tk::errInputPastEnd, 3,
         "ligne 11 : la gauche de la case 3), mais le fichier s'arrête à la ligne 10"},
        {"cut before the count", -1, "", 912, tk::errInputPastEnd, 304,
         "ligne 913 : le nombre de briques incassables), mais le fichier s'arrête à la ligne 912"},
        {"empty first line", 0, "", -1, tk::errTypeMismatch, 0,
         "ligne 1 : le haut de la case 0), mais la ligne est vide"},
        {"blanks alone", 3, "  \t ", -1, tk::errTypeMismatch, 1,
         "ligne 4 : le haut de la case 1), mais la ligne est vide"},
        {"text for a left", 7, "abc", -1, tk::errTypeMismatch, 2,
         "ligne 8 : la gauche de la case 2), mais « abc » a été lu"},
        {"digits then text", 8, "12a", -1, tk::errTypeMismatch, 2,
         "ligne 9 : la couleur de la case 2), mais « 12a » a été lu"},
        {"blank inside digits", 4, "5 95", -1, tk::errTypeMismatch, 1,
         "ligne 5 : la gauche de la case 1), mais « 5 95 » a été lu"},
        {"a long line, control characters and Latin-1", 5, "\x01\xe9t\xe9 \x85 and a long line of text", -1,
         tk::errTypeMismatch, 1,
         "ligne 6 : la couleur de la case 1), mais « ?été ? and a long li… » a été lu"},
        {"too large for 32 bits", 8, "99999999999", -1, tk::errOverflow, 2,
         "ligne 9 : la couleur de la case 2), mais « 99999999999 » sort des limites (-2147483648 à "
         "2147483647)"},
        {"just past 32 bits", 300, "2147483648", -1, tk::errOverflow, 100,
         "ligne 301 : le haut de la case 100), mais « 2147483648 » sort des limites (-2147483648 à "
         "2147483647)"},
        {"text for the count", 912, "x", -1, tk::errTypeMismatch, 304,
         "ligne 913 : le nombre de briques incassables), mais « x » a été lu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = writeSample();
        // A change and a cut are never combined: the cases with a line set keep to -1, and the cut
        // cases set the line to -1.
        if (c.line >= 0) lines[c.line] = c.text;
        if (c.keep >= 0) lines.resize(c.keep);
        d.setBytes("level1", joinLines(lines));
        const Loaded got = load(d.rt, "1");
        EXPECT_EQ(got.error, c.error);
        expectSampleCells(got, c.cells);
        // The file must be closed after every kind of failure.
        EXPECT_FALSE(d.rt.files().isOpen(1));
        std::string where = c.where;
        where.insert(where.find(" : ") + 3, "un nombre entier était attendu (");
        EXPECT_EQ(got.where, where);
    }
}

TEST_F(LevelFileTest, MissingFileRaisesFileNotFound) {
    // No level 9 was written, so no cell is ever handed over.
    const Loaded got = load(d.rt, "9");
    EXPECT_EQ(got.error, tk::errFileNotFound);
    EXPECT_TRUE(got.cells.empty());
    EXPECT_FALSE(d.rt.files().isOpen(1));
}

TEST_F(LevelFileTest, OtherLineEndsReadTheSame) {
    const std::vector<std::string> lines = writeSample();
    // LF-only and CR-only files read the same, and so does a file whose last line has lost its
    // CRLF.
    const std::string ends[] = {"\n", "\r"};
    for (const std::string& end : ends) {
        d.setBytes("level1", joinLines(lines, end));
        const Loaded got = load(d.rt, "1");
        EXPECT_EQ(got.error, 0);
        expectSampleCells(got, kCells);
        EXPECT_EQ(got.count, sampleCount());
    }
    std::string unterminated = joinLines(lines);
    unterminated.resize(unterminated.size() - 2);
    d.setBytes("level1", unterminated);
    EXPECT_EQ(load(d.rt, "1").count, sampleCount());
}

TEST_F(LevelFileTest, FileNumberIsTheCallersAndOtherFilesStayOpen) {
    writeSample();
    // Number 1 is held by another file; reading with 15 must close only 15 and leave 1 open.
    d.rt.files().open("c:\\quazel\\droits", tk::TextFiles::Mode::Output, 1);
    const Loaded got = load(d.rt, "1", true, 15);
    EXPECT_EQ(got.error, 0);
    EXPECT_TRUE(d.rt.files().isOpen(1));
    EXPECT_FALSE(d.rt.files().isOpen(15));
    // A number already in use is refused without touching that file.
    EXPECT_EQ(load(d.rt, "1", true, 1).error, tk::errFileAlreadyOpen);
    EXPECT_TRUE(d.rt.files().isOpen(1));
    d.rt.files().close(1);

    // Writing with number 16 gives the same bytes as the earlier write and releases 16.
    levelfile::write(d.rt, "3", sampleWall(), 16);
    EXPECT_EQ(d.bytes("level3"), d.bytes("level1"));
    EXPECT_FALSE(d.rt.files().isOpen(16));
}

TEST_F(LevelFileTest, FileIsClosedWhenTheReceiverFails) {
    writeSample();
    int seen = 0;
    EXPECT_THROW(levelfile::read(d.rt, "1",
                                 [&](int i, const Cell&) {
                                     ++seen;
                                     // The receiver throws at cell 5, after six calls (cells 0 to
                                     // 5); the exception reaches the caller and the file is still
                                     // closed.
                                     if (i == 5) throw tk::Error(tk::errInvalidCall);
                                 }),
                 tk::Error);
    EXPECT_EQ(seen, 6);
    EXPECT_FALSE(d.rt.files().isOpen(1));
}

TEST_F(LevelFileTest, AnyNumberTextNamesItsOwnFile) {
    // A non-numeric number text is written to and read back from its own file, levelabc.
    levelfile::write(d.rt, "abc", sampleWall());
    EXPECT_FALSE(d.bytes("levelabc").empty());
    EXPECT_EQ(load(d.rt, "abc").count, sampleCount());
}

}  // namespace
