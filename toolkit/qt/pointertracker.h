// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the pointer is, as cheaply as it can be known: over a window's canvas the pointer's
// own events tell; elsewhere the display is asked, once for all the steps of one frame (one
// round trip to the display, not one a step).
#include <QPoint>
#include <optional>

namespace tkqt {

class FrameClock;

class PointerTracker {
public:
    explicit PointerTracker(const FrameClock& frames) : frames_(frames) {}

    // The pointer as the last event over a canvas showed it, on the screen.
    void seen(QPoint global) { seen_ = global; }
    // It left the canvases (or a modal dialog took it): the display is asked from now on.
    void left() { seen_.reset(); }
    // Where it is on the screen.
    QPoint where();

private:
    const FrameClock& frames_;
    std::optional<QPoint> seen_;
    QPoint asked_;                    // the display's last answer
    unsigned long askedInFrame_ = 0;  // the frame whose steps it serves; 0: none
};

}  // namespace tkqt
