// The program's window icon in several sizes: a wall of bricks, the ball and the racket.
// Drawn on a 16-unit grid so that the small sizes fall on whole pixels.
#include <algorithm>

#include "paint.h"

namespace art {

namespace {

void drawIcon(QPainter& p, int size) {
    const qreal u = size / 16.0;
    auto at = [u](qreal x, qreal y, qreal w, qreal h) { return QRectF(x * u, y * u, w * u, h * u); };
    const bool smooth = size >= 48;
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(16, 20, 60));
    p.drawRoundedRect(at(0, 0, 16, 16), smooth ? 2 * u : 0, smooth ? 2 * u : 0);
    const QColor rows[] = {QColor(230, 60, 60), QColor(245, 175, 40), QColor(70, 190, 90)};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 2 && col == 1) continue;  // the brick the ball just broke
            const QRectF r = at(1 + col * 5, 1 + row * 2.5, 4.5, 2);
            brick(p, r.toRect(), rows[row], std::max(1, size / 32));
        }
    }
    if (smooth) {
        ball(p, QPointF(8.5 * u, 10 * u), 1.3 * u);
    } else {  // a few whole pixels read better than a blur
        p.fillRect(at(7.5, 9, 2, 2), QColor(200, 200, 215));
        p.fillRect(at(7.5, 9, 1, 1), Qt::white);
    }
    p.setBrush(QColor(240, 104, 176));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(at(3.5, 13, 9, 2), smooth ? u : 0, smooth ? u : 0);
    p.setBrush(QColor(255, 200, 230));
    p.drawRect(at(4.5, 13, 7, smooth ? 0.5 : 1));
}

}  // namespace

void addIcons(Pictures& out) {
    for (int size : {16, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        drawIcon(p, size);
        p.end();
        out.emplace_back(QStringLiteral("icon%1.png").arg(size), image);
    }
}

}  // namespace art
