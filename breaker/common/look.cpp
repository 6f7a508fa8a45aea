// SPDX-License-Identifier: GPL-3.0-or-later
#include "look.h"

#include <algorithm>
#include <cmath>

#include "art.h"
#include "toolkit/runtime.h"

namespace breaker {

void fullScreenLook(tk::Form& form, bool hidePointer) {
    form.setBackColor(tk::colours::Black);
    form.setBorderStyle(tk::border::None);
    form.setWindowState(tk::windowState::Maximised);
    form.setShowInTaskbar(false);
    if (hidePointer) {
        form.setMouseIcon(art("pointer_blank.xpm"));
        form.setMousePointer(tk::pointer::Custom);
    }
}

namespace {
constexpr int kZoomStep = 25, kZoomEnd = 3000;  // twips per frame, half the last side
}

Zoom::Zoom(tk::Image& image, tk::Timer& timer) : image_(image), timer_(timer) {
    timer_.setEnabled(false);
    timer_.onTimer = [this] { frame(); };
}

void Zoom::start(const tk::Picture& picture, std::function<void()> done) {
    done_ = std::move(done);
    image_.setStretch(true);
    image_.setPicture(picture);
    image_.Move(tk::Runtime::kScreenWidth / 2, tk::Runtime::kScreenHeight / 2, 0, 0);
    image_.setVisible(true);
    i_ = 0;
    running_ = true;
    held_.clear();
    const double frameMs = image_.form().runtime().host().displayFrameMs();
    timer_.setInterval(std::max(1, static_cast<int>(std::ceil(frameMs))));
    timer_.setEnabled(true);
}

void Zoom::stop() {
    timer_.setEnabled(false);
    running_ = false;
    held_.clear();
}

bool Zoom::hold(std::function<void()> handle) {
    if (!running_) return false;
    held_.push_back(std::move(handle));
    return true;
}

void Zoom::frame() {
    const double cx = tk::Runtime::kScreenWidth / 2, cy = tk::Runtime::kScreenHeight / 2;
    image_.Move(cx - i_, cy - i_, 2 * i_, 2 * i_);
    i_ += kZoomStep;
    if (i_ > kZoomEnd) finish();
}

// The last frame is on show: the form goes on, then handles what came meanwhile. Once a key or
// click has left the form (or shown it again, zooming anew), the rest was meant for a screen
// that is gone.
void Zoom::finish() {
    timer_.setEnabled(false);
    running_ = false;
    if (done_) done_();
    std::vector<std::function<void()>> held;
    held.swap(held_);
    for (const auto& handle : held) {
        if (running_ || !image_.form().Visible()) break;
        handle();
    }
}

}  // namespace breaker
