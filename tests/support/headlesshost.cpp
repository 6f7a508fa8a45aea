// SPDX-License-Identifier: GPL-3.0-or-later
#include "headlesshost.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/framepace.h"

namespace tktest {

// Returns one shared, default-built Dialog when no dialog has been shown yet, so a test can read
// its fields without checking first; the reference stays valid after the call.
const Dialog& HeadlessHost::lastDialog() const {
    static const Dialog none;
    return dialogs.empty() ? none : dialogs.back();
}

// Each show and hide goes into windowLog as "show " or "hide " plus the form's name, in the order
// they happen.
void HeadlessHost::formShown(tk::Form& form) { windowLog.push_back("show " + form.name()); }
void HeadlessHost::formHidden(tk::Form& form) { windowLog.push_back("hide " + form.name()); }

// Gives the stored choice for the key, or the fallback when none was stored.
bool HeadlessHost::keptChoice(const std::string& key, bool fallback) {
    const auto it = choices.find(key);
    return it == choices.end() ? fallback : it->second;
}

// Every message box is logged in dialogs before it is answered. Answers come from the scripted
// queue in the order they were given. With none left, the test fails, but the box still returns No
// for Yes/No styles and Ok otherwise, so the code under test can carry on.
tk::msg::Answer HeadlessHost::msgBox(const std::string& prompt, tk::msg::Style style,
                                     const std::string& title) {
    dialogs.push_back({"msgbox", prompt, style, title});
    if (msgAnswers_.empty()) {
        ADD_FAILURE() << "unexpected message box \"" << prompt << "\" (" << tk::msg::describe(style)
                      << ") titled \"" << title << "\"";
        return tk::msg::buttons(style) == tk::msg::YesNo ? tk::msg::No : tk::msg::Ok;
    }
    const tk::msg::Answer answer = msgAnswers_.front();
    msgAnswers_.pop_front();
    return answer;
}

// Like msgBox: logged first, answered from its own queue, and an empty string when nothing was
// scripted.
std::string HeadlessHost::inputBox(const std::string& prompt, const std::string& title) {
    dialogs.push_back({"inputbox", prompt, tk::msg::OkOnly, title});
    if (inputAnswers_.empty()) {
        ADD_FAILURE() << "unexpected input box \"" << prompt << "\"";
        return {};
    }
    std::string answer = inputAnswers_.front();
    inputAnswers_.pop_front();
    return answer;
}

// The dialog logs the colour it was given. A scripted answer's first part says whether the dialog
// was accepted; the colour is only overwritten when it was.
bool HeadlessHost::colorDialog(tk::Colour& colour) {
    dialogs.push_back({"color", {}, tk::msg::OkOnly, {}, colour});
    if (colorAnswers_.empty()) {
        ADD_FAILURE() << "unexpected colour dialog";
        return false;
    }
    const auto answer = colorAnswers_.front();
    colorAnswers_.pop_front();
    if (answer.first) colour = answer.second;
    return answer.first;
}

// drawCount counts every draw, scripted or not. Scripted values are used first. After that, a
// linear congruential step keeps the draws going: bits 8 to 31 divided by 16777216 give a value in
// [0, 1). In strict mode such a draw also fails the test.
double HeadlessHost::rnd() {
    ++drawCount;
    if (!draws_.empty()) {
        const double d = draws_.front();
        draws_.pop_front();
        return d;
    }
    if (strictDraws_) ADD_FAILURE() << "a random draw that the test did not script";
    fallback_ = fallback_ * 1103515245u + 12345u;
    return static_cast<double>((fallback_ >> 8) & 0xFFFFFF) / 16777216.0;
}

// The const_cast is needed only to look the timer up among the non-const pointers that due_ and
// paced_ hold.
bool HeadlessHost::timerArmed(const tk::Timer& t) const {
    auto* timer = const_cast<tk::Timer*>(&t);
    return due_.count(timer) != 0 || std::find(paced_.begin(), paced_.end(), timer) != paced_.end();
}

// A running timer on a loaded form whose interval ticks once per display frame is paced and asks
// for a frame. Any other running timer falls due one Interval from now, with armed_ as a sequence
// number so that timers due at the same time fire in the order they were armed. A stopped timer
// leaves both lists.
void HeadlessHost::timerChanged(tk::Timer& timer) {
    const bool running = timer.running() && timer.form().loaded();
    const bool paced = running && tk::ticksOncePerFrame(timer.Interval(), displayFrameMs());
    auto it = std::find(paced_.begin(), paced_.end(), &timer);
    if (paced && it == paced_.end()) paced_.push_back(&timer);
    if (!paced && it != paced_.end()) paced_.erase(it);
    if (paced) requestFrame();
    if (running && !paced) due_[&timer] = {nowMs_ + timer.Interval(), armed_++};
    else due_.erase(&timer);
}

// A timer that goes is never reached again.
void HeadlessHost::timerGone(tk::Timer& timer) {
    due_.erase(&timer);
    paced_.erase(std::remove(paced_.begin(), paced_.end(), &timer), paced_.end());
}

// After a still moment the frame comes at once; otherwise on the display's next beat.
void HeadlessHost::requestFrame() {
    // Does nothing while a frame is already pending, so repeated requests never move it later.
    if (!nextFrame_) nextFrame_ = std::make_pair(std::max(nowMs_, lastFrameMs_ + displayFrameMs()), armed_++);
}

// The paced timers tick in turn; the clock stops when none of them runs any more.
void HeadlessHost::frame() {
    lastFrameMs_ = nowMs_;
    nextFrame_ = std::make_pair(nowMs_ + displayFrameMs(), armed_++);
    // The loop runs over a copy because a timer handler may change paced_. Each timer is checked
    // again, so one that was stopped during the frame does not tick.
    const std::vector<tk::Timer*> due = paced_;
    for (tk::Timer* t : due) {
        if (std::find(paced_.begin(), paced_.end(), t) != paced_.end()) t->form().deliverTimer(*t);
    }
    if (paced_.empty()) nextFrame_.reset();
}

// Fires the earliest pending event up to the target, by time and then by arming order, and
// repeats. Calling advance(Interval - 1) and then advance(1) fires a timer exactly on the second
// call. The clock always ends at the target.
void HeadlessHost::advance(double ms) {
    // a frame's length is no whole number of milliseconds: what falls due within a rounding
    // error of the end is due
    const double target = nowMs_ + ms + 1e-9;
    while (!ended) {
        auto next = due_.end();
        for (auto it = due_.begin(); it != due_.end(); ++it) {
            if (it->second.first <= target && (next == due_.end() || it->second < next->second)) next = it;
        }
        const bool frameFirst =
            nextFrame_ && nextFrame_->first <= target && (next == due_.end() || *nextFrame_ < next->second);
        if (frameFirst) {
            nowMs_ = std::max(nowMs_, nextFrame_->first);
            frame();
            continue;
        }
        if (next == due_.end()) break;
        tk::Timer* timer = next->first;
        nowMs_ = std::max(nowMs_, next->second.first);
        // The timer is rearmed before its handler runs, so a handler that stops the timer erases
        // this entry and is not overridden.
        next->second = {nowMs_ + timer->Interval(), armed_++};
        timer->form().deliverTimer(*timer);
    }
    nowMs_ = std::max(nowMs_, target - 1e-9);
}

}  // namespace tktest

namespace tk::msg {

// Tries every buttons-plus-icon pair; a style equal to YesNo | Question reads "YesNo | Question".
std::string describe(Style style) {
    static const std::pair<Style, const char*> buttonNames[] = {{OkOnly, "OkOnly"}, {YesNo, "YesNo"}};
    static const std::pair<Style, const char*> iconNames[] = {{OkOnly, ""},
                                                              {Critical, " | Critical"},
                                                              {Question, " | Question"},
                                                              {Exclamation, " | Exclamation"},
                                                              {Information, " | Information"}};
    for (const auto& [b, buttonsName] : buttonNames) {
        for (const auto& [i, iconName] : iconNames) {
            if ((b | i) == style) return std::string(buttonsName) + iconName;
        }
    }
    return std::to_string(static_cast<int>(style));  // a value the names do not make up
}

// Answers without a name show as their number.
std::string describe(Answer answer) {
    return answer == Ok    ? "Ok"
           : answer == Yes ? "Yes"
           : answer == No  ? "No"
                           : std::to_string(static_cast<int>(answer));
}

}  // namespace tk::msg
