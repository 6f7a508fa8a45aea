// SPDX-License-Identifier: GPL-3.0-or-later
#include "pad.h"

#include "form.h"
#include "runtime.h"

namespace tk {

void PadInput::update(Runtime& runtime, const PadState& now) {
    // A dialog that closed since the last reading, or one still open, makes the next delivery
    // start afresh.
    if (runtime.dialogsClosed() != dialogsSeen_ || runtime.modalDepth() > 0) afresh_ = true;
    dialogsSeen_ = runtime.dialogsClosed();
    if (runtime.modalDepth() > 0) {
        // Buttons other than the four ways that are pressed during a dialog are recorded as
        // already told, so the form never hears their press; it hears only their later release.
        told_.buttons |= now.buttons & ~pad::Ways;  // pressed for the dialog
        return;
    }
    const bool afresh = afresh_;
    afresh_ = false;
    deliver(runtime, now, afresh);
}

void PadInput::deliver(Runtime& runtime, const PadState& now, bool afresh) {
    const PadState before = told_;
    told_ = now;
    Form* form = runtime.activeForm();
    if (!form) return;
    if (afresh || now.stickX != before.stickX || now.stickY != before.stickY) {
        form->deliverPadStick(now.stickX, now.stickY);
    }
    // After a dialog, ways still held are delivered as presses again, even though they were told
    // before.
    const unsigned again = afresh ? now.buttons & pad::Ways : 0;
    // All releases go before any press. The loop stops past the highest held bit, and the bit != 0
    // test ends it if the shift runs off the top.
    for (unsigned bit = 1; bit != 0 && bit <= (before.buttons | now.buttons); bit <<= 1) {
        if ((before.buttons & bit) && !(now.buttons & bit)) form->deliverPadButton(bit, false);
    }
    for (unsigned bit = 1; bit != 0 && bit <= now.buttons; bit <<= 1) {
        if ((now.buttons & bit) && (!(before.buttons & bit) || (again & bit))) {
            form->deliverPadButton(bit, true);
        }
    }
}

}  // namespace tk
