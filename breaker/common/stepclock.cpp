// SPDX-License-Identifier: GPL-3.0-or-later
#include "stepclock.h"

#include <algorithm>

#include "toolkit/form.h"
#include "toolkit/runtime.h"

namespace breaker {

namespace {
constexpr double kMaxLagMs = 50;  // behind by more than this: a stall, not steps to make up
}

bool mayStep(const tk::Form& form) { return form.Visible() && form.runtime().modalDepth() == 0; }

double stepPeriodMs(std::int32_t dd) { return 1.0 + std::max<std::int32_t>(dd, 0) * 0.0001; }

void StepClock::run(double nowMs, const std::function<double()>& period, const std::function<void()>& step,
                    const std::function<bool()>& running) {
    if (nowMs - next_ > kMaxLagMs) next_ = nowMs;
    while (running() && next_ <= nowMs) {
        next_ += period();
        step();
    }
}

}  // namespace breaker
