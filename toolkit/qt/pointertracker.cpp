// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointertracker.h"

#include <QCursor>

#include "frameclock.h"

namespace tkqt {

QPoint PointerTracker::where() {
    // A position seen from canvas events needs no round trip; the display is asked only when none
    // is held.
    if (seen_) return *seen_;
    const unsigned long frame = frames_.stepsOfFrame();
    // Frame 0 is never reused, since askedInFrame_ 0 means no answer yet: each call then asks the
    // display.
    if (frame == 0 || frame != askedInFrame_) {
        asked_ = QCursor::pos();
        askedInFrame_ = frame;
    }
    return asked_;
}

}  // namespace tkqt
