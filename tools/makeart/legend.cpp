// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen's background: the legend of the nine bonuses, each shown by the racket
// that offers it, exactly as it appears in play, with what it does.
#include <QLinearGradient>
#include <QPixmap>

#include "breaker/common/offers.h"
#include "paint.h"

namespace art {

namespace {

// The legend is 640 by 400 pixels, and the layout in addLegend is symmetric within it. The two
// columns of 292-pixel cells start at x 22 and 326, so the right one ends at 618 and leaves the
// same 22-pixel margin as the left.
constexpr int kWidth = 640, kHeight = 400;

using breaker::Offer;

// One box of the legend: the offers it shows and its line.
struct Group {
    // Each shown group has one or two offers; group() lays them out side by side and centres the
    // row, whatever the count.
    std::vector<Offer> offers;
    // UTF-8 text with accented letters, decoded with QString::fromUtf8 when it is drawn.
    const char* line;
};

// In the order of the bonuses' kinship: racket, ball speed, ball size, gun, danger, undo.
const Group kGroups[] = {
    {{Offer::Small, Offer::Large}, "Rétrécit ou agrandit la raquette."},
    {{Offer::Fast, Offer::Slow}, "Accélère ou ralentit la balle."},
    {{Offer::Tiny, Offer::Big}, "Rapetisse ou grossit la balle."},
    {{Offer::Fire}, "Donne le canon : le bouton gauche tire."},
    {{Offer::Death}, "Fait perdre une vie !"},
    {{Offer::Medium}, "Enlève tous les bonus acquis, sauf le canon."},
};

// Builds a resource path under the :/breaker/ prefix from the name offerPictureName gives for the
// racket's normal look, and loads the picture anew at each call.
QImage offer(Offer which) {
    return QImage(QStringLiteral(":/breaker/") + QString::fromStdString(breaker::offerPictureName(which, "normal")));
}

// The pen is 1 pixel wide and drawRect spans width + 1 pixels. So a 633 by 393 rectangle at (3, 3)
// covers x 3 to 636 and y 3 to 396, leaving three pixels free on every side.
void background(QPainter& p) {
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(16, 22, 70));
    sky.setColorAt(1, QColor(0, 0, 10));
    p.fillRect(0, 0, kWidth, kHeight, sky);
    p.setPen(QColor(70, 90, 170));
    p.drawRect(3, 3, kWidth - 7, kHeight - 7);
}

// The title is centred by measuring its advance in the font just set. shadowedText leaves its own
// ink pen behind, so the pen for the two lines below is set after it.
void heading(QPainter& p) {
    p.setFont(serif(30, true));
    const QString title = QStringLiteral("Les bonus");
    const int width = QFontMetrics(p.font()).horizontalAdvance(title);
    shadowedText(p, {(kWidth - width) / 2, 40}, title, QColor(255, 214, 64), QColor(90, 40, 0));
    p.setFont(sans(12));
    p.setPen(QColor(225, 228, 240));
    centredText(p, kWidth / 2, 64,
                QStringLiteral("Quand une brique se casse, la raquette prend parfois "
                               "l'une des formes ci-dessous."));
    centredText(p, kWidth / 2, 80,
                QStringLiteral("Cliquez alors avec le bouton droit de la souris pour obtenir "
                               "le bonus correspondant."));
}

// save and restore keep the antialiasing, pen and brush from reaching later drawing. The
// half-pixel inset puts the 1-pixel antialiased outline on pixel centres so it stays sharp. The
// brush's alpha of 200 lets the sky show through.
void panel(QPainter& p, const QRect& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(96, 120, 210), 1));
    p.setBrush(QColor(24, 34, 96, 200));
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.restore();
}

// Each racket picture is taken as 72 pixels wide with 16 between, so two offers span 2 × 72 + 16 =
// 160. QRect::center rounds towards the left: for a 292-wide cell at x 22 it gives 167, so adding
// 1 gives the true middle, 168. The first picture then starts at 168 - 80 = 88.
void group(QPainter& p, const QRect& cell, const Group& g) {
    panel(p, cell);
    constexpr int kGap = 16;
    const int count = static_cast<int>(g.offers.size());
    const int width = count * 72 + (count - 1) * kGap;
    int x = cell.center().x() + 1 - width / 2;
    for (Offer which : g.offers) {
        p.drawImage(x, cell.top() + 10, offer(which));
        x += 72 + kGap;
    }
    p.setFont(sans(12));
    p.setPen(QColor(240, 240, 248));
    // Caption baseline is 45 pixels below the cell's top, centred on the same corrected middle as
    // the pictures.
    centredText(p, cell.center().x() + 1, cell.top() + 45, QString::fromUtf8(g.line));
}

// Bottom left: a corner of play, the racket offering the gun under a wall.
void scene(QPainter& p, const QRect& r) {
    // One colour per brick row, top to bottom.
    const QColor colours[] = {QColor(220, 60, 60), QColor(240, 170, 40), QColor(70, 180, 90),
                              QColor(60, 120, 220)};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 8; ++col) {
            // Three bricks are left out so the wall looks partly broken: columns 2 and 5 of the
            // bottom row and column 5 of the row above.
            if ((row == 3 && (col == 2 || col == 5)) || (row == 2 && col == 5)) continue;
            // Bricks are 32 by 12 on a 33 by 13 pitch, which leaves one-pixel gaps. Eight columns
            // starting at 14 end at x 277, inside the 292-pixel area.
            brick(p, QRect(r.left() + 14 + col * 33, r.top() + 8 + row * 13, 32, 12), colours[row]);
        }
    }
    p.drawImage(r.left() + 112, r.bottom() - 16, offer(Offer::Fire));
    p.drawImage(r.left() + 190, r.top() + 70, QImage(QStringLiteral(":/breaker/ball_normal.xpm")));
    p.setPen(QColor(128, 128, 128));
    // A grey vertical stroke 10 pixels high, just above the racket picture and 15 pixels right of
    // its left edge.
    p.drawLine(r.left() + 127, r.bottom() - 26, r.left() + 127, r.bottom() - 36);
}

void notice(QPainter& p, const QRect& r) {
    p.fillRect(r, QColor(236, 228, 200));
    p.setPen(QColor(120, 90, 40));
    // The outer frame is shrunk by one pixel because drawRect spans width + 1. The second frame
    // sits two pixels inside it, making a double border.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.drawRect(r.adjusted(2, 2, -3, -3));
    p.setPen(QColor(110, 20, 20));
    p.setFont(sans(13, true));
    centredText(p, r.center().x() + 1, r.top() + 22, QStringLiteral("Avis"));
    p.setPen(QColor(30, 24, 20));
    p.setFont(sans(12));
    const char* const lines[] = {
        "Tous les dix bonus pris, une vie en plus !",
        "Cliquez pour entrer votre nom et jouer.",
        "Échap : quitter le jeu.",
    };
    // Three lines from baseline 42 in 16-pixel steps, at 42, 58 and 74, all inside the 90-pixel
    // box.
    int y = r.top() + 42;
    for (const char* line : lines) {
        centredText(p, r.center().x() + 1, y, QString::fromUtf8(line));
        y += 16;
    }
}

}  // namespace

void addLegend(Pictures& out) {
    QImage image = canvas(kWidth, kHeight);
    QPainter p(&image);
    background(p);
    heading(p);
    // Cells come in two columns: i % 2 picks the column and i / 2 the row. For example, cell 5
    // sits at (326, 218) and ends at 273, clear of the scene starting at 282.
    constexpr int kTop = 94, kRowHeight = 62, kCellHeight = 56;
    // The bound 6 matches the six entries of kGroups.
    for (int i = 0; i < 6; ++i) {
        const QRect cell((i % 2) ? 326 : 22, kTop + (i / 2) * kRowHeight, 292, kCellHeight);
        group(p, cell, kGroups[i]);
    }
    scene(p, QRect(22, 282, 292, 96));
    notice(p, QRect(326, 286, 292, 90));
    // The painter is ended before the image is stored, so all drawing is finished in the listed
    // picture.
    p.end();
    out.emplace_back(QStringLiteral("legend.png"), image);
}

}  // namespace art
