// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One clock paces every window at the display's refresh. Each frame first runs the timers
// shorter than a frame (the paces of the balls), then paints what changed in every window.
// The clock runs only while such a timer runs or something waits to be shown: a still screen
// costs no wake-up.
#include <QObject>
#include <functional>
#include <vector>

class QTimer;

namespace tk {
class Timer;
}

namespace tkqt {

class FrameClock : public QObject {
public:
    // `nowMs` reads the host's steady clock; `periodMs` is the display's refresh period.
    FrameClock(std::function<double()> nowMs, double periodMs, QObject* parent = nullptr);

    // What a frame paints after its steps: every window's changes. Says whether something is
    // still waiting to be shown, which keeps the clock going.
    void setPainter(std::function<bool()> paint) { paint_ = std::move(paint); }
    double periodMs() const { return periodMs_; }

    // Takes a timer in, or lets it go, as it now is: a running timer shorter than a frame ticks
    // once a frame, just before the paint. True when the clock ticks it.
    bool pace(tk::Timer& timer);
    void forget(tk::Timer& timer);

    // Something changed that a frame has to show: a frame comes soon.
    void request();
    // One frame at once, as the clock would run it.
    void tick();
    // No frame from now on (the program ends).
    void stop();

    // The frame whose steps are running now; 0 between frames' steps.
    unsigned long stepsOfFrame() const { return inSteps_ ? frames_ : 0; }

private:
    void arm(double nowMs);
    bool pacedTimerRunning() const;

    std::function<double()> nowMs_;
    std::function<bool()> paint_;
    double periodMs_;
    QTimer* timer_;
    std::vector<tk::Timer*> paced_;  // ticked by this clock, in the order they came
    double nextMs_ = 0;              // when the next frame falls due
    double lastMs_ = -1e9;           // when the last frame began
    unsigned long frames_ = 0;       // frames begun so far
    bool inSteps_ = false;
    bool stopped_ = false;
};

}  // namespace tkqt
