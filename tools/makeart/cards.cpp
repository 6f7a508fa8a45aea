// SPDX-License-Identifier: GPL-3.0-or-later
// The three 400 x 400 cards: the speed screen's title card, the victory picture and the
// game-over picture.
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainterPath>
#include <QtMath>

#include "paint.h"

namespace art {

namespace {

constexpr int kSide = 400;

// A vertical gradient from `top` at the first row to `bottom` at the last.
QImage card(QColor top, QColor bottom) {
    QImage image = canvas(kSide, kSide);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, kSide);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(image.rect(), g);
    return image;
}

// Each text is centred at x 200 and the baseline moves down by `step`; a step of 0 puts a single
// line at `baseline`.
void lines(QPainter& p, int baseline, int step, std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
        centredText(p, kSide / 2, baseline, QString::fromUtf8(text));
        baseline += step;
    }
}

// ---------------------------------------------------------------- title card
// White on black only, and drawn crisp: the speed screen's ball bounces off every lit
// pixel, so the frames are whole lines and the lower box is an empty court where the ball
// starts (near 200, 333 in this picture).

void outlinedBricks(QPainter& p, int top) {
    // Eleven 28-wide bricks at a 33-pixel pitch span x 22 to 380, leaving about 20 pixels on each
    // side.
    for (int i = 0; i < 11; ++i) p.drawRect(22 + i * 33, top, 28, 10);
}

void titleCard(Pictures& out) {
    QImage image = canvas(kSide, kSide);
    QPainter p(&image);
    p.setPen(Qt::white);
    // Two frames four pixels apart: the outer from 2 to 397, the inner from 6 to 393.
    p.drawRect(2, 2, kSide - 5, kSide - 5);
    p.drawRect(6, 6, kSide - 13, kSide - 13);
    outlinedBricks(p, 20);
    p.setFont(serif(54, true, Edge::Crisp));
    centredText(p, kSide / 2, 100, QStringLiteral("Quarzelle"));
    p.setFont(sans(15, false, Edge::Crisp));
    centredText(p, kSide / 2, 126, QStringLiteral("version " QUARZELLE_VERSION));
    p.drawLine(120, 140, 280, 140);
    p.setFont(sans(13, false, Edge::Crisp));
    lines(p, 164, 18,
          {"Un casse-briques de l'équipe Quarzelle :", "programmes, dessins, niveaux et sons.",
           "Merci à tous ceux qui ont essayé les niveaux !"});
    // The rule spans the inner frame from edge to edge, splitting the card into its upper text and
    // the lower part.
    p.drawLine(6, 214, kSide - 7, 214);
    p.setFont(sans(13, true, Edge::Crisp));
    lines(p, 234, 19,
          {"F1 : balle plus lente     F2 : plus rapide", "Clic gauche : jouer     Échap : quitter"});
    p.setFont(sans(11, false, Edge::Crisp));  // the keys that play without a mouse
    lines(p, 272, 0, {"Clavier : ← → ou Q D, Espace lance, B bonus, P pause, Échap"});
    // The court spans y 284 to 384, and the racket at y 370 sits near its floor.
    p.drawRect(16, 284, kSide - 33, kSide - 300);  // the court
    p.drawRect(170, 370, 60, 6);                   // and a racket to rebound from
    p.end();
    out.emplace_back(QStringLiteral("title.png"), image);
}

// What the victory and game-over cards say at their foot: a click brings the next game.
void clickToGoOn(QPainter& p, QColor ink, QColor shadow) {
    p.setFont(sans(14, true));
    const QString text = QStringLiteral("Cliquez pour continuer");
    const int width = QFontMetrics(p.font()).horizontalAdvance(text);
    // Centred at baseline 388, inside the 400-pixel card.
    shadowedText(p, {(kSide - width) / 2, 388}, text, ink, shadow);
}

// ---------------------------------------------------------------- victory

void firework(QPainter& p, QPointF centre, qreal radius, QColor colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < 12; ++i) {
        // Twelve rays 30 degrees apart, each from 0.35 to 1 times the radius, with a brighter dot
        // beyond, at 1.12.
        const qreal a = i * M_PI / 6;
        const QPointF dir(std::cos(a), std::sin(a));
        p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre + dir * radius * 0.35, centre + dir * radius);
        p.setPen(QPen(colour.lighter(140), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawPoint(centre + dir * radius * 1.12);
    }
    p.restore();
}

QPainterPath starPath(QPointF centre, qreal outer, qreal inner) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart from the top, alternating outer and inner radius, make a
        // five-pointed star.
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const qreal r = (i % 2) ? inner : outer;
        const QPointF pt = centre + QPointF(std::cos(a), std::sin(a)) * r;
        // The first point starts the path, and the others join to it.
        i ? path.lineTo(pt) : path.moveTo(pt);
    }
    path.closeSubpath();
    return path;
}

void laurel(QPainter& p, QPointF centre, qreal radius, int side) {
    p.setPen(QPen(QColor(30, 90, 30), 1));
    p.setBrush(QColor(70, 160, 60));
    for (int i = 0; i < 7; ++i) {
        // `side` is 1 or -1 and mirrors the branch: seven leaves from 0.45 to 2.13 radians away
        // from straight down (y grows downwards), climbing one side of the disc.
        const qreal a = M_PI / 2 + side * (0.45 + i * 0.28);
        const QPointF at = centre + QPointF(std::cos(a), std::sin(a)) * radius;
        p.save();
        p.translate(at);
        // Each leaf is turned with its angle plus 130 degrees times `side`, so the two branches
        // mirror each other.
        p.rotate(qRadiansToDegrees(a) + 90 * side + 40 * side);
        p.drawEllipse(QPointF(0, 0), 9, 4);
        p.restore();
    }
}

void medal(QPainter& p, QPointF centre) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor stripes[] = {QColor(40, 70, 200), Qt::white, QColor(210, 40, 40)};
    for (int i = 0; i < 3; ++i) {
        QPolygonF band;
        // Three stripes 18 wide cover x -27 to +27 about the centre, from 78 to 20 above it.
        const qreal x = centre.x() - 27 + i * 18;
        // The bottom corners shift by (i - 1) * 4 plus fixed offsets: the first stripe's bottom
        // runs from x + 6 to x + 24.
        band << QPointF(x, centre.y() - 78) << QPointF(x + 18, centre.y() - 78)
             << QPointF(x + 18 - (i - 1) * 4.0 + 2, centre.y() - 20)
             << QPointF(x - (i - 1) * 4.0 - 2 + 4, centre.y() - 20);
        p.setPen(Qt::NoPen);
        p.setBrush(stripes[i]);
        p.drawPolygon(band);
    }
    // The laurels are drawn before the disc, so the disc paints over where they meet it.
    laurel(p, centre, 52, 1);
    laurel(p, centre, 52, -1);
    // The gradient's centre is moved up and left, so the highlight sits on the upper-left of the
    // disc.
    QRadialGradient gold(centre - QPointF(12, 12), 50);
    gold.setColorAt(0, QColor(255, 246, 180));
    gold.setColorAt(0.5, QColor(235, 185, 50));
    gold.setColorAt(1, QColor(150, 95, 10));
    p.setPen(QPen(QColor(120, 70, 0), 2));
    p.setBrush(gold);
    p.drawEllipse(centre, 38, 38);
    p.setPen(QPen(QColor(150, 95, 10), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 31, 31);
    p.setPen(QPen(QColor(130, 70, 0), 1.5));
    p.setBrush(QColor(255, 225, 90));
    p.drawPath(starPath(centre, 24, 10));
    p.restore();
}

void victory(Pictures& out) {
    QImage image = card(QColor(20, 16, 70), QColor(4, 2, 18));
    QPainter p(&image);
    firework(p, {50, 150}, 26, QColor(255, 120, 120));
    firework(p, {350, 140}, 30, QColor(120, 220, 255));
    firework(p, {70, 290}, 20, QColor(255, 230, 110));
    firework(p, {335, 300}, 22, QColor(160, 255, 140));
    p.setFont(serif(32, true));
    const QString title = QStringLiteral("Mission accomplie !");
    const int width = QFontMetrics(p.font()).horizontalAdvance(title);
    shadowedText(p, {(kSide - width) / 2, 46}, title, QColor(255, 214, 64), QColor(90, 40, 0));
    p.setFont(sans(15, true));
    p.setPen(QColor(240, 240, 250));
    lines(p, 78, 22, {"Le Seigneur des Briques est terrassé.", "Vous voilà promu au grade de général !"});
    // The medal is drawn about the origin, moved to (200, 236) and enlarged by 1.25; the reset
    // puts the lines below back in card coordinates.
    p.translate(200, 236);
    p.scale(1.25, 1.25);
    medal(p, {0, 0});
    p.resetTransform();
    p.setFont(serif(15, false));
    p.setPen(QColor(200, 210, 255));
    lines(p, 336, 20, {"De nouvelles aventures vous attendent", "très bientôt..."});
    clickToGoOn(p, QColor(255, 214, 64), QColor(90, 40, 0));
    p.end();
    out.emplace_back(QStringLiteral("victory.png"), image);
}

// ---------------------------------------------------------------- game over

void bigWord(QPainter& p, int baseline, const QString& word, QColor ink) {
    // The word's outline path is centred, then filled 3 pixels down and right in translucent black
    // as a shadow, then filled in `ink` with a darker outline on top.
    const int width = QFontMetrics(p.font()).horizontalAdvance(word);
    QPainterPath path;
    path.addText((kSide - width) / 2.0, baseline, p.font(), word);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(3, 3);
    p.fillPath(path, QColor(0, 0, 0, 170));
    p.translate(-3, -3);
    p.setPen(QPen(ink.darker(250), 2));
    p.setBrush(ink);
    p.drawPath(path);
    p.restore();
}

// Half a racket broken in the middle: a pink bar with a light stripe and a jagged end.
void racketHalf(QPainter& p, int side) {
    QPainterPath piece;
    // With side 1 the piece runs left from x 0 to -34; side -1 mirrors it to the right, and the
    // points near 0 make the jagged break.
    piece.moveTo(-34 * side, -6);
    piece.lineTo(0, -6);
    piece.lineTo(-4 * side, -2);
    piece.lineTo(2 * side, 1);
    piece.lineTo(-3 * side, 6);
    piece.lineTo(-34 * side, 6);
    piece.closeSubpath();
    p.setPen(QPen(QColor(110, 30, 70), 1.2));
    p.setBrush(QColor(240, 104, 176));
    p.drawPath(piece);
    p.setPen(QPen(QColor(255, 200, 230), 2));
    p.drawLine(QPointF(-31 * side, -3), QPointF(-5 * side, -3));
}

void brokenRacket(QPainter& p, QPointF at) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The left half is lifted by 12 degrees and the right one, set 8 pixels lower and right, tips
    // down by 24, so the halves part at the break.
    p.translate(at + QPointF(-6, 0));
    p.rotate(-12);
    racketHalf(p, 1);
    p.restore();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(at + QPointF(8, 8));
    p.rotate(24);
    racketHalf(p, -1);
    p.restore();
    // Two chips fall below the break.
    p.fillRect(QRectF(at.x() - 2, at.y() + 14, 3, 3), QColor(240, 104, 176));
    p.fillRect(QRectF(at.x() + 3, at.y() + 22, 2, 2), QColor(240, 104, 176));
}

void fallingBall(QPainter& p, QPointF at) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(200, 200, 220, 150), 1.5, Qt::SolidLine, Qt::RoundCap));
    // Three streaks above the ball: the middle one from 12 to 26 above it, the outer ones shorter,
    // ending 21 above.
    for (int i = -1; i <= 1; ++i)
        p.drawLine(at + QPointF(i * 5, -12), at + QPointF(i * 5, -26 + qAbs(i) * 5));
    p.restore();
    ball(p, at, 7);
}

// A little heap of broken bricks.
void rubble(QPainter& p, QPointF at) {
    const QColor colours[] = {QColor(220, 60, 60), QColor(240, 170, 40), QColor(70, 180, 90),
                              QColor(60, 120, 220)};
    const int x = int(at.x()), y = int(at.y());
    // Two bricks side by side with a third on top of them.
    brick(p, QRect(x, y, 26, 10), colours[0]);
    brick(p, QRect(x + 27, y, 26, 10), colours[2]);
    brick(p, QRect(x + 13, y - 11, 26, 10), colours[1]);
    const QPointF tilted[] = {{x + 46.0, y - 12.0}, {x - 10.0, y - 4.0}};
    for (int i = 0; i < 2; ++i) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.translate(tilted[i]);
        p.rotate(i ? -25 : 30);
        // colours[3 - i * 3] gives the blue chip first and the red one second.
        brick(p, QRect(0, 0, 14, 8), colours[3 - i * 3]);
        p.restore();
    }
    p.setPen(QColor(30, 5, 5));
    p.drawLine(x + 8, y, x + 12, y + 9);
    p.drawLine(x + 40, y, x + 37, y + 9);
    p.drawLine(x + 24, y - 11, x + 27, y - 2);
}

void gameOver(Pictures& out) {
    QImage image = card(QColor(60, 6, 10), QColor(10, 0, 2));
    QPainter p(&image);
    p.setFont(serif(56, true));
    // Baselines 96 and 164 for the upper words, 290 and 346 for the lower ones, leaving the broken
    // racket at 208 between them.
    bigWord(p, 96, QStringLiteral("MISSION"), QColor(235, 50, 40));
    bigWord(p, 164, QString::fromUtf8("ÉCHOUÉE"), QColor(235, 50, 40));
    p.setFont(sans(44, true));
    bigWord(p, 290, QStringLiteral("ESSAYEZ"), QColor(255, 210, 70));
    bigWord(p, 346, QStringLiteral("ENCORE !"), QColor(255, 210, 70));
    brokenRacket(p, {200, 208});
    fallingBall(p, {70, 222});
    fallingBall(p, {330, 212});
    rubble(p, {22, 382});
    rubble(p, {326, 382});
    clickToGoOn(p, QColor(250, 235, 225), QColor(60, 0, 5));
    p.end();
    out.emplace_back(QStringLiteral("gameover.png"), image);
}

}  // namespace

void addCards(Pictures& out) {
    // The three pictures are appended in this order: title, victory, game over.
    titleCard(out);
    victory(out);
    gameOver(out);
}

}  // namespace art
