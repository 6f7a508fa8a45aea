// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's undo and redo: each of the designer's actions kept as the cells it changed, how
// they stood before and after, the oldest dropped beyond a bound.
#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "breaker/levelfile/levelfile.h"
#include "toolkit/colour.h"

namespace editor {

// What undo gives back of a cell: its place, its colour, and whether it shows (a load that
// failed half-way leaves the cells hidden).
struct CellState {
    double top = 0, left = 0;
    tk::Colour fill = 0;
    bool visible = true;

    bool operator==(const CellState& o) const {
        return top == o.top && left == o.left && fill == o.fill && visible == o.visible;
    }
    bool operator!=(const CellState& o) const { return !(*this == o); }
};
using WallState = std::array<CellState, levelfile::kCells>;

class History {
public:
    // How many steps back undo goes at most.
    static constexpr std::size_t kSteps = 500;

    explicit History(std::size_t steps = kSteps) : steps_(steps) {}

    // An action under way: begin takes the wall as it stands (a begin during an action is part
    // of it); end makes the action one step when it changed the wall, and the steps undone so
    // far can no longer be redone.
    void begin(const WallState& wall);
    void end(const WallState& wall);
    bool underway() const { return before_.has_value(); }

    // Undo puts `wall` back as it stood before the last step, redo as it stood after the last
    // step undone; an action under way ends first. False, with the wall untouched, when there
    // is nothing to undo or redo.
    bool undo(WallState& wall);
    bool redo(WallState& wall);
    std::size_t undoable() const { return done_.size(); }
    std::size_t redoable() const { return undone_.size(); }

private:
    struct Change {
        int cell;
        CellState before, after;
    };
    using Step = std::vector<Change>;

    std::size_t steps_;
    std::optional<WallState> before_;  // the wall when the action under way began
    std::deque<Step> done_;            // oldest first
    std::vector<Step> undone_;         // the last one undone last
};

}  // namespace editor
