// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Under Wayland a program may not move the pointer: it asks the compositor to keep the pointer
// inside an area of its window instead (pointer constraints). Elsewhere, or when the compositor
// cannot do it, there is no such keeper and the window moves the pointer back itself.
#include <QMargins>
#include <QObject>
#include <QRect>
#include <functional>
#include <memory>

class QWidget;

namespace tkqt {

class WaylandPointer : public QObject {
public:
    // The area to keep the pointer in, in the window's own coordinates.
    using Area = std::function<QRect()>;
    // None unless the program runs natively under Wayland on a compositor that confines.
    static std::unique_ptr<WaylandPointer> forWindow(QWidget& window, Area area);
    ~WaylandPointer() override;
    // While on, the compositor keeps the pointer in the area whenever the window is shown and
    // active; it follows the area when the window changes size or mode.
    virtual void keepInside(bool on) = 0;

protected:
    WaylandPointer() = default;
};

// The area (window coordinates) as a region of the window's surface: moved past the window's
// decorations (frame), scaled to the compositor's units and rounded inwards, so that no point
// of the region lies outside the area.
QRect surfaceRegion(const QRect& area, const QMargins& frame, double factor);

}  // namespace tkqt
