// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include "leadonkeys.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace breaker {

class Game;
class SoundBank;

// Title screen: the player signs in with a user name; it also holds the sound bank every
// screen uses.
class Form6 : public tk::Form {
public:
    Form6(tk::Runtime& rt, Game& game, SoundBank* bank);
    tk::Timer Tim;          // scrolls the banner
    tk::PictureBox ban;     // the credits banner along the bottom edge
    std::string inp;        // the signed-in player's name
    std::int16_t v = 0;     // -1 when this player has finished the game
    SoundBank* const bank;  // none in the silent build
    void finito();

protected:
    void onLoad() override;
    void onActivate() override;
    void onKeyDown(int keyCode, int shift) override;
    void onKeyUp(int keyCode, int shift) override;
    void onMouseDown(int button, int shift, double x, double y) override;
    void onClose() override;

private:
    void scrollBanner();
    void leave(tk::Form& next);
    void signIn();
    bool nameRefused();  // shows why when the rule broken has a message
    void checkFinished();
    Game& game_;
    LeadOnKeys keys_;
};

}  // namespace breaker
