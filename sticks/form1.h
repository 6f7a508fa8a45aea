// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stick-taking game: one window, a row of sticks, the player's take and the computer's.
// The whole state lives in the controls: the visible sticks, the checked menu items, and the
// number of sticks taken this turn in VALID's Tag.
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace sticks {

class Form1 : public tk::Form {
public:
    explicit Form1(tk::Runtime& rt);

    tk::ControlArray<tk::CommandButton> BATON;  // the sticks
    tk::CommandButton VALID;                    // "OK": ends the player's take, shown during a game
    tk::Label ENCORE;                           // in OK's place between games: the key for a new one
    tk::Timer MONTRE;                           // how long the computer's take shows before it goes

    tk::Menu JEU, COMMENCE, ABANDONNE, Tiret1, QUITTER;
    tk::Menu OPTIONS, QUI, JOUEUR, ORDI, tiret2, NIVEAU;
    tk::ControlArray<tk::Menu> NIV;  // strength
    tk::Menu tiret3, NBatons;
    tk::ControlArray<tk::Menu> NB;  // sticks at the start
    tk::Menu NPrises;
    tk::ControlArray<tk::Menu> NP;  // largest take
    tk::Menu INFO, BUT, tiret4, PLUS;

    // The computer's turn: its take is marked and input held until MONTRE's event, when the
    // sticks go (RETIRE) and the game goes on.
    void COUPORDI();
    void RETIRE();
    bool marked(const tk::CommandButton& stick) const;
    void ORDIGAGNE();
    void JOUEURGAGNE();

    // Values read from the controls.
    int sticksLeft() const;
    int startingSticks() const;  // 13, 17, ... 33
    int maxTake() const;         // 3, 4 or 5
    int strength() const;        // share of strategic moves, out of 100
    int takenThisTurn() const;   // VALID's Tag, empty counting as 0

protected:
    void onLoad() override;
    void onKeyDown(int keyCode, int shift) override;

private:
    void buildControls();
    void buildMenus();
    void REMISE();               // the board back to its rest: the full disabled row, options free
    void playing(bool running);  // OK during a game, the line about the key between games
    void holdInput(bool hold);   // no stick and no menu answers while the computer's take shows
    static void checkOnly(tk::ControlArray<tk::Menu>& group, int k);
    static int checkedIndex(const tk::ControlArray<tk::Menu>& group);

    void COMMENCE_Click();
    void BATON_Click(int k);
    void VALID_Click();
};

}  // namespace sticks
