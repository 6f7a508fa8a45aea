#include "designs.h"

#include <cstring>
#include <stdexcept>

namespace leveldesigns {

namespace {

// Colours as 0x00BBGGRR. None is the bottom bar's dark green, the shot's grey or the pale
// orange of a softened unbreakable brick: the ball tells things apart by colour alone.
struct Ink {
    char c;
    long colour;
};
constexpr Ink kInks[] = {
    {'.', levelfile::kEmpty},
    {'#', levelfile::kUnbreakable},
    {'r', 0x003030E0},  // red
    {'o', 0x000080FF},  // orange
    {'y', 0x0020E0F0},  // yellow
    {'g', 0x0040C030},  // green
    {'d', 0x00308010},  // dark green
    {'c', 0x00E0C820},  // cyan
    {'b', 0x00F06030},  // blue
    {'p', 0x00E040A0},  // purple
    {'k', 0x00B070FF},  // pink
    {'w', 0x00FFFFFF},  // white
    {'s', 0x00C8C8C8},  // silver
    {'n', 0x00205090},  // brown
};

const std::vector<Design> kDesigns = {
    {"Premier mur",
     {"...................",
      "...................",
      "rrrrrrrrrrrrrrrrrrr",
      "ooooooooooooooooooo",
      "yyyyyyyyyyyyyyyyyyy",
      "ggggggggggggggggggg",
      "bbbbbbbbbbbbbbbbbbb",
      "...................",
      "...................",
      "...................",
      "...................",
      "...................",
      "...................",
      "...................",
      "...................",
      "..................."}},
    {"Pyramide",
     {"...................",
      ".........y.........",
      "........yoy........",
      ".......yoroy.......",
      "......yorkroy......",
      ".....yorkpkroy.....",
      "....yorkpbpkroy....",
      "...yorkpbcbpkroy...",
      "..yorkpbcgcbpkroy..",
      "...................",
      "...#...........#...",
      "...................",
      "...................",
      "...................",
      "...................",
      "..................."}},
    {"Coeur",
     {"...................",
      "...................",
      ".....rrr...rrr.....",
      "....rkkkr.rkkkr....",
      "...rkkwkkrkkkkkr...",
      "...rkwkkkkkkkkkr...",
      "...rkkkkkkkkkkkr...",
      "....rkkkkkkkkkr....",
      ".....rkkkkkkkr.....",
      "......rkkkkkr......",
      ".......rkkkr.......",
      "........rkr........",
      ".........r.........",
      "...................",
      "...................",
      "..................."}},
    {"Damier",
     {"...................",
      "cbcbcbcbcbcbcbcbcbc",
      "bcbcbcbcbcbcbcbcbcb",
      "cbcbcbcbcbcbcbcbcbc",
      "bcbcbcbcbcbcbcbcbcb",
      "...................",
      "wswswswswswswswswsw",
      "swswswswswswswswsws",
      "...................",
      "#..#..#..#..#..#..#",
      "...................",
      "...................",
      "...................",
      "...................",
      "...................",
      "..................."}},
    {"Arc-en-ciel",
     {"...................",
      "oygcbproygcbproygcb",
      "ygcbproygcbproygcbp",
      "gcbproygcbproygcbpr",
      "cbproygcbproygcbpro",
      "bproygcbproygcbproy",
      "proygcbproygcbproyg",
      "roygcbproygcbproygc",
      "oygcbproygcbproygcb",
      "ygcbproygcbproygcbp",
      "...................",
      "#.....#.....#.....#",
      "...................",
      "...................",
      "...................",
      "..................."}},
    {"Sapin",
     {"...................",
      ".........y.........",
      "........ggg........",
      ".......gdrdg.......",
      "......gggdggg......",
      ".....gdbgggrdg.....",
      "....gggdgggdggg....",
      "...gdrgggbgggrdg...",
      "..gggdgggrgggdggg..",
      "........nnn........",
      "........nnn........",
      "......#######......",
      "...................",
      "...................",
      "...................",
      "..................."}},
    {"Forteresse",
     {"...................",
      "...................",
      "..###############..",
      "..#ppppppppppppp#..",
      "..#pyyyyyyyyyyyp#..",
      "..#pyrrrrrrrrryp#..",
      "..#pyyyyyyyyyyyp#..",
      "..#ppppppppppppp#..",
      "..#####.....#####..",
      "...................",
      "ggggg.........ggggg",
      "...................",
      "...................",
      "...................",
      "...................",
      "..................."}},
    {"Zigzag",
     {"...................",
      "bbbbbbbbbbbbbbbbbbb",
      "ccccccccccccccccccc",
      "###############....",
      "ppppppppppppppppppp",
      "....###############",
      "kkkkkkkkkkkkkkkkkkk",
      "###############....",
      "yyyyyyyyyyyyyyyyyyy",
      "...................",
      "...................",
      "...................",
      "...................",
      "...................",
      "...................",
      "..................."}},
};

}  // namespace

const std::vector<Design>& designs() { return kDesigns; }

long colourOf(char c) {
    for (const Ink& ink : kInks) {
        if (ink.c == c) return ink.colour;
    }
    throw std::invalid_argument(std::string("unknown brick character '") + c + "'");
}

levelfile::Wall wallOf(const Design& design) {
    levelfile::Wall cells;
    for (int row = 0; row < kRows; ++row) {
        const char* text = design.rows[row];
        if (std::strlen(text) != static_cast<std::size_t>(levelfile::kColumns)) {
            throw std::invalid_argument(design.title + ": row " + std::to_string(row) +
                                        " is not 19 characters long");
        }
        for (int col = 0; col < levelfile::kColumns; ++col) {
            const int i = row * levelfile::kColumns + col;
            cells[i] = levelfile::gridCell(i, colourOf(text[col]));
        }
    }
    return cells;
}

}  // namespace leveldesigns
