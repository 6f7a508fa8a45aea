// SPDX-License-Identifier: GPL-3.0-or-later
// A game controller's readings told to the active form: what changed only, and nothing of what
// went to a dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/headlesshost.h"
#include "toolkit/form.h"
#include "toolkit/pad.h"
#include "toolkit/runtime.h"

namespace {

using tk::PadState;
namespace pad = tk::pad;

class Listener : public tk::Form {
public:
    explicit Listener(tk::Runtime& rt) : tk::Form(rt, "Listener") {}
    std::vector<std::string> heard;

protected:
    void onPadStick(double x, double y) override {
        heard.push_back("stick " + std::to_string(x).substr(0, 4) + " " + std::to_string(y).substr(0, 4));
    }
    void onPadButton(unsigned button, bool down) override {
        heard.push_back((down ? "down " : "up ") + std::to_string(button));
    }
};

// A host whose message box lets the test act while it is open.
class BoxHost : public tktest::HeadlessHost {
public:
    std::function<void()> whileOpen;
    tk::msg::Answer msgBox(const std::string& prompt, tk::msg::Style style,
                           const std::string& title) override {
        if (whileOpen) whileOpen();
        return HeadlessHost::msgBox(prompt, style, title);
    }
};

class PadInputTest : public ::testing::Test {
protected:
    PadInputTest() {
        rt.dispatch([&] { form.Show(); });
    }
    void read(const PadState& state) { host.setPad(rt, state); }
    std::vector<std::string> heard() { return std::exchange(form.heard, {}); }

    BoxHost host;
    tk::Runtime rt{host, "t"};
    Listener form{rt};
};

using Heard = std::vector<std::string>;

TEST_F(PadInputTest, TellsWhatChangedOnly) {
    read({0.5, 0, pad::A | pad::Left});
    EXPECT_EQ(heard(), (Heard{"stick 0.50 0.00", "down 1", "down 64"}));
    read({0.5, 0, pad::A | pad::Left});
    EXPECT_EQ(heard(), Heard{});
    read({0.5, -1, pad::Left | pad::Start});  // the releases before the presses
    EXPECT_EQ(heard(), (Heard{"stick 0.50 -1.0", "up 1", "down 32"}));
    read({});
    EXPECT_EQ(heard(), (Heard{"stick 0.00 0.00", "up 32", "up 64"}));
}

// A press that answered a box is not the form's; what the form let go for the box (the stick and
// the cross's ways) is told again after it, held or not.
TEST_F(PadInputTest, ADialogTakesItsPressesAndTheFormIsToldAfresh) {
    read({1, 0, pad::Right});
    heard();
    host.whileOpen = [&] {
        read({1, 0, pad::Right | pad::A});  // A closes the box
        EXPECT_EQ(form.heard, Heard{});
    };
    host.answerMsgBox(tk::msg::Ok);
    rt.MsgBox("Pause.");
    read({1, 0, pad::Right | pad::A});
    EXPECT_EQ(heard(), (Heard{"stick 1.00 0.00", "down 128"}));
    read({1, 0, pad::Right});  // A's release: the form never heard the press, and may ignore it
    EXPECT_EQ(heard(), Heard{"up 1"});
}

// Readings that come while no form is shown, or while the form is hidden or disabled, tell
// nobody; the next form shown hears what changes from then on.
TEST_F(PadInputTest, NoFormListeningHearsNothing) {
    rt.dispatch([&] { form.Hide(); });
    read({0, 0, pad::B});
    EXPECT_EQ(heard(), Heard{});
    rt.dispatch([&] { form.Show(); });
    form.setEnabled(false);
    read({0.3, 0, pad::B});
    form.setEnabled(true);
    EXPECT_EQ(heard(), Heard{});
    read({0.3, 0, 0});
    EXPECT_EQ(heard(), Heard{"up 2"});
}

}  // namespace
