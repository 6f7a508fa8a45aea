// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's mouse rules: the first button pressed gives the mouse to the control under it
// (or the form) until the last one is released; a click comes only with the left button
// released over the control that took the press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/headlesshost.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/runtime.h"

namespace {

// Two buttons side by side on a form; every event is written down as "who what button".
class Panel : public tk::Form {
public:
    // Reading Move as left, top, width and height, button a covers x 300 to 1800 and button b
    // covers x 3000 to 4500, both over y 300 to 900, which leaves a gap of bare form between and
    // below them.
    explicit Panel(tk::Runtime& rt) : tk::Form(rt, "Panel"), a(*this, "a"), b(*this, "b") {
        setSize(6000, 3000);
        a.Move(300, 300, 1500, 600);
        b.Move(3000, 300, 1500, 600);
        // The hooks write button events into the same log as the form's own overrides, so each
        // expected list checks the order of events across controls, not just which events
        // happened.
        watch(a, "a");
        watch(b, "b");
    }
    tk::CommandButton a, b;
    std::vector<std::string> log;

protected:
    void onMouseDown(int button, int, double, double) override { note("form down", button); }
    void onMouseUp(int button, int, double, double) override { note("form up", button); }
    // For moves the number logged is the mask of held buttons, so a move with nothing held logs 0
    // rather than a button number.
    void onMouseMove(int buttons, int, double, double) override { note("form move", buttons); }
    void onClick() override { log.push_back("form click"); }

private:
    // The log entry is the name, the event and the number, so note("a down", 1) gives "a down 1".
    void note(const std::string& what, int button) { log.push_back(what + " " + std::to_string(button)); }
    void watch(tk::CommandButton& c, const std::string& name) {
        // Each lambda copies name, so the string stays alive after watch returns; the captured
        // this is valid because the buttons are members of the Panel.
        c.onMouseDown = [this, name](int button, int, double, double) { note(name + " down", button); };
        c.onMouseUp = [this, name](int button, int, double, double) { note(name + " up", button); };
        c.onMouseMove = [this, name](int buttons, int, double, double) { note(name + " move", buttons); };
        c.onClick = [this, name] { log.push_back(name + " click"); };
    }
};

enum Kind { Down, Up, Move };
struct Act {
    Kind kind;
    int button;
    double x, y;
};
// kOverA 1000 and kRow 600 fall inside a, and kOverB 3500 falls inside b. kOverForm 2400 with
// kBelow 2000 hits neither button: 2400 lies in the gap between 1800 and 3000, and 2000 lies below
// 900.
constexpr double kOverA = 1000, kOverB = 3500, kOverForm = 2400, kRow = 600, kBelow = 2000;

struct MouseCase {
    const char* rule;
    std::vector<Act> acts;
    std::vector<std::string> expected;
    // Only the last case sets this, to check that a disabled button passes its presses to the
    // form.
    bool aDisabled = false;
};

TEST(FormMouse, CaptureOnPressClickOnlyOnReleaseOverTheSameControl) {
    const MouseCase cases[] = {
        {"pressed and released on a button: down, up, click",
         {{Down, 1, kOverA, kRow}, {Up, 1, kOverA, kRow}},
         {"a down 1", "a up 1", "a click"}},
        {"released over another button: the pressing one gets the up, nobody the click",
         {{Down, 1, kOverA, kRow}, {Up, 1, kOverB, kRow}},
         {"a down 1", "a up 1"}},
        {"released over the form: no click either",
         {{Down, 1, kOverA, kRow}, {Up, 1, kOverForm, kBelow}},
         {"a down 1", "a up 1"}},
        {"moved away and back while held: moves go to the pressing button, the click counts",
         {{Down, 1, kOverA, kRow}, {Move, 1, kOverB, kRow}, {Move, 1, kOverA, kRow}, {Up, 1, kOverA, kRow}},
         {"a down 1", "a move 1", "a move 1", "a up 1", "a click"}},
        {"no button held: a move goes to what is under the pointer",
         {{Move, 0, kOverB, kRow}, {Move, 0, kOverForm, kBelow}},
         {"b move 0", "form move 0"}},
        {"the right button: down and up, never a click",
         {{Down, 2, kOverA, kRow}, {Up, 2, kOverA, kRow}},
         {"a down 2", "a up 2"}},
        {"a second button pressed over another control: the first one keeps the mouse",
         {{Down, 1, kOverA, kRow}, {Down, 2, kOverB, kRow}, {Up, 2, kOverB, kRow}, {Up, 1, kOverA, kRow}},
         {"a down 1", "a down 2", "a up 2", "a up 1", "a click"}},
        {"pressed on the form: the form keeps the mouse over the buttons and gets the click",
         {{Down, 1, kOverForm, kBelow}, {Move, 1, kOverB, kRow}, {Up, 1, kOverB, kRow}},
         {"form down 1", "form move 1", "form up 1", "form click"}},
        {"a disabled button: its presses go to nobody but the form",
         {{Down, 1, kOverA, kRow}, {Up, 1, kOverA, kRow}},
         {"form down 1", "form up 1", "form click"},
         true},
    };
    // Each case gets a fresh host, runtime and panel, so no captured mouse or log entry carries
    // over from the case before.
    for (const MouseCase& c : cases) {
        tktest::HeadlessHost host;
        tk::Runtime rt(host, "t");
        Panel panel(rt);
        panel.Show();
        // The panel is shown first and a is enabled or disabled afterwards, before any event is
        // delivered.
        panel.a.setEnabled(!c.aDisabled);
        for (const Act& act : c.acts) {
            // For a Move act the button field is passed as the held-buttons mask; the second
            // argument is always 0 here.
            if (act.kind == Down) panel.deliverMouseDown(act.button, 0, act.x, act.y);
            else if (act.kind == Up) panel.deliverMouseUp(act.button, 0, act.x, act.y);
            else panel.deliverMouseMove(act.button, 0, act.x, act.y);
        }
        // The rule text is printed on failure and names the case that broke.
        EXPECT_EQ(panel.log, c.expected) << c.rule;
    }
}

}  // namespace
