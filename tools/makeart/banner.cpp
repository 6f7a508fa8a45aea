// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen's banner: one line of credits and thanks that scrolls along its bottom.
#include <QFontMetrics>
#include <QLinearGradient>

#include "paint.h"

namespace art {

void addBanner(Pictures& out) {
    constexpr int kWidth = 1726, kHeight = 15;
    QImage image = canvas(kWidth, kHeight);
    QPainter p(&image);
    // The band is lighter at the top and bottom rows and darkest at mid-height.
    QLinearGradient band(0, 0, 0, kHeight);
    band.setColorAt(0, QColor(40, 20, 90));
    band.setColorAt(0.5, QColor(18, 8, 50));
    band.setColorAt(1, QColor(40, 20, 90));
    p.fillRect(image.rect(), band);
    p.setFont(sans(12, true));
    const QString text = QString::fromUtf8(
        "Quarzelle, le casse-briques  ✦  Programmes, dessins, niveaux et sons : "
        "l'équipe Quarzelle  ✦  Merci à nos familles pour leur patience, à nos amis qui ont "
        "essayé chaque niveau jusqu'au bout, et à vous d'avoir joué !  ✦  Bonne partie !");
    // The line is measured in its own font to centre it; a line wider than 1726 gets a negative x
    // and is clipped at both ends.
    const int width = QFontMetrics(p.font()).horizontalAdvance(text);
    // Baseline 12 in the 15-pixel strip leaves room under the letters for their shadow.
    shadowedText(p, {(kWidth - width) / 2, 12}, text, QColor(255, 226, 110), Qt::black);
    p.end();
    out.emplace_back(QStringLiteral("banner.png"), image);
}

}  // namespace art
