// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The brick-breaker: its screens, each able to read and write the others' public variables.
#include "breaker/play/form1.h"
#include "breaker/shell/form2.h"
#include "breaker/shell/form3.h"
#include "breaker/shell/form4.h"
#include "breaker/shell/form5.h"
#include "breaker/shell/form6.h"
#include "breaker/shell/form7.h"
#include "breaker/shell/form8.h"

namespace tk {
class Runtime;
}

namespace breaker {

class SoundBank;

// Which program the game is, as its program says at start: the one with sound opens on the star
// field and requests its sounds from the bank; the silent one requests none and opens on the
// title screen.
enum class Edition { WithSound, Silent };

class Game {
public:
    // `bank` plays what the edition with sound requests; without one nothing is heard (as
    // without a sound device), and the screens stay those of the edition.
    Game(tk::Runtime& rt, Edition edition, SoundBank* bank = nullptr);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    tk::Runtime& rt;
    const Edition edition;
    // A trial of one level file from the editor: the play screen alone, on level 0, and the
    // program ends when the level is cleared or lost; no progress of the player's is kept.
    bool trial = false;
    // The player silenced the game (M during play): a choice kept from one run to the next, and
    // only the edition with sound has it.
    bool muted() const { return muted_; }
    void setMuted(bool muted);
    // What the screens request their sounds from: none in the silent edition or while muted.
    SoundBank* sounds() const;
    Form1 form1;  // play
    Form2 form2;  // speed
    Form3 form3;  // level choice and picture store
    Form4 form4;  // victory
    Form5 form5;  // game over
    Form6 form6;  // title and sign-in
    Form7 form7;  // goodbye
    Form8 form8;  // start-up

private:
    bool muted_;
};

}  // namespace breaker
