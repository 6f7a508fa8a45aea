// SPDX-License-Identifier: GPL-3.0-or-later
// Where the compositor is asked to keep the pointer: the playfield as a region of the window's
// surface.
#include <gtest/gtest.h>

#include "toolkit/qt/waylandpointer.h"

namespace {

struct RegionCase {
    const char* what;
    QRect area;
    QMargins frame;
    double factor;
    QRect region;
};

TEST(SurfaceRegion, PlayfieldInTheSurfacesUnits) {
    const RegionCase cases[] = {
        {"full screen, the playfield centred", QRect(320, 140, 1280, 800), {}, 1, QRect(320, 140, 1280, 800)},
        {"a window with its decorations drawn in the surface", QRect(0, 0, 1280, 800), QMargins(3, 30, 3, 3), 1,
         QRect(3, 30, 1280, 800)},
        {"the desktop's scale of 2 on a screen of scale 1", QRect(160, 70, 640, 400), {}, 2,
         QRect(320, 140, 1280, 800)},
        // 1.5 .. 6 in the surface: the half units at either end lie outside the area
        {"a fractional scale rounds inwards", QRect(1, 1, 3, 3), {}, 1.5, QRect(2, 2, 4, 4)},
        {"no area", QRect(), {}, 1, QRect()},
        {"an area thinner than one unit of the surface", QRect(1, 1, 1, 5), {}, 0.5, QRect()},
    };
    for (const RegionCase& c : cases) {
        EXPECT_EQ(tkqt::surfaceRegion(c.area, c.frame, c.factor), c.region) << c.what;
    }
}

}  // namespace
