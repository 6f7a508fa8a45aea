#pragma once
#include <functional>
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
// The form ignores its input while the zoom runs.
class Zoom {
public:
    Zoom(tk::Image& image, tk::Timer& timer);
    // Shows the first, empty frame; `done` runs once the last frame is on show.
    void start(const tk::Picture& picture, std::function<void()> done);
    void stop();  // the form is left before the end
    bool running() const { return running_; }

private:
    void frame();
    tk::Image& image_;
    tk::Timer& timer_;
    std::function<void()> done_;
    int i_ = 0;
    bool running_ = false;
};

}  // namespace breaker
