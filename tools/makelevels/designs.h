// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The walls shipped with the game, drawn as text: one string of 19 characters per row of
// bricks, 16 rows, one character per cell ('.' empty, '#' unbreakable, a letter a colour).
#include <array>
#include <string>
#include <vector>

#include "breaker/levelfile/levelfile.h"

namespace leveldesigns {

constexpr int kRows = 16;

struct Design {
    std::string title;  // for the designer's eyes only; the file holds no name
    std::array<const char*, kRows> rows;
};

// The shipped walls, level 0 first.
const std::vector<Design>& designs();
// Colour of a drawing character; throws std::invalid_argument for an unknown one.
long colourOf(char c);
// The wall a design draws, every brick at its grid position; throws std::invalid_argument
// when a row is not 19 characters long or holds an unknown character.
levelfile::Wall wallOf(const Design& design);

}  // namespace leveldesigns
