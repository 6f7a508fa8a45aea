// The level files shipped with the game: what the generator writes, readable, on the grid,
// with a true count line, and clearable.
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

#include "breaker/levelfile/levelfile.h"
#include "tempdata.h"
#include "tools/makelevels/designs.h"

namespace {

using levelfile::Cell;
using levelfile::kCells;
using levelfile::kColumns;
using levelfile::kUnbreakable;
using levelfile::Wall;
using leveltest::TempData;

constexpr int kRows = kCells / kColumns;

bool isBreakable(long colour) { return colour != 0 && colour != kUnbreakable; }

// Breakable bricks the ball can never reach: the ball comes from below the wall and moves
// from cell to cell through its sides; an unbreakable brick stops it, a breakable one opens
// once broken.
std::vector<int> unreachableBricks(const Wall& w) {
    std::vector<bool> seen(kCells, false);
    std::deque<int> todo;
    auto visit = [&](int i) {
        if (!seen[i] && w[i].colour != kUnbreakable) {
            seen[i] = true;
            todo.push_back(i);
        }
    };
    for (int col = 0; col < kColumns; ++col) visit((kRows - 1) * kColumns + col);
    while (!todo.empty()) {
        const int i = todo.front();
        todo.pop_front();
        const int row = i / kColumns, col = i % kColumns;
        if (row > 0) visit(i - kColumns);
        if (row < kRows - 1) visit(i + kColumns);
        if (col > 0) visit(i - 1);
        if (col < kColumns - 1) visit(i + 1);
    }
    std::vector<int> out;
    for (int i = 0; i < kCells; ++i) {
        if (isBreakable(w[i].colour) && !seen[i]) out.push_back(i);
    }
    return out;
}

Wall wallFromRows(const std::array<const char*, leveldesigns::kRows>& rows) {
    return leveldesigns::wallOf({"test", rows});
}

TEST(ReachCheck, FindsBricksShutInByUnbreakableOnes) {
    struct Case { const char* what; const char* row0; const char* row1; const char* row2; std::vector<int> shut; };
    const Case cases[] = {
        {"open wall", "rrrrrrrrrrrrrrrrrrr", "...................", "#.#.#.#.#.#.#.#.#.#", {}},
        {"sealed lid", "rrrrrrrrrrrrrrrrrrr", "###################", "...................",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
        {"box with a way in from above", "r..................", "#r.................", ".#.................", {}},
        {"corner touch is no way in", "r#.................", "#..................", "...................", {0}},
    };
    for (const Case& c : cases) {
        std::array<const char*, leveldesigns::kRows> rows;
        rows.fill("...................");
        rows[0] = c.row0;
        rows[1] = c.row1;
        rows[2] = c.row2;
        EXPECT_EQ(unreachableBricks(wallFromRows(rows)), c.shut) << c.what;
    }
}

TEST(Designs, BadDrawingsAreRefused) {
    std::array<const char*, leveldesigns::kRows> rows;
    rows.fill("...................");
    const char* bad[] = {"..................", "....................", "......x............", ""};
    for (const char* row : bad) {
        rows[3] = row;
        EXPECT_THROW(wallFromRows(rows), std::invalid_argument) << "'" << row << "'";
    }
}

class ShippedLevels : public ::testing::Test {
protected:
    ShippedLevels() {
        tk::DataDir dir(d.tmp.path() + QStringLiteral("/quazel"));
        installed = levelfile::installLevels(dir);
        d.rt.files().setDataDir(dir);
    }
    // Reads level n back as the game does; fails the test on any error.
    std::pair<Wall, long> readLevel(std::size_t n) {
        Wall w;
        std::vector<int> order;
        const long count = levelfile::read(d.rt, std::to_string(n), [&](int i, const Cell& c) {
            w[i] = c;
            order.push_back(i);
        });
        EXPECT_EQ(order.size(), static_cast<std::size_t>(kCells));
        return {w, count};
    }
    TempData d;
    bool installed = false;
};

TEST_F(ShippedLevels, AreNumberedFromZeroWithoutGaps) {
    ASSERT_TRUE(installed);
    const auto names = levelfile::shippedLevelNames();
    ASSERT_GE(names.size(), 6u);
    ASSERT_EQ(names.size(), leveldesigns::designs().size());
    for (std::size_t n = 0; n < names.size(); ++n) EXPECT_EQ(names[n], "level" + std::to_string(n));
}

TEST_F(ShippedLevels, AreWhatTheGeneratorWrites) {
    const auto& all = leveldesigns::designs();
    tk::TextFiles files{tk::DataDir(d.tmp.path())};
    for (std::size_t n = 0; n < all.size(); ++n) {
        const std::string name = "level" + std::to_string(n);
        levelfile::write(files, std::to_string(n), leveldesigns::wallOf(all[n]));
        EXPECT_EQ(d.bytes(name), TempData::readBytes(QStringLiteral(":/levels/") + QString::fromStdString(name)))
            << name << " is out of date: rebuild the target 'levels'";
    }
}

TEST_F(ShippedLevels, ArePlayableWalls) {
    ASSERT_TRUE(installed);
    const long reserved[] = {0x004000, 0x808080, 12640511};
    for (std::size_t n = 0; n < levelfile::shippedLevelNames().size(); ++n) {
        SCOPED_TRACE("level" + std::to_string(n));
        const auto [w, count] = readLevel(n);
        int breakable = 0;
        for (int i = 0; i < kCells; ++i) {
            const Cell grid = levelfile::gridCell(i);
            EXPECT_EQ(w[i].top, grid.top) << i;
            EXPECT_EQ(w[i].left, grid.left) << i;
            EXPECT_GE(w[i].colour, 0) << i;
            EXPECT_LE(w[i].colour, 0xFFFFFF) << i;
            for (long r : reserved) EXPECT_NE(w[i].colour, r) << i;
            if (isBreakable(w[i].colour)) ++breakable;
        }
        EXPECT_EQ(count, levelfile::countUnbreakable(w));
        EXPECT_GT(breakable, 0);
        EXPECT_EQ(unreachableBricks(w), std::vector<int>{});
    }
}

// The first wall is the one a new player meets: five full rows of one colour each,
// rows 2 to 6 (top 510 to 1530), and nothing unbreakable.
TEST_F(ShippedLevels, FirstWallIsFiveColouredRows) {
    ASSERT_TRUE(installed);
    const auto [w, count] = readLevel(0);
    EXPECT_EQ(count, 0);
    const long rowColours[kRows] = {0, 0, 0x3030E0, 0x0080FF, 0x20E0F0, 0x40C030, 0xF06030};
    for (int i = 0; i < kCells; ++i) EXPECT_EQ(w[i].colour, rowColours[i / kColumns]) << i;
}

}  // namespace
