// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt host's one mapping between twips, form pixels, canvas pixels and the screen.
#include <gtest/gtest.h>
#include <QPainter>

#include "tests/support/headlesshost.h"
#include "toolkit/colour.h"
#include "toolkit/form.h"
#include "toolkit/qt/canvasmap.h"
#include "toolkit/runtime.h"

namespace {

using tkqt::CanvasMap;

struct FormKind {
    const char* what;
    bool maximised;
    QSize extra;  // canvas pixels beyond the scaled form (a maximised form's black margins)
};

const tkqt::Scale kScales[] = {1, 2, 3, {48, 25}, {9, 5}, {5, 4}, {1279, 640}};

std::string named(tkqt::Scale s) { return std::to_string(s.num()) + "/" + std::to_string(s.den()); }

// Every twips value along both axes goes to canvas pixels that show its form pixel; at a whole
// scale every point of them comes back to the middle of the same form pixel; just outside the
// form there is no form point.
TEST(CanvasMap, TwipsToCanvasAndBackAtEveryScale) {
    const FormKind kinds[] = {
        {"a normal form", false, QSize(0, 0)},
        {"a maximised form on a wider screen", true, QSize(640, 280)},
    };
    const double twips[] = {0, 7, 14, 15, 29, 1234.5, 3599};  // 3599: the last pixel row of the normal form
    tktest::HeadlessHost host;
    tk::Runtime rt(host, "t");
    tk::Form form(rt, "f");
    for (const FormKind& kind : kinds) {
        form.setSize(4800, 3600);
        form.setWindowState(kind.maximised ? tk::windowState::Maximised : tk::windowState::Normal);
        for (tkqt::Scale scale : kScales) {
            const QSize canvas = scale.span(CanvasMap::formPixels(form)) + kind.extra;
            const CanvasMap map = CanvasMap::of(form, scale, canvas);
            const QRect area = map.formArea();
            SCOPED_TRACE(std::string(kind.what) + " at scale " + named(scale));
            EXPECT_EQ(area.size(), scale.span(CanvasMap::formPixels(form)));
            EXPECT_EQ(area.center(), QRect(QPoint(0, 0), canvas).center()) << "centred";
            for (double t : twips) {
                const QRect pixel(tk::toPixel(t), tk::toPixel(t), 1, 1);
                const QRect onCanvas = map.toCanvas(pixel);
                EXPECT_TRUE(map.toForm(onCanvas).contains(pixel)) << t;
                if (!scale.whole()) continue;
                EXPECT_EQ(map.toForm(onCanvas), pixel) << t;
                for (QPoint corner : {onCanvas.topLeft(), onCanvas.bottomRight()}) {
                    double x = -1, y = -1;
                    EXPECT_TRUE(map.toTwips(corner, x, y)) << t;
                    EXPECT_EQ(x, tk::toTwips(pixel.x()) + 7) << t;
                    EXPECT_EQ(y, tk::toTwips(pixel.y()) + 7) << t;
                    EXPECT_EQ(tk::toPixel(x), pixel.x()) << t;
                }
            }
            double x = 0, y = 0;
            EXPECT_FALSE(map.toTwips(area.topLeft() - QPoint(1, 0), x, y));
            EXPECT_EQ(x, -8) << "left of the form: the pixel before the first";
            EXPECT_FALSE(map.toTwips(area.bottomRight() + QPoint(0, 1), x, y));
        }
    }
}

// The pointer at any scale: walking across the form's area one canvas pixel at a time, the
// form pixel under the pointer goes up one at a time through every form pixel, for floor(scale)
// or ceil(scale) canvas pixels each, and the canvas pixel is among those that show it.
TEST(CanvasMap, ThePointerMeetsEveryFormPixelInTurn) {
    const QSize form(320, 240);
    for (tkqt::Scale scale : kScales) {
        SCOPED_TRACE("scale " + named(scale));
        const CanvasMap map(scale, form, scale.span(form) + QSize(100, 60), true);
        const QRect area = map.formArea();
        int expected = 0, run = 0;
        bool ok = true;
        for (int c = area.left(); c <= area.right() && ok; ++c) {
            double x = 0, y = 0;
            ok = map.toTwips(QPoint(c, area.top()), x, y);
            const int px = tk::toPixel(x);
            if (px == expected + 1) {
                ok = ok && run >= scale.num() / scale.den() && run <= scale.ceiling();
                ++expected;
                run = 0;
            }
            ++run;
            ok = ok && px == expected && map.toCanvas(QRect(px, 0, 1, 1)).left() <= c &&
                 c <= map.toCanvas(QRect(px, 0, 1, 1)).right();
            EXPECT_TRUE(ok) << "canvas x " << c << " shows form pixel " << px << ", expected " << expected
                            << " after a run of " << run;
        }
        EXPECT_EQ(expected, form.width() - 1) << "the last form pixel";
    }
}

// Sharp drawing: at a whole scale every form pixel is a block of its own colour; at a fraction
// each block's inside keeps its colour and only one screen pixel between two form pixels mixes
// them; the picture drawn in pieces is the picture drawn whole.
TEST(CanvasMap, DrawnSharplyAndTheSameInPieces) {
    QImage picture(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, (x + y) % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
        }
    }
    for (tkqt::Scale scale : kScales) {
        SCOPED_TRACE("scale " + named(scale));
        const QRect all(QPoint(0, 0), scale.span(picture.size()));
        const QImage whole = tkqt::drawnAt(picture, QPoint(0, 0), scale, all);
        int mixed = 0, wrongBlocks = 0, wrongInsides = 0;
        for (int y = 0; y < all.height(); ++y) {
            for (int x = 0; x < all.width(); ++x) {
                const QRgb p = whole.pixel(x, y);
                mixed += p != qRgb(255, 0, 0) && p != qRgb(0, 0, 255);
                if (scale.whole()) wrongBlocks += p != picture.pixel(x / scale.num(), y / scale.num());
                const int fx = scale.pixelAt(x), fy = scale.pixelAt(y);
                const bool inside = scale.first(fx) < x && x + 1 < scale.span(fx + 1) &&
                                    scale.first(fy) < y && y + 1 < scale.span(fy + 1);
                wrongInsides += inside && p != picture.pixel(fx, fy);
            }
        }
        EXPECT_EQ(wrongBlocks, 0);
        EXPECT_EQ(wrongInsides, 0) << "screen pixels inside a form pixel not of its colour";
        if (scale.whole()) {
            EXPECT_EQ(mixed, 0);
        } else {
            // at most one mixed screen pixel per form pixel edge, along each axis
            const int rows = all.height(), columns = all.width();
            EXPECT_LE(mixed, picture.width() * rows + picture.height() * columns);
        }
        // pieces: a band of form pixels in the middle, drawn from its own part of the picture
        const QRect piece(17, 11, 23, 9);  // canvas pixels, the form area's own coordinates
        const CanvasMap map(scale, picture.size(), all.size(), false);
        const QRect source = map.toForm(piece).intersected(picture.rect());
        const QImage part = tkqt::drawnAt(picture.copy(source), source.topLeft(), scale, piece);
        EXPECT_EQ(part, whole.copy(piece));
        // the piece painted straight into a window's pixels, away from their corner: the same
        // pixels there, and nothing painted around them
        QImage window(piece.size() + QSize(6, 6), QImage::Format_ARGB32_Premultiplied);
        window.fill(Qt::green);
        const QRect at(QPoint(3, 3), piece.size());
        {
            QPainter painter(&window);
            tkqt::paintAt(painter, at.topLeft(), picture.copy(source), source.topLeft(), scale, piece);
        }
        EXPECT_EQ(window.copy(at).convertToFormat(QImage::Format_RGB32), part);
        int paintedAround = 0;
        for (int y = 0; y < window.height(); ++y) {
            for (int x = 0; x < window.width(); ++x)
                paintedAround += !at.contains(x, y) && window.pixel(x, y) != qRgb(0, 255, 0);
        }
        EXPECT_EQ(paintedAround, 0);
    }
}

TEST(CanvasMap, DesignedPlaceOnTheMiddle640By400Screen) {
    struct Case {
        const char* what;
        QRect screen;
        tkqt::Scale scale;
        double left, top;
        QPoint expected;
    } cases[] = {
        {"1920 x 1080 at scale 2, top-left corner", QRect(0, 0, 1920, 1080), 2, 0, 0, QPoint(320, 140)},
        {"1920 x 1080 at scale 2, 100 by 50 pixels in", QRect(0, 0, 1920, 1080), 2, 1500, 750,
         QPoint(520, 240)},
        {"1280 x 800 at scale 2: the whole screen", QRect(0, 0, 1280, 800), 2, 1500, 750, QPoint(200, 100)},
        {"640 x 480 at scale 1", QRect(0, 0, 640, 480), 1, 0, 0, QPoint(0, 40)},
        {"a second screen to the right", QRect(1920, 0, 1280, 800), 2, 0, 0, QPoint(1920, 0)},
        {"1366 x 768 at 48/25: 1229 x 768 in the middle",
         QRect(0, 0, 1366, 768),
         {48, 25},
         0,
         0,
         QPoint(68, 0)},
        {"1366 x 768 at 48/25, 100 by 50 pixels in",
         QRect(0, 0, 1366, 768),
         {48, 25},
         1500,
         750,
         QPoint(260, 96)},
        {"1280 x 720 at 9/5", QRect(0, 0, 1280, 720), {9, 5}, 1500, 750, QPoint(64 + 180, 90)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tkqt::designedPlace(c.left, c.top, c.scale, c.screen), c.expected) << c.what;
    }
}

TEST(CanvasMap, WindowsLieWhollyOnTheScreen) {
    const QRect screen(0, 0, 1280, 800);
    struct Case {
        const char* what;
        QRect window;
        QPoint expected;
    } cases[] = {
        {"fits: its designed place", QRect(100, 50, 600, 400), QPoint(100, 50)},
        {"just fits at the corner", QRect(680, 400, 600, 400), QPoint(680, 400)},
        {"41 past the right, 46 past the bottom", QRect(721, 446, 600, 400), QPoint(680, 400)},
        {"left of and above the screen", QRect(-30, -5, 600, 400), QPoint(0, 0)},
        {"wider than the screen: its left edge on the screen's", QRect(200, 10, 1400, 300), QPoint(0, 10)},
        {"taller than the screen: its top on the screen's", QRect(10, 200, 300, 900), QPoint(10, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(tkqt::placeOnScreen(c.window, screen), c.expected) << c.what;
    const QRect belowAPanel(0, 24, 640, 456);  // 640 x 480 less a panel on top
    EXPECT_EQ(tkqt::placeOnScreen(QRect(0, 0, 640, 430), belowAPanel), QPoint(0, 24));
    EXPECT_EQ(tkqt::placeOnScreen(QRect(0, 100, 640, 430), belowAPanel), QPoint(0, 50));
}

}  // namespace
