// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the toolkit needs from the outside world. The Qt host shows real windows; the
// headless host (tests) keeps a virtual clock, scripted answers and a record of requests.
#include <string>

#include "colour.h"

namespace tk {

class Form;
class Control;
class Timer;

namespace msg {

// A message box's style: its buttons, and an icon added with |, as in YesNo | Question. The
// values are the ones below; a style holds one of each kind at most.
enum class Style : int {};
constexpr Style OkOnly{0}, YesNo{4};                                           // buttons
constexpr Style Critical{16}, Question{32}, Exclamation{48}, Information{64};  // icons
constexpr Style operator|(Style a, Style b) { return Style{static_cast<int>(a) | static_cast<int>(b)}; }
// A style's buttons (OkOnly or YesNo) and its icon (none: OkOnly).
constexpr Style buttons(Style s) { return Style{static_cast<int>(s) & 0x07}; }
constexpr Style icon(Style s) { return Style{static_cast<int>(s) & 0x70}; }

// The button that closed a message box.
enum class Answer : int {};
constexpr Answer Ok{1}, Yes{6}, No{7};

}  // namespace msg

class Host {
public:
    virtual ~Host() = default;

    // Windows. formChanged covers anything that needs a repaint or a new window setting
    // (caption, size, pointer, menus, drawing); controlChanged a child window's own state.
    virtual void formShown(Form& form) = 0;
    virtual void formHidden(Form& form) = 0;
    virtual void formChanged(Form& form) = 0;
    virtual void controlChanged(Control& control) = 0;
    // Repaint a form now, before returning (Refresh).
    virtual void repaintNow(Form& form) = 0;

    // Modal dialogs. The title is always given (the runtime puts the program's title in).
    virtual msg::Answer msgBox(const std::string& prompt, msg::Style style, const std::string& title) = 0;
    virtual std::string inputBox(const std::string& prompt, const std::string& title) = 0;
    // Colour dialog opened on `colour`; false when cancelled.
    virtual bool colorDialog(Colour& colour) = 0;

    // Time and chance.
    virtual double secondsSinceMidnight() = 0;
    // Steady milliseconds since some start, for pacing (never jumps back).
    virtual double monotonicMs() = 0;
    virtual void timerChanged(Timer& timer) = 0;  // (re)arm or stop per its Interval and Enabled
    virtual void doEvents() = 0;
    // How long one frame of the display lasts: animations that a person must see step once
    // per frame (a 60 Hz display unless the host knows better).
    virtual double displayFrameMs() { return 1000.0 / 60; }
    virtual void randomize(double seed) = 0;
    virtual double rnd() = 0;  // uniform in [0, 1)

    // Sound: play a wave file (a path on this machine) from its start, restarting it, or stop it.
    virtual void playSound(const std::string& path) = 0;
    virtual void stopSound(const std::string& path) = 0;

    // The pointer: where it is over a form (twips; false when unknown), and whether it is kept
    // inside that form's area.
    virtual bool pointerPosition(Form& form, double& x, double& y) = 0;
    virtual void confinePointer(Form& form, bool confine) = 0;

    // The few choices a program keeps for its player from one run to the next, each a key with
    // a yes or a no; `fallback` when none was kept. A choice that cannot be kept is lost (the
    // program goes on).
    virtual bool keptChoice(const std::string& /*key*/, bool fallback) { return fallback; }
    virtual void keepChoice(const std::string& /*key*/, bool /*value*/) {}

    // The program ends: every window closes.
    virtual void endProgram() = 0;

    // A form or a timer is being destroyed: the host forgets it (and never reaches it again).
    virtual void formGone(Form& /*form*/) {}
    virtual void timerGone(Timer& /*timer*/) {}
};

}  // namespace tk
