#pragma once
// The look the brick-breaker's screens share.
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace breaker {

// Makes a form a black full-screen window: maximised, without border, title bar or taskbar
// bar; with hidePointer the pointer is the blank picture, so none is seen.
void fullScreenLook(tk::Form& form, bool hidePointer);

// Shows `picture` in `image`, stretched, as a square that grows by 25 twips a side from the
// middle of the screen to 6000 x 6000 twips, drawn frame after frame.
void zoom(tk::Form& form, tk::Image& image, const tk::Picture& picture);

}  // namespace breaker
