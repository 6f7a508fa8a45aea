// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <vector>
// The look the brick-breaker's screens share.
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace breaker {

// Makes a form a black full-screen window: maximised, without border, title bar or taskbar
// bar; with hidePointer the pointer is the blank picture, so none is seen.
void fullScreenLook(tk::Form& form, bool hidePointer);

// The zoom of the speed, victory and game-over screens: `picture` grows in `image` as a
// square from the middle of the screen, 25 twips a side per frame, to 6000 x 6000 twips at
// (1800, 0), its natural size. Its 121 frames are paced on the display's frames (one timer tick
// per frame, about two seconds in all), so that a person sees them; nothing waits meanwhile.
// The keys and clicks that come while it runs wait for its end, as they would behind a zoom
// drawn in one go, and are handled then, in their order.
class Zoom {
public:
    Zoom(tk::Image& image, tk::Timer& timer);
    // Shows the first, empty frame; `done` runs once the last frame is on show.
    void start(const tk::Picture& picture, std::function<void()> done);
    void stop();  // the form is left before the end: what was held is dropped
    bool running() const { return running_; }
    // While the zoom runs, keeps `handle` (the form's handling of a key or click) for its end,
    // after `done`, and answers true; it runs then unless the form was left meanwhile.
    bool hold(std::function<void()> handle);

private:
    void frame();
    void finish();
    tk::Image& image_;
    tk::Timer& timer_;
    std::function<void()> done_;
    std::vector<std::function<void()>> held_;
    int i_ = 0;
    bool running_ = false;
};

}  // namespace breaker
