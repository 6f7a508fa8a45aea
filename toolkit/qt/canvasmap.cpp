#include "canvasmap.h"

#include <algorithm>
#include <cmath>

#include "toolkit/colour.h"
#include "toolkit/form.h"
#include "toolkit/runtime.h"

namespace tkqt {

CanvasMap::CanvasMap(int scale, QSize formPixels, QSize canvas, bool maximised) : scale_(scale) {
    const QSize scaled = formPixels * scale;
    const QPoint centred((canvas.width() - scaled.width()) / 2, (canvas.height() - scaled.height()) / 2);
    area_ = QRect(maximised ? centred : QPoint(0, 0), scaled);
}

CanvasMap CanvasMap::of(const tk::Form& form, int scale, QSize canvas) {
    return CanvasMap(scale, formPixels(form), canvas, form.WindowState() == tk::windowState::Maximised);
}

QSize CanvasMap::formPixels(const tk::Form& form) {
    return QSize(tk::toPixel(form.Width()), tk::toPixel(form.Height()));
}

QRect CanvasMap::toCanvas(const QRect& r) const {
    return QRect(area_.topLeft() + r.topLeft() * scale_, r.size() * scale_);
}

namespace {
int floorDiv(int a, int b) { return static_cast<int>(std::floor(double(a) / b)); }
}  // namespace

QRect CanvasMap::toForm(const QRect& canvas) const {
    const QRect r = canvas.translated(-area_.topLeft());
    return QRect(QPoint(floorDiv(r.left(), scale_), floorDiv(r.top(), scale_)),
                 QPoint(floorDiv(r.right(), scale_), floorDiv(r.bottom(), scale_)));
}

bool CanvasMap::toTwips(QPoint canvas, double& x, double& y) const {
    const QPoint local = canvas - area_.topLeft();
    constexpr double kMiddle = tk::kTwipsPerPixel / 2;  // 7: the middle of a pixel
    x = tk::toTwips(floorDiv(local.x(), scale_)) + kMiddle;
    y = tk::toTwips(floorDiv(local.y(), scale_)) + kMiddle;
    return area_.contains(canvas);
}

QPoint designedPlace(double left, double top, int scale, const QRect& screen) {
    const QSize designed(tk::toPixel(tk::Runtime::kScreenWidth), tk::toPixel(tk::Runtime::kScreenHeight));
    const QPoint origin = screen.topLeft() + QPoint(screen.width() - designed.width() * scale,
                                                    screen.height() - designed.height() * scale) / 2;
    return origin + QPoint(tk::toPixel(left), tk::toPixel(top)) * scale;
}

QPoint placeOnScreen(const QRect& window, const QRect& screen) {
    auto along = [](int at, int size, int first, int room) {
        return std::max(first, std::min(at, first + room - size));
    };
    return QPoint(along(window.left(), window.width(), screen.left(), screen.width()),
                  along(window.top(), window.height(), screen.top(), screen.height()));
}

}  // namespace tkqt
