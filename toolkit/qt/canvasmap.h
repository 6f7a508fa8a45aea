#pragma once
// The one conversion between a form's twips, its pixels and the pixels of its window and of
// the screen, at the host's whole-number scale. A form's pixels lie at the top-left of its
// canvas, or in the middle of it when the form is maximised (black around).
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tk {
class Form;
}

namespace tkqt {

class CanvasMap {
public:
    CanvasMap(int scale, QSize formPixels, QSize canvas, bool maximised);
    // The map of a form in a canvas of the given size.
    static CanvasMap of(const tk::Form& form, int scale, QSize canvas);
    // The form's size in its own pixels.
    static QSize formPixels(const tk::Form& form);

    int scale() const { return scale_; }
    QRect formArea() const { return area_; }  // where the form's pixels lie in the canvas
    QRect toCanvas(const QRect& formPixels) const;
    // The form pixels a canvas rectangle touches (only whole form pixels).
    QRect toForm(const QRect& canvas) const;
    // The middle of the form pixel under a canvas point, in twips; false outside the form.
    bool toTwips(QPoint canvas, double& x, double& y) const;

private:
    int scale_;
    QRect area_;
};

// Forms place themselves on a 640 x 400 screen drawn at the scale in the middle of the real
// one: where a form whose top-left corner is at (left, top) twips goes on `screen`.
QPoint designedPlace(double left, double top, int scale, const QRect& screen);
// Where a window (its frame) goes: where it is when it lies wholly on `screen`, otherwise moved
// as little as it takes to lie on it (its top-left corner on the screen when it is larger).
QPoint placeOnScreen(const QRect& window, const QRect& screen);

}  // namespace tkqt
