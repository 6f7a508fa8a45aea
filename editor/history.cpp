// SPDX-License-Identifier: GPL-3.0-or-later
#include "history.h"

namespace editor {

void History::begin(const WallState& wall) {
    // A begin while an action is already under way keeps the first snapshot, so the whole action,
    // however many begins it holds, becomes one step.
    if (!before_) before_ = wall;
}

void History::end(const WallState& wall) {
    if (!before_) return;
    Step step;
    for (int i = 0; i < levelfile::kCells; ++i) {
        // Only cells that differ are kept: an action that repainted cells 3 and 4 and left the
        // rest makes a step of two changes.
        if ((*before_)[i] != wall[i]) step.push_back({i, (*before_)[i], wall[i]});
    }
    before_.reset();
    // An action that changed nothing is dropped here, so the steps undone so far stay redoable.
    if (step.empty()) return;
    done_.push_back(std::move(step));
    // Past the bound the oldest step goes; with a bound of 0 every step is dropped at once.
    if (done_.size() > steps_) done_.pop_front();
    undone_.clear();
}

bool History::undo(WallState& wall) {
    // An action still under way becomes a step first, so this undo takes back that action.
    end(wall);
    if (done_.empty()) return false;
    for (const Change& c : done_.back()) wall[c.cell] = c.before;
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
    return true;
}

bool History::redo(WallState& wall) {
    end(wall);
    if (undone_.empty()) return false;
    for (const Change& c : undone_.back()) wall[c.cell] = c.after;
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    return true;
}

}  // namespace editor
