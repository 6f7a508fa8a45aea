// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Level files of the brick-breaker: "c:\quazel\level" followed by the level number, 913 text
// lines. Lines 3i+1, 3i+2 and 3i+3 hold the top, the left and the colour of cell i
// (i = 0..303), each as bare decimal digits ending in CR LF; line 913 holds the number of
// unbreakable bricks. The game reads them, the editor writes and reads them, and both use
// this one reader and writer so that they agree byte for byte.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/dirlock.h"
#include "toolkit/errors.h"
#include "toolkit/host.h"

namespace tk {
class DataDir;
class Runtime;
class TextFiles;
}  // namespace tk

namespace levelfile {

constexpr int kCells = 304;  // 19 columns by 16 rows
constexpr int kColumns = 19;
constexpr int kLines = 3 * kCells + 1;
constexpr long kCellWidth = 495;   // twips
constexpr long kCellHeight = 255;  // twips
constexpr long kGridLeft = 100;    // twips: the left of the grid's first column
constexpr long kEmpty = 0;
constexpr long kUnbreakable = 0x0080C0FF;  // 8438015, the colour of the side walls too

struct Cell {
    long top = 0;
    long left = 0;
    long colour = 0;
};
using Wall = std::array<Cell, kCells>;

// Grid position of cell i: left kGridLeft + 495*(i mod 19), top 255*(i div 19).
Cell gridCell(int i, long colour = kEmpty);
// Every cell at its grid position, empty.
Wall emptyWall();
// Cells whose colour is kUnbreakable: what line 913 holds.
long countUnbreakable(const Wall& cells);

// "c:\quazel\level" followed by `number`, the text as given ("3", or whatever the editor's
// box holds).
std::string path(const std::string& number);

// The first wrong line of a damaged level file: a line missing (62), not a number (13) or too
// large (6). It keeps the error's number, so that whoever only asks for a tk::Error still has it.
class Damaged : public tk::Error {
public:
    Damaged(int code, int line, const std::string& read);
    int line() const { return line_; }  // counted from 1
    // In French, for the user: "ligne 37 : un nombre entier était attendu (la couleur de la case
    // 11), mais « abc » a été lu".
    const std::string& where() const { return where_; }

private:
    int line_;
    std::string where_;
};

// Reads the level file in order with file number `fileNumber`: for each cell i it reads top,
// left and colour (32-bit whole numbers, blanks around the digits accepted) and hands the
// cell over through cell(i, c) as soon as its three lines are read. Then, when readCount is
// true, it reads line 913 and returns it; otherwise it returns 0 and line 913 may be missing.
// Lines after 913 are never read. A missing file (53) raises tk::Error; a missing line (62), a
// line that is not a number (13) or too large (6) raises Damaged at once; the cells already handed over
// stay handed over. The file is closed in every case. The file number must be free: a
// number still in use raises 55 and leaves that other file as it was.
long read(tk::TextFiles& files, const std::string& number, const std::function<void(int, const Cell&)>& cell,
          bool readCount = true, int fileNumber = 1);
long read(tk::Runtime& rt, const std::string& number, const std::function<void(int, const Cell&)>& cell,
          bool readCount = true, int fileNumber = 1);

// Writes the 913 lines: top, left and colour of each cell as bare digits, then the count of
// cells whose colour is kUnbreakable. Returns that count. The file only replaces an older
// one when it is closed complete.
long write(tk::TextFiles& files, const std::string& number, const Wall& cells, int fileNumber = 1);
long write(tk::Runtime& rt, const std::string& number, const Wall& cells, int fileNumber = 1);

// The level files shipped with the game ("level0", "level1", ...), in number order.
std::vector<std::string> shippedLevelNames();
// Copies the shipped level files into an existing data directory, skipping any file already
// there. Returns how many files were written.
int copyLevels(const tk::DataDir& dir);
// First start: when the data directory does not exist yet, fills a new directory beside it
// with the shipped levels and renames it into place, so that the data directory appears
// complete or not at all; an interrupted first start is simply done again at the next one.
// Returns true when it did so; false when the directory was already there (it is then left
// alone: levels removed or renumbered on purpose stay so) or could not be created or filled.
bool installLevels(const tk::DataDir& dir);
// The programs of the family that start on the data directory: one copy of each may run on it.
enum class Program { Game, Editor };
// What the start-up leaves: what the player must be told, in French (empty when all is well),
// and this program's claim on the directory, to keep until the program ends.
struct Start {
    std::string problem;
    bool refused = false;  // the player chose not to go on: there is nothing more to tell him
    std::unique_ptr<tk::InstanceLock> running;
    bool ok() const { return problem.empty() && !refused; }
};
// How the start-up asks the player, or tells him, about a lock in the way: a message box of the
// family (prompt, style) that answers with the button pressed.
using Ask = std::function<tk::msg::Answer(const std::string& prompt, tk::msg::Style style)>;
// The runtime's message boxes, bearing `title`.
Ask askThrough(tk::Runtime& rt, const std::string& title);
// Start-up of the game and of the editor: at the first start, installs the shipped levels;
// then makes sure no other copy of the same program runs on the directory (a second copy is
// told so and touches nothing), and removes the stray files of a killed run. The problem names
// what cannot work: no usable home, a directory that cannot be made, another copy running.
// A lock that no running copy on this machine holds never keeps the player out: one whose holder
// cannot be checked (another machine's, another user's) is asked about through `ask` (without
// it, the start is refused as when a copy runs); anything else in the way of a lock is told
// through `ask`, and the program goes on without that lock.
Start prepareDataDir(const tk::DataDir& dir, Program program, const Ask& ask = {});

}  // namespace levelfile
