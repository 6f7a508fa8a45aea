// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turning Qt's key events into the forms' key codes and characters.
#include <Qt>

class QKeyEvent;

namespace tkqt {

struct FormKey {
    int keyCode = 0;   // for KeyDown: letters A-Z 65-90, digits 48-57, keypad 96-105...
    int charCode = 0;  // for KeyPress: the character typed, 0 when none
    int shift = 0;     // 1 Shift, 2 Ctrl, 4 Alt
};

// The keypad's keys read as their digits whether Num Lock is on or off: keyCode 96 + d and
// the character '0' + d.
FormKey translateKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
FormKey translateKey(const QKeyEvent& event);

}  // namespace tkqt
