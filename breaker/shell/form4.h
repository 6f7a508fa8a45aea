// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "endscreen.h"

namespace breaker {

// Victory: marks the player as having finished the game.
class Form4 : public EndScreen {
public:
    Form4(tk::Runtime& rt, Game& game) : EndScreen(rt, game, "Form4") {}

protected:
    void onLoad() override;
    void onActivate() override;
};

}  // namespace breaker
