// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Game controllers, as plain data: where the left stick stands and which buttons are held. A
// host reads its controllers into a PadState now and then; PadInput turns the changes between
// two readings into the active form's pad events.

namespace tk {

class Runtime;

namespace pad {
// The buttons, named by where they sit on the usual controller: A at the bottom of the four on
// the right, B at their right; the four ways of the cross-shaped pad.
constexpr unsigned A = 1u << 0, B = 1u << 1, X = 1u << 2, Y = 1u << 3;
constexpr unsigned Back = 1u << 4, Start = 1u << 5;
constexpr unsigned Left = 1u << 6, Right = 1u << 7, Up = 1u << 8, Down = 1u << 9;
constexpr unsigned Ways = Left | Right | Up | Down;
}  // namespace pad

struct PadState {
    double stickX = 0, stickY = 0;  // the left stick, each from -1 to 1 (right and down positive)
    unsigned buttons = 0;           // the pad:: buttons held
    bool operator==(const PadState& o) const {
        return stickX == o.stickX && stickY == o.stickY && buttons == o.buttons;
    }
    bool operator!=(const PadState& o) const { return !(*this == o); }
};

// Delivers to the active form what changed since the last reading: the stick when it moved,
// then each button let go or pressed. While a dialog is open the form hears nothing, and the
// buttons pressed meanwhile went to the dialog: their presses never reach the form. After a
// dialog the form is told the stick and the ways held afresh, as it may have let go of them.
class PadInput {
public:
    void update(Runtime& runtime, const PadState& now);
    // What the forms were last told.
    const PadState& told() const { return told_; }

private:
    void deliver(Runtime& runtime, const PadState& now, bool afresh);

    PadState told_;
    long dialogsSeen_ = 0;  // the runtime's dialogs closed at the last reading
    bool afresh_ = false;   // a dialog came since the form was last told
};

}  // namespace tk
