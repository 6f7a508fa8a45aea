// SPDX-License-Identifier: GPL-3.0-or-later
#include "game.h"

namespace breaker {

Game::Game(tk::Runtime& runtime, Edition chosen, SoundBank* sounds)
    : rt(runtime),
      edition(chosen),
      form1(runtime, *this),
      form2(runtime, *this),
      form3(runtime, *this),
      form4(runtime, *this),
      form5(runtime, *this),
      form6(runtime, *this, chosen == Edition::Silent ? nullptr : sounds),
      form7(runtime, *this),
      form8(runtime, *this) {}

}  // namespace breaker
