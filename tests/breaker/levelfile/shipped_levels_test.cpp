// SPDX-License-Identifier: GPL-3.0-or-later
// The level files shipped with the game: what the generator writes, readable, on the grid,
// with a true count line, and clearable.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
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

bool isUnbreakable(const Wall& w, int row, int col) {
    return row >= 0 && row < kRows && col >= 0 && col < kColumns &&
           w[row * kColumns + col].colour == kUnbreakable;
}

// A one-cell gap: unbreakable bricks on both sides of the cell, or above and below it.
bool isNarrow(const Wall& w, int i) {
    const int row = i / kColumns, col = i % kColumns;
    return (isUnbreakable(w, row, col - 1) && isUnbreakable(w, row, col + 1)) ||
           (isUnbreakable(w, row - 1, col) && isUnbreakable(w, row + 1, col));
}

// Breakable bricks the ball can never reach: the ball comes from below the wall and moves
// from cell to cell through its sides; an unbreakable brick stops it, a breakable one opens
// once broken. With `wide`, the ball also keeps out of one-cell gaps: what it then misses
// lies sheltered behind a narrow opening.
std::vector<int> unreachableBricks(const Wall& w, bool wide = false) {
    std::vector<bool> seen(kCells, false);
    std::deque<int> todo;
    auto visit = [&](int i) {
        if (!seen[i] && w[i].colour != kUnbreakable && !(wide && isNarrow(w, i))) {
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

// How hard a wall is, roughly: a brick to break counts 1, an unbreakable brick 2 (it turns
// the ball where the player did not aim), a brick sheltered behind a one-cell gap 1 more.
// Measured against automatic play (tools/makelevels/playlevels), it grows with the steps a
// steady hand needs to clear the wall.
int weightOf(const Wall& w) {
    int weight = static_cast<int>(unreachableBricks(w, true).size());
    for (const Cell& c : w) weight += c.colour == kUnbreakable ? 2 : isBreakable(c.colour) ? 1 : 0;
    return weight;
}

Wall wallFromRows(const std::array<const char*, leveldesigns::kRows>& rows) {
    return leveldesigns::wallOf({"test", rows});
}

TEST(ReachCheck, FindsBricksShutInByUnbreakableOnes) {
    struct Case {
        const char* what;
        const char* row0;
        const char* row1;
        const char* row2;
        std::vector<int> shut;
    };
    const Case cases[] = {
        {"open wall", "rrrrrrrrrrrrrrrrrrr", "...................", "#.#.#.#.#.#.#.#.#.#", {}},
        {"sealed lid",
         "rrrrrrrrrrrrrrrrrrr",
         "###################",
         "...................",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
        {"box with a way in from above",
         "r..................",
         "#r.................",
         ".#.................",
         {}},
        {"corner touch is no way in",
         "r#.................",
         "#..................",
         "...................",
         {0}},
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

TEST(ReachCheck, BricksBehindAOneCellGapAreSheltered) {
    struct Case {
        const char* what;
        const char* row0;
        const char* row1;
        std::size_t sheltered;
    };
    const Case cases[] = {
        {"no lid", "rrrrrrrrrrrrrrrrrrr", "...................", 0},
        {"lid with a one-cell gap", "rrrrrrrrrrrrrrrrrrr", "#########.#########", 19},
        {"lid with a two-cell gap", "rrrrrrrrrrrrrrrrrrr", "########..#########", 0},
        {"gap beside the side wall is no one-cell gap", "rrrrrrrrrrrrrrrrrrr", ".##################", 0},
    };
    for (const Case& c : cases) {
        std::array<const char*, leveldesigns::kRows> rows;
        rows.fill("...................");
        rows[0] = c.row0;
        rows[1] = c.row1;
        const Wall w = wallFromRows(rows);
        EXPECT_EQ(unreachableBricks(w), std::vector<int>{}) << c.what;
        EXPECT_EQ(unreachableBricks(w, true).size(), c.sheltered) << c.what;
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
    ASSERT_GE(names.size(), 24u);
    ASSERT_EQ(names.size(), leveldesigns::designs().size());
    for (std::size_t n = 0; n < names.size(); ++n) EXPECT_EQ(names[n], "level" + std::to_string(n));
}

TEST_F(ShippedLevels, AreWhatTheGeneratorWrites) {
    const auto& all = leveldesigns::designs();
    tk::TextFiles files{tk::DataDir(d.tmp.path())};
    for (std::size_t n = 0; n < all.size(); ++n) {
        const std::string name = "level" + std::to_string(n);
        levelfile::write(files, std::to_string(n), leveldesigns::wallOf(all[n]));
        EXPECT_EQ(d.bytes(name),
                  TempData::readBytes(QStringLiteral(":/levels/") + QString::fromStdString(name)))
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

// The first wall is the one a new player meets: three full rows of one colour each, red,
// yellow and green, rows 2 to 4 (top 510 to 1020), well above the racket, and nothing
// unbreakable.
TEST_F(ShippedLevels, FirstWallIsThreeColouredRows) {
    ASSERT_TRUE(installed);
    const auto [w, count] = readLevel(0);
    EXPECT_EQ(count, 0);
    const long rowColours[kRows] = {0, 0, 0x3030E0, 0x20E0F0, 0x40C030};
    for (int i = 0; i < kCells; ++i) EXPECT_EQ(w[i].colour, rowColours[i / kColumns]) << i;
}

// Bricks are bright enough to stand out on the black playfield, and no breakable brick can
// be taken for an unbreakable one.
TEST_F(ShippedLevels, ColoursReadWellOnBlack) {
    ASSERT_TRUE(installed);
    auto channels = [](long c) {
        return std::array<double, 3>{double(c & 0xFF), double((c >> 8) & 0xFF), double((c >> 16) & 0xFF)};
    };
    const auto unbreakable = channels(kUnbreakable);
    for (std::size_t n = 0; n < levelfile::shippedLevelNames().size(); ++n) {
        const Wall w = readLevel(n).first;
        for (int i = 0; i < kCells; ++i) {
            if (!isBreakable(w[i].colour)) continue;
            const auto [r, g, b] = channels(w[i].colour);
            EXPECT_GE(0.2126 * r + 0.7152 * g + 0.0722 * b, 80)
                << "level" << n << " brick " << i << " is too dark";
            const double apart = std::hypot(r - unbreakable[0], g - unbreakable[1], b - unbreakable[2]);
            EXPECT_GE(apart, 80) << "level" << n << " brick " << i << " looks unbreakable";
        }
    }
}

// The levels go from easy to hard: the first five have no unbreakable brick, the walls weigh
// more from one third of the set to the next, and none of the first five weighs as much as
// any of the last third.
TEST_F(ShippedLevels, GoFromEasyToHard) {
    ASSERT_TRUE(installed);
    const std::size_t count = levelfile::shippedLevelNames().size();
    std::vector<int> weights;
    for (std::size_t n = 0; n < count; ++n) {
        const auto [w, unbreakable] = readLevel(n);
        if (n < 5) {
            EXPECT_EQ(unbreakable, 0) << "level" << n;
        }
        weights.push_back(weightOf(w));
    }
    auto meanOf = [&](std::size_t from, std::size_t to) {
        double sum = 0;
        for (std::size_t n = from; n < to; ++n) sum += weights[n];
        return sum / double(to - from);
    };
    const std::size_t third = count / 3;
    EXPECT_LT(meanOf(0, third), meanOf(third, 2 * third));
    EXPECT_LT(meanOf(third, 2 * third), meanOf(2 * third, count));
    const int lightestHard = *std::min_element(weights.begin() + 2 * third, weights.end());
    for (std::size_t n = 0; n < 5; ++n) EXPECT_LT(weights[n], lightestHard) << "level" << n;
}

}  // namespace
