// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvasmap.h"

#include <QPainter>
#include <algorithm>
#include <numeric>
#include <vector>

#include "toolkit/colour.h"
#include "toolkit/form.h"
#include "toolkit/runtime.h"

namespace tkqt {

namespace {
// Integer division truncates toward zero, so one is taken off when a remainder exists and the
// signs differ: -7 / 2 gives -3 - 1 = -4.
int floorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
// The ceiling of a / b is minus the floor of -a / b: 7 / 2 gives -(-4) = 4.
int ceilDiv(int a, int b) { return -floorDiv(-a, b); }
}  // namespace

// ---------------------------------------------------------------- the scale

Scale::Scale(int num, int den) {
    // Reduced by the greatest common divisor, so 6/4 becomes 3/2. A shrinking scale such as 1/2
    // becomes 2/2, one to one.
    const int g = std::gcd(num, den);
    num_ = std::max(num / g, den / g);  // never below 1
    den_ = den / g;
}

// Screen pixels needed for n form pixels, rounded up: at 3/2, five form pixels need ceil(15 / 2) =
// 8.
int Scale::span(int n) const { return ceilDiv(n * num_, den_); }

// First screen pixel of form pixel x: at 3/2, form pixel 3 starts at floor(9 / 2) = 4.
int Scale::first(int x) const { return floorDiv(x * num_, den_); }

// Form pixel under the middle of screen pixel c, that is floor((c + 0.5) * den / num): at 3/2,
// screen pixel 4 gives floor(18 / 6) = 3.
int Scale::pixelAt(int c) const { return floorDiv((2 * c + 1) * den_, 2 * num_); }

// ---------------------------------------------------------------- the map

CanvasMap::CanvasMap(Scale scale, QSize formPixels, QSize canvas, bool maximised)
    : scale_(scale), form_(formPixels) {
    const QSize scaled = scale.span(formPixels);
    // Truncating division centres the form; a scaled form larger than the canvas gets a negative
    // offset. Only a maximised form is centred, others sit at the top left.
    const QPoint centred((canvas.width() - scaled.width()) / 2, (canvas.height() - scaled.height()) / 2);
    area_ = QRect(maximised ? centred : QPoint(0, 0), scaled);
}

CanvasMap CanvasMap::of(const tk::Form& form, Scale scale, QSize canvas) {
    return CanvasMap(scale, formPixels(form), canvas, form.WindowState() == tk::windowState::Maximised);
}

QSize CanvasMap::formPixels(const tk::Form& form) {
    return QSize(tk::toPixel(form.Width()), tk::toPixel(form.Height()));
}

QRect CanvasMap::toCanvas(const QRect& r) const {
    const QPoint topLeft(scale_.first(r.left()), scale_.first(r.top()));
    // The bottom right is the last screen pixel of the next form pixel's span, so partly covered
    // screen pixels are included: at 3/2, form columns 0 to 1 map to screen columns 0 to 2.
    const QPoint bottomRight(scale_.span(r.right() + 1) - 1, scale_.span(r.bottom() + 1) - 1);
    return QRect(topLeft, bottomRight).translated(area_.topLeft());
}

QRect CanvasMap::toForm(const QRect& canvas) const {
    const QRect r = canvas.translated(-area_.topLeft());
    const int num = scale_.num(), den = scale_.den();
    // The inverse rounds outward to every form pixel the canvas rectangle touches: at 3/2, screen
    // columns 0 to 2 give form columns 0 to ceil(6 / 3) - 1 = 1.
    return QRect(QPoint(floorDiv(r.left() * den, num), floorDiv(r.top() * den, num)),
                 QPoint(ceilDiv((r.right() + 1) * den, num) - 1, ceilDiv((r.bottom() + 1) * den, num) - 1));
}

bool CanvasMap::toTwips(QPoint canvas, double& x, double& y) const {
    const QPoint local = canvas - area_.topLeft();
    constexpr double kMiddle = tk::kTwipsPerPixel / 2;  // 7: the middle of a pixel
    int px = scale_.pixelAt(local.x()), py = scale_.pixelAt(local.y());
    // Outside the form's area the pixel is not clamped; it may be negative or past the edge, and
    // false is returned.
    const bool inside = area_.contains(canvas);
    if (inside) {
        // at a fraction the last screen pixel may lie mostly past the form's edge
        px = std::min(px, form_.width() - 1);
        py = std::min(py, form_.height() - 1);
    }
    x = tk::toTwips(px) + kMiddle;
    y = tk::toTwips(py) + kMiddle;
    return inside;
}

// ---------------------------------------------------------------- sharp drawing

namespace {

// Along one axis, the screen pixel's share of its first form pixel (in 256ths); the rest goes
// to the next form pixel. Indexes count from the picture's first column or row.
struct Tap {
    // Form pixel index, clamped into the picture.
    int index;
    // The share out of 256; 256 means the screen pixel takes this form pixel alone.
    int weight;
};

std::vector<Tap> tapsAlong(int from, int count, int origin, int limit, Scale s) {
    const int num = s.num(), den = s.den();
    std::vector<Tap> taps(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int c = from + i;
        // in units of 1 / den screen pixel: a form pixel is num long, a screen pixel den
        const int a = floorDiv(c * den, num);
        const int covered = std::min((a + 1) * num, (c + 1) * den) - c * den;
        const int index = std::clamp(a - origin, 0, limit - 1);
        // The picture's last column or row has no neighbour to blend with, so it also stands
        // alone.
        const bool alone = index + 1 >= limit || covered >= den;
        taps[static_cast<std::size_t>(i)] = {index, alone ? 256 : (covered * 256 + den / 2) / den};
    }
    return taps;
}

// Takes w/256 of p and the rest of q, channel by channel; the result is opaque.
QRgb mix(QRgb p, QRgb q, int w) {
    if (w >= 256) return p;
    const int v = 256 - w;
    return qRgb((qRed(p) * w + qRed(q) * v) >> 8, (qGreen(p) * w + qGreen(q) * v) >> 8,
                (qBlue(p) * w + qBlue(q) * v) >> 8);
}

}  // namespace

QImage drawnAt(const QImage& picture, QPoint origin, Scale scale, const QRect& canvas) {
    QImage out(canvas.size(), QImage::Format_RGB32);
    if (canvas.isEmpty() || picture.isNull()) return out;
    // Whole scales are painted as plain block enlargement over black, with no blending.
    if (scale.whole()) {
        out.fill(Qt::black);
        QPainter p(&out);
        paintAt(p, QPoint(0, 0), picture, origin, scale, canvas);
        return out;
    }
    const QImage src = picture.convertToFormat(QImage::Format_RGB32);  // no copy when it already is
    const std::vector<Tap> xs = tapsAlong(canvas.left(), canvas.width(), origin.x(), src.width(), scale);
    const std::vector<Tap> ys = tapsAlong(canvas.top(), canvas.height(), origin.y(), src.height(), scale);
    const int lastColumn = src.width() - 1, lastRow = src.height() - 1;
    for (int j = 0; j < canvas.height(); ++j) {
        const Tap ty = ys[static_cast<std::size_t>(j)];
        const auto* row0 = reinterpret_cast<const QRgb*>(src.constScanLine(ty.index));
        // On the last row, the row below is the last row itself.
        const auto* row1 = reinterpret_cast<const QRgb*>(src.constScanLine(std::min(ty.index + 1, lastRow)));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(j));
        for (int i = 0; i < canvas.width(); ++i) {
            const Tap tx = xs[static_cast<std::size_t>(i)];
            const int next = std::min(tx.index + 1, lastColumn);
            const QRgb top = mix(row0[tx.index], row0[next], tx.weight);
            line[i] =
                ty.weight >= 256 ? top : mix(top, mix(row1[tx.index], row1[next], tx.weight), ty.weight);
        }
    }
    return out;
}

void paintAt(QPainter& painter, QPoint at, const QImage& picture, QPoint origin, Scale scale,
             const QRect& canvas) {
    if (canvas.isEmpty() || picture.isNull()) return;
    // Fractional scales draw the blended pixels first, then place them as one image.
    if (!scale.whole()) return painter.drawImage(at, drawnAt(picture, origin, scale, canvas));
    // whole blocks: the plain enlargement, cut to the asked pixels
    const int n = scale.num();
    // Saving and restoring keeps the clip from reaching later drawing.
    painter.save();
    painter.setClipRect(QRect(at, canvas.size()), Qt::IntersectClip);
    // The enlarged picture is shifted so that the asked canvas pixel canvas.topLeft() lands on
    // `at`.
    painter.drawImage(QRect(at + origin * n - canvas.topLeft(), picture.size() * n), picture);
    painter.restore();
}

// ---------------------------------------------------------------- places on the screen

QPoint designedPlace(double left, double top, Scale scale, const QRect& screen) {
    const QSize screenPixels(tk::toPixel(tk::Runtime::kScreenWidth), tk::toPixel(tk::Runtime::kScreenHeight));
    // The designed screen's size at this scale, centred in the real screen the same way a
    // maximised form is.
    const QSize designed = scale.span(screenPixels);
    // centred as a maximised form's area is (QPoint's own division would round halves up)
    const QPoint origin = screen.topLeft() + QPoint((screen.width() - designed.width()) / 2,
                                                    (screen.height() - designed.height()) / 2);
    // The form's designed place is added at the scale's first-pixel rounding.
    return origin + QPoint(scale.first(tk::toPixel(left)), scale.first(tk::toPixel(top)));
}

QPoint placeOnScreen(const QRect& window, const QRect& screen) {
    auto along = [](int at, int size, int first, int room) {
        // Clamps the window into the screen: at 1900 with size 200 and room 1920 gives 1720. A
        // window wider than the room takes the screen's left or top edge, since the maximum is
        // applied last.
        return std::max(first, std::min(at, first + room - size));
    };
    return QPoint(along(window.left(), window.width(), screen.left(), screen.width()),
                  along(window.top(), window.height(), screen.top(), screen.height()));
}

}  // namespace tkqt
