// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "endscreen.h"

namespace breaker {

// Game over.
class Form5 : public EndScreen {
public:
    Form5(tk::Runtime& rt, Game& game) : EndScreen(rt, game, "Form5") {}

protected:
    void onLoad() override;
};

}  // namespace breaker
