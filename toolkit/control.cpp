// SPDX-License-Identifier: GPL-3.0-or-later
#include "control.h"

#include <QPainter>

#include "colour.h"
#include "form.h"

namespace tk {

// The destructor removes the control from its form again, so the form must outlive every control
// it holds.
Control::Control(Form& form, std::string name, int index)
    : form_(form), name_(std::move(name)), index_(index) {
    form_.addControl(this);
}

Control::~Control() { form_.removeControl(this); }

void Control::setLeft(double v) {
    change([&] { left_ = v; });
}
void Control::setTop(double v) {
    change([&] { top_ = v; });
}
void Control::setWidth(double v) {
    // Negative sizes clamp to zero: setWidth(-5) stores 0, so pixelRect never gets a negative
    // width.
    change([&] { width_ = v < 0 ? 0 : v; });
}
void Control::setHeight(double v) {
    change([&] { height_ = v < 0 ? 0 : v; });
}

void Control::Move(double left, double top) {
    change([&] {
        left_ = left;
        top_ = top;
    });
}

// Setting all four in one change sends the form a single notice, with the rectangle from before
// any of them moved.
void Control::Move(double left, double top, double width, double height) {
    change([&] {
        left_ = left;
        top_ = top;
        width_ = width < 0 ? 0 : width;
        height_ = height < 0 ? 0 : height;
    });
}

void Control::setVisible(bool v) {
    // An unchanged value returns early and asks for no repaint.
    if (v == visible_) return;
    change([&] { visible_ = v; });
}

void Control::setEnabled(bool v) {
    if (v == enabled_) return;
    // Enabling does not alter what the raster shows, so only the window is told.
    enabled_ = v;
    windowChanged();
}

void Control::setToolTipText(const std::string& t) {
    toolTip_ = t;
    windowChanged();
}

void Control::ZOrder(zOrder position) {
    change([&] { form_.moveInOrder(this, position == zOrder::Front); });
}

QRect Control::pixelRect() const {
    const int l = toPixel(left_), t = toPixel(top_);
    // Size comes from converting the far edges and subtracting, so controls whose twip edges meet
    // also meet in pixels, with no rounding gap.
    return QRect(l, t, toPixel(left_ + width_) - l, toPixel(top_ + height_) - t);
}

bool Control::containsTwips(double x, double y) const {
    // Half-open: the right and bottom edges lie outside, and a zero-size control contains no
    // point.
    return x >= left_ && x < left_ + width_ && y >= top_ && y < top_ + height_;
}

void Control::paint(QPainter&) const {}

void Control::changed(const QRect& before) { form_.controlChanged(*this, before); }

void Control::windowChanged() { form_.controlChanged(*this, QRect()); }

}  // namespace tk
