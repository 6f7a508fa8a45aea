// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up screen's ten frames: white stars on black flying towards the viewer.
//
// The field is self-similar: every star lies on a logarithmic spiral, at a radius of
// kInner * kGrowth^(u + frame / 10 + k) for whole k.  Over ten frames every star moves out
// to where the next copy of it stood, so frame 10 is frame 0 and the loop has no seam.
#include <QtMath>
#include <random>

#include "paint.h"

namespace art {

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr double kCentreX = 320, kCentreY = 200;  // the visible part is the top 400 rows
constexpr double kInner = 4, kGrowth = 1.9, kTwist = 0.15;
constexpr int kFrames = 10, kStars = 120;

struct Star {
    double angle, u;  // u in [0, 1): where the star sits in one period of the spiral
    double from;      // the radius at which it comes into sight, so the centre stays clear
};

std::vector<Star> field() {
    std::mt19937 random(1998);  // its sequence is fixed by the standard: same frames anywhere
    auto unit = [&random] { return random() / 4294967296.0; };
    std::vector<Star> stars(kStars);
    for (auto& s : stars) {
        const double angle = unit() * 2 * M_PI;
        const double u = unit();
        s = {angle, u, 16 + 60 * unit()};
    }
    return stars;
}

QPointF place(const Star& s, double t) {
    const double r = kInner * std::pow(kGrowth, t);
    const double a = s.angle + kTwist * t;
    return {kCentreX + r * std::cos(a) * 1.25, kCentreY + r * std::sin(a)};
}

// A star grows and leaves a short trail as it comes near.
void drawStar(QPainter& p, const Star& s, double t) {
    const double r = kInner * std::pow(kGrowth, t);
    if (r < s.from) return;
    const QPointF at = place(s, t);
    if (r > 110) p.drawLine(place(s, t - 0.06), at);
    const int size = r < 90 ? 1 : r < 200 ? 2 : 3;
    p.fillRect(QRectF(at.x() - size / 2.0, at.y() - size / 2.0, size, size).toRect(), Qt::white);
}

QImage frame(const std::vector<Star>& stars, int n) {
    QImage image(kWidth, kHeight, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(0);
    QPainter p(&image);
    p.setPen(Qt::white);
    for (const auto& s : stars) {
        for (int k = 0; k < 12; ++k) drawStar(p, s, s.u + double(n) / kFrames + k);
    }
    p.end();
    return image;
}

}  // namespace

void addStars(Pictures& out) {
    const auto stars = field();
    for (int n = 0; n < kFrames; ++n) {
        out.emplace_back(QStringLiteral("stars%1.png").arg(n), frame(stars, n));
    }
}

}  // namespace art
