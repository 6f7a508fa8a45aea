// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The host the tests run: a virtual clock the test advances, scripted dialog answers and
// random draws, and a record of every dialog, sound and window change. A dialog that appears
// with no scripted answer fails the running test.
#include <deque>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "toolkit/host.h"
#include "toolkit/pad.h"

namespace tk {
class Control;
class Form;
namespace msg {
// How a failing test shows a message box's style and answer: "YesNo | Question", "Yes".
std::string describe(Style style);
std::string describe(Answer answer);
inline void PrintTo(Style style, std::ostream* os) { *os << describe(style); }
inline void PrintTo(Answer answer, std::ostream* os) { *os << describe(answer); }
}  // namespace msg
}  // namespace tk

namespace tktest {

struct Dialog {
    std::string kind;  // "msgbox", "inputbox", "color"
    std::string prompt;
    tk::msg::Style style = tk::msg::OkOnly;  // a message box's
    std::string title;
    tk::Colour colour = 0;  // a colour dialog's preselected colour
};

class HeadlessHost : public tk::Host {
public:
    // ---- scripting
    void answerMsgBox(tk::msg::Answer result) { msgAnswers_.push_back(result); }
    void answerInputBox(const std::string& text) { inputAnswers_.push_back(text); }
    void answerColor(bool ok, tk::Colour colour = 0) { colorAnswers_.push_back({ok, colour}); }
    void scriptDraws(std::initializer_list<double> draws) { draws_.insert(draws_.end(), draws); }
    void scriptDraws(const std::vector<double>& draws) {
        draws_.insert(draws_.end(), draws.begin(), draws.end());
    }
    // With strict draws, a draw that was not scripted fails the test; otherwise a fixed
    // sequence fills in.
    void setStrictDraws(bool strict) { strictDraws_ = strict; }
    std::size_t drawsLeft() const { return draws_.size(); }
    std::size_t pendingAnswers() const {
        return msgAnswers_.size() + inputAnswers_.size() + colorAnswers_.size();
    }

    // ---- virtual clock
    double nowMs() const { return nowMs_; }
    void setClockStart(double secondsSinceMidnight) { clockStart_ = secondsSinceMidnight; }
    // Moves the clock on, firing every timer that falls due, in order. As in the real host, a
    // timer shorter than a display frame ticks once a frame: a frame comes at once when such a
    // timer starts after a still moment, then one every frame while one of them runs.
    void advance(double ms);
    bool timerArmed(const tk::Timer& t) const;
    // The display's refresh period, a 60 Hz screen's unless told otherwise. A timer already
    // running keeps its pace until it is next changed; the frames take it from the next one on.
    void setDisplayFrameMs(double ms) { frameMs_ = ms; }

    // ---- what happened
    std::vector<Dialog> dialogs;
    std::vector<std::string> sounds;     // every sound played, in order
    std::vector<std::string> windowLog;  // "show Form1", "hide Form1"
    int randomizeCount = 0;
    int drawCount = 0;
    int repaints = 0;
    bool ended = false;
    const Dialog& lastDialog() const;

    // ---- tk::Host
    void formShown(tk::Form& form) override;
    void formHidden(tk::Form& form) override;
    void formChanged(tk::Form&) override {}
    void controlChanged(tk::Control&) override {}
    void repaintNow(tk::Form&) override { ++repaints; }
    tk::msg::Answer msgBox(const std::string& prompt, tk::msg::Style style,
                           const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title) override;
    bool colorDialog(tk::Colour& colour) override;
    double secondsSinceMidnight() override { return clockStart_ + nowMs_ / 1000.0; }
    double monotonicMs() override { return nowMs_; }
    double displayFrameMs() override { return frameMs_; }
    void timerChanged(tk::Timer& timer) override;
    void doEvents() override {}
    void randomize(double) override { ++randomizeCount; }
    double rnd() override;
    void playSound(const std::string& path) override { sounds.push_back(path); }
    void stopSound(const std::string&) override {}
    bool pointerPosition(tk::Form&, double& x, double& y) override {
        x = pointerX;
        y = pointerY;
        return true;
    }
    void confinePointer(tk::Form&, bool confine) override { pointerConfined = confine; }
    bool keptChoice(const std::string& key, bool fallback) override;
    void keepChoice(const std::string& key, bool value) override { choices[key] = value; }
    void endProgram() override { ended = true; }
    void timerGone(tk::Timer& timer) override;

    // ---- the choices kept from one run to the next (a program built again on this host reads them)
    std::map<std::string, bool> choices;

    // ---- the pointer, as the test places it
    double pointerX = 0, pointerY = 0;
    bool pointerConfined = false;

    // ---- a game controller: a reading of it, as the real host takes one now and then
    void setPad(tk::Runtime& runtime, const tk::PadState& state) { pad_.update(runtime, state); }
    const tk::PadState& pad() const { return pad_.told(); }

private:
    std::deque<tk::msg::Answer> msgAnswers_;
    std::deque<std::string> inputAnswers_;
    std::deque<std::pair<bool, tk::Colour>> colorAnswers_;
    std::deque<double> draws_;
    bool strictDraws_ = false;
    unsigned fallback_ = 12345;
    double nowMs_ = 0;
    double clockStart_ = 12 * 3600;
    double frameMs_ = 1000.0 / 60;
    tk::PadInput pad_;
    void frame();
    void requestFrame();

    std::map<tk::Timer*, std::pair<double, long>> due_;  // due time, then arming order
    long armed_ = 0;
    std::vector<tk::Timer*> paced_;                     // ticked once a frame, in the order they came
    std::optional<std::pair<double, long>> nextFrame_;  // when the frame clock runs: as due_
    double lastFrameMs_ = -1e9;                         // when the last frame began
};

}  // namespace tktest
