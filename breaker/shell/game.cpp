// SPDX-License-Identifier: GPL-3.0-or-later
#include "game.h"

#include "toolkit/runtime.h"

namespace breaker {

namespace {
// The host keeps the mute choice under this key from one run to the next.
const std::string kMutedChoice = "muet";  // the kept choice's key
}

// In the silent edition form6 gets no bank, and muted_ stays false whatever the kept choice, so
// sounds() is null there.
Game::Game(tk::Runtime& runtime, Edition chosen, SoundBank* bank)
    : rt(runtime),
      edition(chosen),
      form1(runtime, *this),
      form2(runtime, *this),
      form3(runtime, *this),
      form4(runtime, *this),
      form5(runtime, *this),
      form6(runtime, *this, chosen == Edition::Silent ? nullptr : bank),
      form7(runtime, *this),
      form8(runtime, *this),
      muted_(chosen == Edition::WithSound && runtime.host().keptChoice(kMutedChoice, false)) {}

// A call that changes nothing, or comes in the silent edition, writes nothing to the host.
void Game::setMuted(bool muted) {
    if (edition == Edition::Silent || muted == muted_) return;
    muted_ = muted;
    rt.host().keepChoice(kMutedChoice, muted_);
}

// Null while muted, or when form6 holds no bank.
SoundBank* Game::sounds() const { return muted_ ? nullptr : form6.bank; }

}  // namespace breaker
