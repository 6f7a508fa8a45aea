/*
 * Loads the game's compiled-in pictures by name, and draws text cards. A card is a 400-pixel black
 * square with its lines in white MS Sans Serif, each line at its own size and weight, the block
 * centred both ways.
 */
#include "art.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QtGlobal>

#include "toolkit/font.h"

// Compiled-in resources of a static library have to be registered by hand.
static void registerBreakerArt() { Q_INIT_RESOURCE(breaker); }

namespace breaker {

tk::Picture art(const std::string& name) {
    // The static's initializer runs once, on the first call, so the resources are registered
    // before any picture is loaded.
    static const bool registered = (registerBreakerArt(), true);
    (void)registered;
    return tk::Picture::load(QStringLiteral(":/breaker/") + QString::fromStdString(name));
}

tk::Picture card(const std::vector<CardLine>& lines) {
    constexpr int kSide = 400, kGap = 6;
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setPen(Qt::white);
    int total = 0;
    for (const CardLine& line : lines) total += QFontMetrics(tk::toQFont({"MS Sans Serif", line.points, line.bold})).height() + kGap;
    int y = (kSide - total) / 2;
    for (const CardLine& line : lines) {
        const QFont font = tk::toQFont({"MS Sans Serif", line.points, line.bold});
        const int height = QFontMetrics(font).height();
        p.setFont(font);
        p.drawText(QRect(0, y, kSide, height), Qt::AlignCenter, QString::fromStdString(line.text));
        y += height + kGap;
    }
    // The painter is ended before the image is handed to the Picture.
    p.end();
    return tk::Picture(image);
}

}  // namespace breaker
