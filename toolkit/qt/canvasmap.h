// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one conversion between a form's twips, its pixels and the pixels of its window and of
// the screen, at the host's scale. A form's pixels lie at the top-left of its canvas, or in the
// middle of it when the form is maximised (black around).
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;

namespace tk {
class Form;
}

namespace tkqt {

// How many screen pixels a form pixel spans along each axis: a whole number where whole
// pixels fill enough of the screen, otherwise the fraction num / den (at least 1) that fills it.
// Form pixel x then covers the screen span [x * num / den, (x + 1) * num / den).
class Scale {
public:
    Scale(int whole = 1) : num_(whole), den_(1) {}  // NOLINT: a whole number is a scale
    Scale(int num, int den);

    int num() const { return num_; }
    int den() const { return den_; }
    bool whole() const { return den_ == 1; }
    double factor() const { return double(num_) / den_; }
    // The smallest whole number not below the scale.
    int ceiling() const { return (num_ + den_ - 1) / den_; }
    // The screen pixels that show any part of form pixels [0, n): n times the scale, rounded up.
    int span(int n) const;
    QSize span(QSize formPixels) const { return QSize(span(formPixels.width()), span(formPixels.height())); }
    // n pixels (of a font, say) at the scale, to the nearest whole pixel.
    int rounded(int n) const { return (n * num_ + den_ / 2) / den_; }
    // The first screen pixel that shows any part of form pixel x.
    int first(int x) const;
    // The form pixel under the middle of screen pixel c.
    int pixelAt(int c) const;

    friend bool operator==(const Scale& a, const Scale& b) { return a.num_ == b.num_ && a.den_ == b.den_; }
    friend bool operator!=(const Scale& a, const Scale& b) { return !(a == b); }

private:
    int num_, den_;
};

class CanvasMap {
public:
    CanvasMap(Scale scale, QSize formPixels, QSize canvas, bool maximised);
    // The map of a form in a canvas of the given size.
    static CanvasMap of(const tk::Form& form, Scale scale, QSize canvas);
    // The form's size in its own pixels.
    static QSize formPixels(const tk::Form& form);

    Scale scale() const { return scale_; }
    QRect formArea() const { return area_; }  // where the form's pixels lie in the canvas
    // The canvas pixels that show any part of the given form pixels.
    QRect toCanvas(const QRect& formPixels) const;
    // The form pixels a canvas rectangle shows any part of (only whole form pixels).
    QRect toForm(const QRect& canvas) const;
    // The middle of the form pixel under (the middle of) a canvas point, in twips; false
    // outside the form.
    bool toTwips(QPoint canvas, double& x, double& y) const;

private:
    Scale scale_;
    QSize form_;
    QRect area_;
};

// The canvas pixels `canvas` (in the form area's own coordinates) of `picture`, an image of the
// form pixels starting at `origin`, drawn sharply at `scale`: each form pixel a block of whole
// screen pixels, and at a fractional scale the screen pixels it shares with its neighbour take
// both colours in proportion to the part each covers (the picture enlarged without blending to
// the next whole number, then reduced smoothly). The picture must cover the form pixels these
// screen pixels show.
QImage drawnAt(const QImage& picture, QPoint origin, Scale scale, const QRect& canvas);
// Paints what drawnAt returns with its top-left corner at `at`; at a whole scale straight from
// the picture, without a screen-sized image in between.
void paintAt(QPainter& painter, QPoint at, const QImage& picture, QPoint origin, Scale scale,
             const QRect& canvas);

// Forms place themselves on a 640 x 400 screen drawn at the scale in the middle of the real
// one: where a form whose top-left corner is at (left, top) twips goes on `screen`.
QPoint designedPlace(double left, double top, Scale scale, const QRect& screen);
// Where a window (its frame) goes: where it is when it lies wholly on `screen`, otherwise moved
// as little as it takes to lie on it (its top-left corner on the screen when it is larger).
QPoint placeOnScreen(const QRect& window, const QRect& screen);

}  // namespace tkqt
