// SPDX-License-Identifier: GPL-3.0-or-later
#include "paint.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QRadialGradient>
#include <cstdio>

namespace art {

namespace {

// Fixed system path of the DejaVu files; loadFonts fails when any of them is absent there.
const char* const kFontDir = "/usr/share/fonts/truetype/dejavu/";
const char* const kFontFiles[] = {
    "DejaVuSans.ttf",
    "DejaVuSans-Bold.ttf",
    "DejaVuSerif.ttf",
    "DejaVuSerif-Bold.ttf",
};

// Crisp turns antialiasing off so a picture can stay in two colours. The DejaVu family names
// resolve to the registered files once loadFonts has succeeded.
QFont font(const char* family, int pixelSize, bool bold, Edge edge) {
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(edge == Edge::Crisp ? QFont::NoAntialias : QFont::PreferAntialias);
    return f;
}

}  // namespace

bool loadFonts() {
    for (const char* file : kFontFiles) {
        const QString path = QString::fromLatin1(kFontDir) + QString::fromLatin1(file);
        // Stops at the first file that fails; the files loaded before it stay registered.
        if (QFontDatabase::addApplicationFont(path) < 0) {
            std::fprintf(stderr, "cannot load the font %s (package fonts-dejavu-core)\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

QFont sans(int pixelSize, bool bold, Edge edge) { return font("DejaVu Sans", pixelSize, bold, edge); }
QFont serif(int pixelSize, bool bold, Edge edge) { return font("DejaVu Serif", pixelSize, bold, edge); }

QImage canvas(int width, int height, QColor fill) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// Starts the text half its advance left of centreX, rounding down. Text 101 pixels wide centred on
// 320 starts at 270.
void centredText(QPainter& p, int centreX, int baseline, const QString& text) {
    const int width = QFontMetrics(p.font()).horizontalAdvance(text);
    p.drawText(centreX - width / 2, baseline, text);
}

void shadowedText(QPainter& p, QPoint at, const QString& text, QColor ink, QColor shadow) {
    p.setPen(shadow);
    p.drawText(at + QPoint(1, 1), text);
    p.setPen(ink);
    p.drawText(at, text);
}

// Three fills in order: the dark shade over all of r, then the light one over r less bevel on the
// right and bottom, then the face inset by bevel on every side. Light thus shows on the top and
// left edges and dark on the bottom and right. A 32 by 12 brick with bevel 1 gets a 30 by 10 face
// at (1, 1).
void brick(QPainter& p, const QRect& r, QColor colour, int bevel) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, colour.darker(170));
    p.fillRect(r.adjusted(0, 0, -bevel, -bevel), colour.lighter(150));
    p.fillRect(r.adjusted(bevel, bevel, -bevel, -bevel), colour);
    p.restore();
}

void ball(QPainter& p, QPointF centre, qreal radius, QColor colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The gradient's centre is shifted up and left by a third of the radius and reaches 1.4 radii.
    // The white highlight therefore sits off-centre and the far edge darkens.
    QRadialGradient g(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    g.setColorAt(0, Qt::white);
    g.setColorAt(0.35, colour);
    g.setColorAt(1, colour.darker(260));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

}  // namespace art
