// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "toolkit/qt/keys.h"
#include "toolkit/qt/qthost.h"

namespace {

// The keypad cases pass Qt::KeypadModifier with the key Qt reports. With Num Lock off that is the
// navigation key, such as Key_Up for keypad 8, with empty text. The expected result is still the
// keypad code, 96 plus the digit (8 gives 104), with the digit as charCode.
TEST(QtKeys, KeypadKeysReadAsDigitsWhateverNumLockSays) {
    // text is the event's text, empty where Qt gives a key no character; keyCode and charCode are
    // what translateKey must return.
    struct Case {
        const char* what;
        int qtKey;
        Qt::KeyboardModifiers mods;
        QString text;
        int keyCode, charCode;
    } cases[] = {
        {"keypad 8, Num Lock on", Qt::Key_8, Qt::KeypadModifier, "8", 104, '8'},
        {"keypad 8, Num Lock off", Qt::Key_Up, Qt::KeypadModifier, "", 104, '8'},
        {"keypad 0, Num Lock off", Qt::Key_Insert, Qt::KeypadModifier, "", 96, '0'},
        {"keypad 5, Num Lock off", Qt::Key_Clear, Qt::KeypadModifier, "", 101, '5'},
        {"keypad 9, Num Lock off", Qt::Key_PageUp, Qt::KeypadModifier, "", 105, '9'},
        {"keypad 1, Num Lock off", Qt::Key_End, Qt::KeypadModifier, "", 97, '1'},
        {"top-row 8", Qt::Key_8, Qt::NoModifier, "8", '8', '8'},
        {"arrow up", Qt::Key_Up, Qt::NoModifier, "", 38, 0},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 13, 13},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", 27, 27},
        {"letter u", Qt::Key_U, Qt::NoModifier, "u", 'U', 'u'},
        {"letter U with Shift", Qt::Key_U, Qt::ShiftModifier, "U", 'U', 'U'},
        {"e acute", Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("é"), 0, 0xE9},
        {"F2", Qt::Key_F2, Qt::NoModifier, "", 113, 0},
        {"Ctrl alone", Qt::Key_Control, Qt::ControlModifier, "", 17, 0},
    };
    // SCOPED_TRACE labels any failing expectation with the case's description.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const tkqt::FormKey k = tkqt::translateKey(c.qtKey, c.mods, c.text);
        EXPECT_EQ(k.keyCode, c.keyCode);
        EXPECT_EQ(k.charCode, c.charCode);
    }
    // The shift field is checked apart from the table, which has no column for it.
    EXPECT_EQ(tkqt::translateKey(Qt::Key_Control, Qt::ControlModifier | Qt::ShiftModifier, "").shift, 3);
}

// Whole pixels while they fill about three quarters of the screen's height, otherwise the
// largest fraction that fits.
TEST(QtHostScale, WholeWhereItFillsTheScreenTheLargestFractionElsewhere) {
    // num/den is the expected fraction. For 1366x768 it is 48/25, so the 400-pixel height spans
    // 400 × 48 / 25 = 768, the whole screen.
    struct Case {
        int w, h, num, den;
    } cases[] = {
        {1920, 1080, 2, 1},     {1280, 800, 2, 1}, {2560, 1440, 3, 1}, {3840, 2160, 5, 1},
        {1680, 1050, 2, 1},     {640, 400, 1, 1},  {640, 480, 1, 1},   {320, 200, 1, 1},
        {1366, 768, 48, 25},    {1280, 720, 9, 5}, {1024, 768, 8, 5},  {800, 600, 5, 4},
        {1279, 800, 1279, 640},  // narrower than 2 x 640: the width sets it
    };
    for (const Case& c : cases) {
        const tkqt::Scale s = tkqt::QtHost::scaleFor(QSize(c.w, c.h));
        EXPECT_EQ(s, tkqt::Scale(c.num, c.den)) << c.w << "x" << c.h << ": " << s.num() << "/" << s.den();
        // Taking the larger of the screen and the playfield lets screens smaller than 640x400,
        // such as 320x200, pass at 1/1.
        EXPECT_LE(s.span(640), std::max(c.w, 640)) << c.w << "x" << c.h;
        EXPECT_LE(s.span(400), std::max(c.h, 400)) << c.w << "x" << c.h;
    }
}

}  // namespace
