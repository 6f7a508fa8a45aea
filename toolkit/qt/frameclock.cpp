// SPDX-License-Identifier: GPL-3.0-or-later
#include "frameclock.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/framepace.h"

namespace tkqt {

FrameClock::FrameClock(std::function<double()> nowMs, double periodMs, QObject* parent)
    : QObject(parent), nowMs_(std::move(nowMs)), periodMs_(periodMs), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, [this] { tick(); });
}

bool FrameClock::pace(tk::Timer& timer) {
    const bool paced = timer.running() && tk::ticksOncePerFrame(timer.Interval(), periodMs_);
    auto it = std::find(paced_.begin(), paced_.end(), &timer);
    if (paced && it == paced_.end()) paced_.push_back(&timer);
    if (!paced && it != paced_.end()) paced_.erase(it);
    if (paced) request();
    return paced;
}

void FrameClock::forget(tk::Timer& timer) {
    paced_.erase(std::remove(paced_.begin(), paced_.end(), &timer), paced_.end());
}

void FrameClock::request() {
    if (timer_->isActive() || stopped_) return;
    // after a still moment the frame comes at once; changes that come faster than the display
    // (a pointer's motion) wait for the next beat
    const double now = nowMs_();
    nextMs_ = std::max(now, lastMs_ + periodMs_);
    timer_->start(static_cast<int>(std::ceil(nextMs_ - now)));
}

void FrameClock::arm(double nowMs) {
    nextMs_ += periodMs_;
    // late by more than half a frame: a new beat from now rather than two frames in a row
    if (nextMs_ - nowMs < periodMs_ / 2) nextMs_ = nowMs + periodMs_;
    timer_->start(static_cast<int>(std::ceil(nextMs_ - nowMs)));
}

bool FrameClock::pacedTimerRunning() const {
    return std::any_of(paced_.begin(), paced_.end(), [](tk::Timer* t) { return t->running(); });
}

// The clock stops as soon as a frame leaves nothing to do: no paced timer runs and nothing
// changed while the windows were painted.
void FrameClock::tick() {
    if (stopped_) return;
    lastMs_ = nowMs_();
    // armed first: a step may open a modal box, and the frames go on under it
    arm(lastMs_);
    const std::vector<tk::Timer*> due = paced_;
    ++frames_;
    inSteps_ = true;
    for (tk::Timer* t : due) {
        if (std::find(paced_.begin(), paced_.end(), t) != paced_.end()) t->form().deliverTimer(*t);
    }
    inSteps_ = false;
    const bool moreToShow = paint_ && paint_();
    if (!moreToShow && !pacedTimerRunning()) timer_->stop();
}

void FrameClock::stop() {
    stopped_ = true;
    timer_->stop();
}

}  // namespace tkqt
