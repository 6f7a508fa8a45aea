#include "art.h"

#include <QFontMetrics>
#include <cmath>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QtGlobal>

#include "toolkit/font.h"

// Compiled-in resources of a static library have to be registered by hand.
static void registerBreakerArt() { Q_INIT_RESOURCE(breaker); }

namespace breaker {

tk::Picture art(const std::string& name) {
    static const bool registered = (registerBreakerArt(), true);
    (void)registered;
    return tk::Picture::load(QStringLiteral(":/breaker/") + QString::fromStdString(name));
}

namespace {
QFont font(double points, bool bold = false) { return tk::toQFont({"MS Sans Serif", points, bold}); }

// One group of the legend: offer pictures side by side, then what they do.
int legendGroup(QPainter& p, int y, const std::vector<const char*>& offers, const char* meaning) {
    int x = 30;
    for (const char* name : offers) {
        const QImage offer = art(name).image();
        p.drawImage(QRect(x, y, offer.width() * 2, offer.height() * 2), offer);
        x += offer.width() * 2 + 12;
    }
    constexpr int kMeaningX = 360;  // every explanation in one column
    p.setFont(font(9));
    p.drawText(QRect(kMeaningX, y, 630 - kMeaningX, 26), Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8(meaning));
    return y + 40;
}
}  // namespace

tk::Picture bonusLegend() {
    QImage image(640, 400, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setPen(Qt::white);
    p.setFont(font(9.75, true));
    p.drawText(QRect(8, 10, 624, 50), Qt::AlignCenter | Qt::TextWordWrap,
               QString::fromUtf8("Quand une brique se casse, la raquette prend parfois l'une des formes "
                                 "ci-dessous : le bouton droit de la souris donne le bonus correspondant."));
    int y = 72;
    y = legendGroup(p, y, {"offer5_normal.xpm", "offer3_normal.xpm"}, "rétrécit ou agrandit la raquette");
    y = legendGroup(p, y, {"offer6_normal.xpm", "offer7_normal.xpm"}, "accélère ou ralentit la balle");
    y = legendGroup(p, y, {"offer1_normal.xpm", "offer2_normal.xpm"}, "rétrécit ou grossit la balle");
    y = legendGroup(p, y, {"offer9_normal.xpm"}, "donne le fusil : le bouton gauche tire");
    y = legendGroup(p, y, {"offer8_normal.xpm"}, "fait perdre une vie");
    legendGroup(p, y, {"offer4_normal.xpm"}, "enlève tous les bonus acquis, sauf le fusil");
    const QRect notice(420, 330, 200, 44);
    p.drawRect(notice);
    p.setFont(font(8.25, true));
    p.drawText(notice, Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8("Cliquez pour vous identifier"));
    p.end();
    return tk::Picture(image);
}

tk::Picture creditsBanner() {
    QImage image(1726, 15, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setPen(QColor(255, 224, 96));
    p.setFont(font(8.25, true));
    p.drawText(image.rect(), Qt::AlignCenter,
               QString::fromUtf8("Quarzelle V0.24  -  un casse-briques en 304 briques  -  merci à tous ceux qui "
                                 "ont essayé, cassé et recassé les murs de ce jeu  -  bonne partie !"));
    p.end();
    return tk::Picture(image);
}

tk::Picture starFrame(int k) {
    constexpr int kStars = 220, kWidth = 640, kHeight = 480;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    unsigned seed = 20240611u;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) & 0xFFFF) / 65536.0;
    };
    for (int s = 0; s < kStars; ++s) {
        const double x = next() * 2 - 1, y = next() * 2 - 1;
        // each star comes closer frame after frame, and starts again far away
        const double z = 1.0 - std::fmod(next() + k / 10.0, 1.0) * 0.95;
        const int px = static_cast<int>(kWidth / 2 + x * 200 / z), py = static_cast<int>(kHeight / 2 + y * 150 / z);
        const int size = z < 0.25 ? 2 : 1;
        if (px >= 0 && py >= 0 && px + size <= kWidth && py + size <= kHeight) {
            image.setPixelColor(px, py, Qt::white);
            if (size == 2) image.setPixelColor(px + 1, py + 1, Qt::white);
        }
    }
    return tk::Picture(image);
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
    p.end();
    return tk::Picture(image);
}

}  // namespace breaker
