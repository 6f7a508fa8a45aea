// SPDX-License-Identifier: GPL-3.0-or-later
#include "form7.h"

#include "toolkit/runtime.h"

namespace breaker {

Form7::Form7(tk::Runtime& rt, Game&) : tk::Form(rt, "Form7") {
    setCaption("CIAO, SEE YOU");
    setBorderStyle(tk::border::FixedSingle);
    setSize(4680, 3195);
}

// Showing this screen ends the program, so any screen that leads here leaves the game.
void Form7::onActivate() { runtime().End(); }

}  // namespace breaker
