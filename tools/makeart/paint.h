// SPDX-License-Identifier: GPL-3.0-or-later
// What the brick-breaker's pictures share: the fonts, a few colours and the drawing helpers.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <utility>
#include <vector>

namespace art {

// A picture and the file name it is shipped under.
using Picture = std::pair<QString, QImage>;
using Pictures = std::vector<Picture>;

// Loads the DejaVu font files; false (with a message) when they are not installed.
bool loadFonts();

enum class Edge { Smooth, Crisp };  // Crisp: no antialiasing, for two-colour pictures
QFont sans(int pixelSize, bool bold = false, Edge edge = Edge::Smooth);
QFont serif(int pixelSize, bool bold = false, Edge edge = Edge::Smooth);

QImage canvas(int width, int height, QColor fill = Qt::black);

// Text centred on the horizontal line through y (its baseline sits at y).
void centredText(QPainter& p, int centreX, int baseline, const QString& text);
// Text with a one-pixel dark shadow below right.
void shadowedText(QPainter& p, QPoint at, const QString& text, QColor ink, QColor shadow);

// A bevelled brick in the play screen's manner; the bevel is `bevel` pixels wide.
void brick(QPainter& p, const QRect& r, QColor colour, int bevel = 1);
// A shiny ball.
void ball(QPainter& p, QPointF centre, qreal radius, QColor colour = QColor(235, 235, 245));

void addLegend(Pictures& out);
void addBanner(Pictures& out);
void addStars(Pictures& out);
void addCards(Pictures& out);

}  // namespace art
