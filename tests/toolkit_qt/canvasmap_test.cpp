// The Qt host's one mapping between twips, form pixels, canvas pixels and the screen.
#include <gtest/gtest.h>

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

// Every twips value along both axes goes to a canvas pixel whose every point comes back to the
// middle of the same form pixel; just outside the form there is no form point.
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
        for (int scale = 1; scale <= 3; ++scale) {
            const QSize canvas = CanvasMap::formPixels(form) * scale + kind.extra;
            const CanvasMap map = CanvasMap::of(form, scale, canvas);
            const QRect area = map.formArea();
            SCOPED_TRACE(std::string(kind.what) + " at scale " + std::to_string(scale));
            EXPECT_EQ(area.size(), CanvasMap::formPixels(form) * scale);
            EXPECT_EQ(area.center(), QRect(QPoint(0, 0), canvas).center()) << "centred";
            for (double t : twips) {
                const QRect pixel(tk::toPixel(t), tk::toPixel(t), 1, 1);
                const QRect onCanvas = map.toCanvas(pixel);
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

TEST(CanvasMap, DesignedPlaceOnTheMiddle640By400Screen) {
    struct Case {
        const char* what;
        QRect screen;
        int scale;
        double left, top;
        QPoint expected;
    } cases[] = {
        {"1920 x 1080 at scale 2, top-left corner", QRect(0, 0, 1920, 1080), 2, 0, 0, QPoint(320, 140)},
        {"1920 x 1080 at scale 2, 100 by 50 pixels in", QRect(0, 0, 1920, 1080), 2, 1500, 750, QPoint(520, 240)},
        {"1280 x 800 at scale 2: the whole screen", QRect(0, 0, 1280, 800), 2, 1500, 750, QPoint(200, 100)},
        {"640 x 480 at scale 1", QRect(0, 0, 640, 480), 1, 0, 0, QPoint(0, 40)},
        {"a second screen to the right", QRect(1920, 0, 1280, 800), 2, 0, 0, QPoint(1920, 0)},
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
