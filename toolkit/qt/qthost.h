// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The host players run: every form is a real window painted from its raster at one
// scale, picture boxes and buttons are child windows over it, menus are a menu
// bar, dialogs are Qt's own (French buttons), timers are QTimers.
#include <QElapsedTimer>
#include <QObject>
#include <QSize>
#include <QString>
#include <map>
#include <memory>
#include <random>

#include "canvasmap.h"
#include "commandline.h"
#include "frameclock.h"
#include "pointertracker.h"
#include "soundplayer.h"
#include "toolkit/host.h"

class QApplication;
class QTimer;

namespace tk {
class Runtime;
}

namespace tkqt {

class FormWindow;

// Opens the display and makes the application. Where no graphical display can be opened, says
// so in French on the error output and ends the process with exit code 1. `argc` must outlive
// the application.
std::unique_ptr<QApplication> openDisplay(int& argc, char** argv, const char* program);

class QtHost : public QObject, public tk::Host {
public:
    // Needs a QApplication. Installs Qt's French translations for the dialogs' buttons. A named
    // program gets its icon on every window; a full-screen one starts in the mode kept from
    // its last run (or in a window after --fenetre), and F11 switches modes.
    explicit QtHost(QApplication& app, const StartOptions& options = {});
    ~QtHost() override;

    void setSoundPlayer(std::unique_ptr<SoundPlayer> player);

    // Shows the start-up form (through the runtime's dispatcher) and runs until the program
    // ends. Returns the process exit code: 1 after a run-time error, 0 otherwise. Leaving never
    // waits on the sound for more than a moment: a sound layer that does not let go by then
    // is left behind, and the process ends at once with that code.
    int run(tk::Runtime& runtime, tk::Form& first);
    // The same without entering the event loop (for benchmarks).
    void start(tk::Runtime& runtime, tk::Form& first);

    // The scale at which a 640 x 400 screen shows on `screen` (at least 1): the largest whole
    // number that fits, or the largest fraction where whole pixels would leave much of the
    // screen's height empty.
    static Scale scaleFor(QSize screen);
    // The largest whole scale at which a window with its title bar fits on the `available`
    // part of a screen (at least 1).
    static int windowScaleFor(QSize available);
    Scale scale() const { return scale_; }

    // Window mode: the maximised forms show as ordinary windows of the scaled 640 x 400 size
    // rather than full screen. F11 switches while a maximised form is active.
    bool windowMode() const { return windowMode_; }
    void setWindowMode(bool windowed);

    // The name the window manager is given for the windows of forms kept out of the task bar,
    // whose captions are never meant to be seen (task bar, window list, a window mode's title
    // bar); empty, as at start: each window bears its form's caption.
    void setUnlistedTitle(const QString& title) { unlistedTitle_ = title; }

    // tk::Host
    void formShown(tk::Form& form) override;
    void formHidden(tk::Form& form) override;
    void formChanged(tk::Form& form) override;
    void controlChanged(tk::Control& control) override;
    void repaintNow(tk::Form& form) override;
    tk::msg::Answer msgBox(const std::string& prompt, tk::msg::Style style,
                           const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title) override;
    bool colorDialog(tk::Colour& colour) override;
    double secondsSinceMidnight() override;
    double monotonicMs() override;
    void timerChanged(tk::Timer& timer) override;
    void doEvents() override;
    double displayFrameMs() override;
    void randomize(double seed) override;
    double rnd() override;
    void playSound(const std::string& path) override;
    void stopSound(const std::string& path) override;
    bool pointerPosition(tk::Form& form, double& x, double& y) override;
    void confinePointer(tk::Form& form, bool confine) override;
    bool keptChoice(const std::string& key, bool fallback) override;
    void keepChoice(const std::string& key, bool value) override;
    void endProgram() override;
    void formGone(tk::Form& form) override;
    void timerGone(tk::Timer& timer) override;

    // Frames: one clock paces every window at the display's refresh.
    double framePeriodMs() const { return frames_.periodMs(); }
    // One frame at once, as the frame clock would run it (for benchmarks).
    void frameNow() { frames_.tick(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int exitCode() const;
    FormWindow* windowFor(tk::Form& form);
    Scale modeScale() const;
    void keepWindowMode() const;
    void keep(const QString& key, bool value, const QString& what) const;  // says when it cannot
    QWidget* dialogParent() const;
    // Runs a modal dialog: the windows under it hear nothing of the pointer meanwhile.
    template <typename Dialog>
    auto modal(Dialog&& dialog) {
        pointer_.left();
        auto answer = dialog();
        pointer_.left();
        return answer;
    }
    // Paints what changed in every window; true when something still waits to be shown.
    bool paintWindows();

    QApplication& app_;
    tk::Runtime* runtime_ = nullptr;
    Scale scale_;
    std::map<tk::Form*, FormWindow*> windows_;
    std::map<tk::Timer*, QTimer*> timers_;
    std::unique_ptr<SoundPlayer> sound_;
    std::mt19937 random_;  // seeded from the clock at start-up
    QElapsedTimer clock_;
    FrameClock frames_;
    PointerTracker pointer_{frames_};
    bool ending_ = false;
    bool windowMode_ = false;
    QString settingsName_;  // where the mode and the other choices are kept; empty: nowhere
    QString unlistedTitle_;
};

}  // namespace tkqt
