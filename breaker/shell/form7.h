// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "toolkit/form.h"

namespace breaker {

class Game;

// Goodbye: ends the program.
class Form7 : public tk::Form {
public:
    Form7(tk::Runtime& rt, Game& game);

protected:
    void onActivate() override;
};

}  // namespace breaker
