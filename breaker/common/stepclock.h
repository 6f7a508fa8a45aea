// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pace of the balls of the play and speed screens. A step falls due every
// 1 ms + 0.1 us for each unit of the speed setting `dd` (about 285 steps a second at the
// default 25000); the steps that fell due since the last look run in one go, so the ball's
// speed depends on neither the machine, the frame rate nor the mouse. After a stall (a modal
// box, a busy machine) play resumes where it was instead of catching up in a burst.
#include <cstdint>
#include <functional>

namespace tk {
class Form;
}

namespace breaker {

constexpr int kPacerMs = 4;  // how often a pacer looks for steps due

double stepPeriodMs(std::int32_t dd);

// Steps run only on a form that is shown, and never while a modal box is open.
bool mayStep(const tk::Form& form);

class StepClock {
public:
    // The first step falls due one period after `nowMs`.
    void start(double nowMs, double periodMs) { next_ = nowMs + periodMs; }
    // Runs step() for each step due at `nowMs`, while running() holds; the period is asked
    // again before each step, as a step may change the speed.
    void run(double nowMs, const std::function<double()>& period, const std::function<void()>& step,
             const std::function<bool()>& running);

private:
    double next_ = 0;
};

}  // namespace breaker
