// SPDX-License-Identifier: GPL-3.0-or-later
#include "designs.h"

#include <cstring>
#include <stdexcept>

namespace leveldesigns {

namespace {

// Colours as 0x00BBGGRR. None is the bottom bar's dark green, the shot's grey or the pale
// orange of a softened unbreakable brick: the ball tells things apart by colour alone.
struct Ink {
    // The character that stands for this ink in a design's rows; comparisons are case-sensitive,
    // so 'R' is not 'r'.
    char c;
    // The value stored in the wall's cell: the levelfile constants for empty and unbreakable,
    // otherwise a colour in the layout described above.
    long colour;
};
// The whole drawing alphabet: any character a row uses must be listed here, or wallOf throws. '.'
// and '#' take their values from levelfile rather than from literal colours, so empty and
// unbreakable mean whatever levelfile defines. The lookup goes from the top and stops at the first
// match, so a character listed twice would always get its first colour.
constexpr Ink kInks[] = {
    {'.', levelfile::kEmpty}, {'#', levelfile::kUnbreakable}, {'r', 0x003030E0},  // red
    {'o', 0x000080FF},                                                            // orange
    {'y', 0x0020E0F0},                                                            // yellow
    {'g', 0x0040C030},                                                            // green
    {'d', 0x00308010},                                                            // dark green
    {'c', 0x00E0C820},                                                            // cyan
    {'b', 0x00F06030},                                                            // blue
    {'p', 0x00E040A0},                                                            // purple
    {'k', 0x00B070FF},                                                            // pink
    {'w', 0x00FFFFFF},                                                            // white
    {'s', 0x00C8C8C8},                                                            // silver
    {'n', 0x00205090},                                                            // brown
};

// From easy to hard. The first walls have few bricks, well above the racket, and nothing
// unbreakable; unbreakable bricks come in as ornaments (eyes, slabs, pillars), then as
// shields with narrow ways in. Every breakable brick stays reachable from below. How each
// wall plays is measured with playlevels (see README.md).
const std::vector<Design> kDesigns = {
    {"Premier mur",
     {"...................", "...................", "rrrrrrrrrrrrrrrrrrr", "yyyyyyyyyyyyyyyyyyy",
      "ggggggggggggggggggg", "...................", "...................", "...................",
      "...................", "...................", "...................", "...................",
      "...................", "...................", "...................", "..................."}},
    {"Sourire",
     {"...................", "...................", ".....yyyyyyyyy.....", "....y.........y....",
      "...y..bb...bb..y...", "...y..bb...bb..y...", "...y...........y...", "...y..r.....r..y...",
      "...y...rrrrr...y...", "....y.........y....", ".....yyyyyyyyy.....", "...................",
      "...................", "...................", "...................", "..................."}},
    {"Coeur",
     {"...................", "...................", ".....rrr...rrr.....", "....rkkkr.rkkkr....",
      "...rkkwkkrkkkkkr...", "...rkwkkkkkkkkkr...", "...rkkkkkkkkkkkr...", "....rkkkkkkkkkr....",
      ".....rkkkkkkkr.....", "......rkkkkkr......", ".......rkkkr.......", "........rkr........",
      ".........r.........", "...................", "...................", "..................."}},
    {"Etoile",
     {"...................", ".........y.........", "........yyy........", "........yoy........",
      ".......yyoyy.......", "yyyyyyyyoooyyyyyyyy", "..yyyyyyoooyyyyyy..", "....yyyyyoyyyyy....",
      "......yyyyyyy......", ".....yyyy.yyyy.....", "....yyy.....yyy....", "...yy.........yy...",
      "..y.............y..", "...................", "...................", "..................."}},
    {"Pyramide",
     {"...................", ".........y.........", "........yoy........", ".......yoroy.......",
      "......yorkroy......", ".....yorkpkroy.....", "....yorkpbpkroy....", "...yorkpbcbpkroy...",
      "..yorkpbcgcbpkroy..", "...................", "...................", "...................",
      "...................", "...................", "...................", "..................."}},
    {"Vagues",
     {"...................", "...................", ".......cc.......cc.", "......cccc.....cccc",
      "c....cc..c....cc..c", "cc..cc....c..cc....", ".cccc..bb.cccc..bb.", "..cc..bbbb.cc..bbbb",
      "b....bb..b....bb..b", "bb..bb....b..bb....", ".bbbb.....bbbb.....", "..bb.......bb......",
      "...................", "...................", "...................", "..................."}},
    {"Pluie",
     {"...................", "b.....c.....b.....c", "b..c..c..b..b..c..c", "b..c..c..b..b..c..c",
      "...c.....b.....c...", ".c.....b.....c.....", ".c..b..b..c..c..b..", ".c..b..b..c..c..b..",
      "....b.....c.....b..", "..c.....b.....c....", "..c..b..b..c..c..b.", "..c..b..b..c..c..b.",
      ".....b.....c.....b.", "...................", "...................", "..................."}},
    {"Maison",
     {"...................", ".........r.........", "........rrr........", ".......rrrrr....n..",
      "......rrrrrrr...n..", ".....rrrrrrrrr..n..", "....rrrrrrrrrrr.n..", "...rrrrrrrrrrrrr...",
      "....wwwwwwwwwww....", "....wccwwwwwccw....", "....wccwwwwwccw....", "....wwwwwnnwwww....",
      "....wwwwwnnwwww....", "...................", "...................", "..................."}},
    {"Papillon",
     {"...................", "..kkk.........kkk..", ".kppkk.......kkppk.", ".kpppkk..y..kkpppk.",
      ".kppppkk.y.kkppppk.", "..kppppkkykkppppk..", "...kkkkkkykkkkkk...", "....kpppkykpppk....",
      "...kpppkkykkpppk...", "...kkkk..y..kkkk...", "...................", "...................",
      "...................", "...................", "...................", "..................."}},
    {"Envahisseur",
     {"...................", "...................", ".....g.......g.....", "......g.....g......",
      ".....ggggggggg.....", "....gg#ggggg#gg....", "...ggggggggggggg...", "...g.ggggggggg.g...",
      "...g.g.......g.g...", "......gg...gg......", "...................", "...................",
      "...................", "...................", "...................", "..................."}},
    {"Ponts",
     {"...................", "...................", ".yyyy...yyy...yyyy.", ".gggg...ggg...gggg.",
      ".####...###...####.", "...................", "....ppp.....ppp....", "....kkk.....kkk....",
      "....###.....###....", "...................", ".cc.....ccc.....cc.", ".##.....###.....##.",
      "...................", "...................", "...................", "..................."}},
    {"Colonnes",
     {"...................", "...................", "ccc#ccc#ccc#ccc#ccc", "bbb#bbb#bbb#bbb#bbb",
      "ppp#ppp#ppp#ppp#ppp", "kkk#kkk#kkk#kkk#kkk", "rrr#rrr#rrr#rrr#rrr", "...#...#...#...#...",
      "...#...#...#...#...", "...................", "...................", "...................",
      "...................", "...................", "...................", "..................."}},
    {"Damier",
     {"...................", "cbcbcbcbcbcbcbcbcbc", "bcbcbcbcbcbcbcbcbcb", "cbcbcbcbcbcbcbcbcbc",
      "bcbcbcbcbcbcbcbcbcb", "...................", "wswswswswswswswswsw", "swswswswswswswswsws",
      "...................", "#..#..#..#..#..#..#", "...................", "...................",
      "...................", "...................", "...................", "..................."}},
    {"Champignon",
     {"...................", ".......rrrrr.......", ".....rrwwrrrrr.....", "....rrwwwrrrwwr....",
      "...rrrrwrrrrwwwr...", "...rwwrrrrrrrwwr...", "..rwwwwrrrrrrrrrr..", "..rrwwrrrwwwrrrrr..",
      "..rrrrrrrwwwrrwwr..", ".......sssss.......", ".......swsws.......", ".......sssss.......",
      "...................", "#.#.#..........#.#.", "...................", "..................."}},
    {"Fleur",
     {"...................", ".......kkkkk.......", ".....kkkkkkkkk.....", "....kkkk...kkkk....",
      "....kkk.yyy.kkk....", "....kkk.yyy.kkk....", "....kkkk...kkkk....", ".....kkkkkkkkk.....",
      ".......kkkkk.......", ".........g.........", "....gg...g...gg....", ".....ggg.g.ggg.....",
      ".......ggggg.......", "###.###.###.###.###", "...................", "..................."}},
    {"Sapin",
     {"...................", ".........y.........", "........ggg........", ".......gdrdg.......",
      "......gggdggg......", ".....gdbgggrdg.....", "....gggdgggdggg....", "...gdrgggbgggrdg...",
      "..gggdgggrgggdggg..", "........nnn........", "........nnn........", "......#######......",
      "...................", "...................", "...................", "..................."}},
    {"Ruche",
     {"...................", "yyyyyyyyyyyyyyyyyyy", "yyyyyyyyyyyyyyyyyyy", "o#oo#oo#oo#oo#oo#oo",
      "ooooooooooooooooooo", "rrrrrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrrrrr", "kk#kk#kk#kk#kk#kk#k",
      "kkkkkkkkkkkkkkkkkkk", "...................", "...................", "...................",
      "...................", "...................", "...................", "..................."}},
    {"Arc-en-ciel",
     {"...................", "oygcbproygcbproygcb", "ygcbproygcbproygcbp", "gcbproygcbproygcbpr",
      "cbproygcbproygcbpro", "bproygcbproygcbproy", "proygcbproygcbproyg", "roygcbproygcbproygc",
      "oygcbproygcbproygcb", "ygcbproygcbproygcbp", "...................", "#.....#.....#.....#",
      "...................", "...................", "...................", "..................."}},
    {"Zigzag",
     {"...................", "b.......b.......b..", "bb.....bbb.....bbb.", "cbb...bbcbb...bbcbb",
      "ccbb.bbcccbb.bbcccb", "#ccbbbcc#ccbbbcc#cc", "p.ccbcc.p.ccbcc.p.c", "pp.ccc.ppp.ccc.ppp.",
      "kpp.c.ppkpp.c.ppkpp", "kkpp#ppkkkpp#ppkkkp", "#kkpppkk#kkpppkk#kk", "..kkpkk...kkpkk...k",
      "...kkk.....kkk.....", "....k.......k......", "....#.......#......", "..................."}},
    {"Entonnoir",
     {"ggggggggggggggggggg", "ccccccccccccccccccc", "bbbbbbbbbbbbbbbbbbb", "ppppppppppppppppppp",
      "#.................#", ".#...............#.", "..#.............#..", "...#...........#...",
      "....#.........#....", ".....#.......#.....", "......###.###......", "...................",
      "...................", "...................", "...................", "..................."}},
    {"Losange",
     {"yyy.............yyy", "yy.......#.......yy", "y.......#r#.......y", ".......#rkr#.......",
      "......#rkpkr#......", ".....#rkpbpkr#.....", "....#rkpbcbpkr#....", "....rkpbcwcbpkr....",
      "....#rkpbcbpkr#....", ".....#rkpbpkr#.....", "......#rkpkr#......", ".......#rkr#.......",
      "........#r#........", "...................", "...................", "..................."}},
    {"Chateau",
     {"....r.........r....", "..#s#s#.....#s#s#..", "..#sss#.w.w.#sss#..", "..#sys#.###.#sys#..",
      "..#sss##www##sss#..", "..#ssswwwwwwwsss#..", "..#syswywwwywsys#..", "..#ssswwwwwwwsss#..",
      "..#sssww...wwsss#..", "..#sssww...wwsss#..", "..#sssww...wwsss#..", "..####.......####..",
      "...................", "...................", "...................", "..................."}},
    {"Forteresse",
     {"...................", "...................", "..###############..", "..#ppppppppppppp#..",
      "..#pyyyyyyyyyyyp#..", "..#pyrrrrrrrrryp#..", "..#pyyyyyyyyyyyp#..", "..#ppppppppppppp#..",
      "..#####.....#####..", "...................", "ggggg.........ggggg", "...................",
      "...................", "...................", "...................", "..................."}},
    {"Coffres",
     {"ppppppppppppppppppp", "p###p###ppp###p###p", "p#y#p#y#pwp#y#p#y#p", "p#.#p#.#pwp#.#p#.#p",
      "...................", "kkkkkkkkkkkkkkkkkkk", "...................", "...###.......###...",
      "...#y#...#...#y#...", "...#.#..#y#..#.#...", "........#.#........", "ccccccccccccccccccc",
      "...................", "...................", "...................", "..................."}},
    {"Cible",
     {"...................", ".#################.", ".#rrrrrrrrrrrrrrr#.", ".#rooooooooooooor#.",
      ".#ro#####.#####or#.", ".#ro#yyyyyyyyy#or#.", ".#ro#ygggggggy#or#.", ".#ro#ygwwwwwgy#or#.",
      ".#ro#ygggggggy#or#.", ".#ro#yyyyyyyyy#or#.", ".#ro#####.#####or#.", ".#rooooooooooooor#.",
      ".#rrrrrrrrrrrrrrr#.", ".#######...#######.", "...................", "..................."}},
    {"Dernier rempart",
     {"rrrrrrrrrrrrrrrrrrr", "wwwwwwwwwwwwwwwwwww", "ooooooooooooooooooo", "######..###..######",
      "yyyyyyyyyyyyyyyyyyy", "yyyyyyyyyyyyyyyyyyy", "##..###########..##", "ggggggggggggggggggg",
      "ggggggggggggggggggg", "..#...#.....#...#..", "ccccccccccccccccccc", "bbbbbbbbbbbbbbbbbbb",
      "ppp###ppppppp###ppp", "...#.........#.....", "...................", "..................."}},
};

}  // namespace

// Hands out the table itself, not a copy, and it lives until the program ends. Its index is the
// level number: makelevels writes entry n under the name n, and playlevels plays the entries in
// the same order.
const std::vector<Design>& designs() { return kDesigns; }

// Linear search through kInks, at most one comparison per entry. For example, 'g' returns the
// green entry and '.' returns levelfile::kEmpty. Any character missing from the table, such as a
// space or an uppercase letter, ends the search with an exception.
long colourOf(char c) {
    for (const Ink& ink : kInks) {
        if (ink.c == c) return ink.colour;
    }
    // Reached only when no ink matched. The message quotes the character but not the design;
    // wallOf lets the exception pass through unchanged, so the reader learns only the character.
    throw std::invalid_argument(std::string("unknown brick character '") + c + "'");
}

// Turns a design into a wall in reading order, row 0 first and left to right within each row. At
// the first bad row or character it throws, and the partly filled wall is discarded. A caller such
// as makelevels' main, which writes only after wallOf returns, therefore never writes a half-made
// level.
levelfile::Wall wallOf(const Design& design) {
    levelfile::Wall cells;
    // kRows is also the size of Design::rows, so every index in this loop lies within the array.
    for (int row = 0; row < kRows; ++row) {
        // The row's text exactly as written in kDesigns.
        const char* text = design.rows[row];
        // The length is checked before any character is read. A short row is thus never read past
        // its end, and a long one is not quietly cut to kColumns characters. strlen's size_t
        // result is compared with kColumns cast to the same type.
        if (std::strlen(text) != static_cast<std::size_t>(levelfile::kColumns)) {
            // The message names the design's title and the zero-based row; a bad fifth row in
            // Coeur, for instance, is reported as row 4.
            throw std::invalid_argument(design.title + ": row " + std::to_string(row) +
                                        " is not 19 characters long");
        }
        // Every column is converted, '.' included, so empty cells also go through gridCell, with
        // levelfile::kEmpty as their colour.
        for (int col = 0; col < levelfile::kColumns; ++col) {
            // Flat index in reading order. With 19 columns, row 2 column 3 is 2 × 19 + 3 = 41, and
            // the last cell of the 16 rows is 15 × 19 + 18 = 303.
            const int i = row * levelfile::kColumns + col;
            // gridCell receives both the flat index and the colour, from which the brick's grid
            // position is set. colourOf throws here on an unknown character, abandoning the rest
            // of the row and of the wall.
            cells[i] = levelfile::gridCell(i, colourOf(text[col]));
        }
    }
    // Returned by value; the caller owns the wall it gets.
    return cells;
}

}  // namespace leveldesigns
