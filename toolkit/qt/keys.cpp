// SPDX-License-Identifier: GPL-3.0-or-later
#include "keys.h"

#include <QKeyEvent>

namespace tkqt {
namespace {

// Keypad keys with Num Lock off arrive as moves; they stand for the digit printed on them.
int keypadDigit(int qtKey) {
    // With Num Lock on, keypad digits already arrive as Qt's digit keys.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey - Qt::Key_0;
    switch (qtKey) {
        case Qt::Key_Insert: return 0;
        case Qt::Key_End: return 1;
        case Qt::Key_Down: return 2;
        case Qt::Key_PageDown: return 3;
        case Qt::Key_Left: return 4;
        case Qt::Key_Clear: return 5;
        case Qt::Key_Right: return 6;
        case Qt::Key_Home: return 7;
        case Qt::Key_Up: return 8;
        case Qt::Key_PageUp: return 9;
        default: return -1;
    }
}

int plainKeyCode(int qtKey) {
    // Letters give their upper-case code whether or not Shift is held: Qt::Key_A gives 65.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    // F1 gives 112 and F12 gives 123.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Shift: return 16;
        case Qt::Key_Control: return 17;
        case Qt::Key_Alt: return 18;
        case Qt::Key_Pause: return 19;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Space: return 32;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        // Any other key gives 0, which means no key code.
        default: return 0;
    }
}

int shiftState(Qt::KeyboardModifiers m) {
    // The flags add up: Ctrl+Alt gives 6.
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

}  // namespace

FormKey translateKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    FormKey k;
    k.shift = shiftState(modifiers);
    // Only keys carrying the keypad modifier are read as digits. Keypad End with Num Lock off
    // gives digit 1, so keyCode 97 and charCode '1'.
    const int digit = (modifiers & Qt::KeypadModifier) ? keypadDigit(qtKey) : -1;
    if (digit >= 0) {
        k.keyCode = 96 + digit;
        k.charCode = '0' + digit;
        return k;
    }
    k.keyCode = plainKeyCode(qtKey);
    // These three get their character even when Qt's text for them is empty.
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) {
        k.charCode = 13;
    } else if (qtKey == Qt::Key_Escape) {
        k.charCode = 27;
    } else if (qtKey == Qt::Key_Backspace) {
        k.charCode = 8;
    } else if (text.size() == 1 && text.at(0).unicode() < 256 && !(modifiers & Qt::AltModifier)) {
        k.charCode = text.at(0).unicode();
    }
    return k;
}

FormKey translateKey(const QKeyEvent& event) {
    // The event's key, modifiers and text go to the translation above unchanged.
    return translateKey(event.key(), event.modifiers(), event.text());
}

}  // namespace tkqt
