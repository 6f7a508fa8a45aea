#include <gtest/gtest.h>

#include "toolkit/qt/keys.h"
#include "toolkit/qt/qthost.h"

namespace {

TEST(QtKeys, KeypadKeysReadAsDigitsWhateverNumLockSays) {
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const tkqt::FormKey k = tkqt::translateKey(c.qtKey, c.mods, c.text);
        EXPECT_EQ(k.keyCode, c.keyCode);
        EXPECT_EQ(k.charCode, c.charCode);
    }
    EXPECT_EQ(tkqt::translateKey(Qt::Key_Control, Qt::ControlModifier | Qt::ShiftModifier, "").shift, 3);
}

TEST(QtHostScale, LargestWholeScaleAt640By400) {
    struct Case {
        int w, h, scale;
    } cases[] = {
        {1920, 1080, 2}, {1280, 800, 2}, {1279, 800, 1}, {2560, 1440, 3},
        {3840, 2160, 5}, {800, 600, 1},  {640, 400, 1},  {320, 200, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tkqt::QtHost::scaleFor(QSize(c.w, c.h)), c.scale) << c.w << "x" << c.h;
    }
}

}  // namespace
