// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include "breaker/common/constants.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace breaker {

class Game;

// Level-choice screen: lives from droits, the best level from the player's chunk file, and
// the offer to continue there (left band OUI, right band NON, centre band: leave the game; the
// keys O and N answer too). A best level whose file cannot be played is not offered: the
// highest level below it whose file can be is, and the question says why.
// It also keeps, in hidden picture boxes, the pictures that the play screen puts on its ball
// and racket.
class Form3 : public tk::Form {
public:
    Form3(tk::Runtime& rt, Game& game);
    std::int16_t frontt = kStartingLives;  // lives a game from level 1 starts with
    bool openn = false;                    // the player chose to continue at the best level
    std::string niv = "0";                 // best level reached, as text; "0" when none
    // The picture store: Picture(1) to Picture(33).
    tk::PictureBox& Picture(int n) { return pictures_.at(static_cast<std::size_t>(n - 1)); }
    tk::Label Label1;                        // the question, over the centre band
    tk::ControlArray<tk::PictureBox> iconn;  // pointers over the left, centre and right bands
    std::int16_t moumo = 0;                  // -1 once the question is up: the bands choose
    void finito();
    // Whether the level choice, shown now, would ask the player to continue (otherwise the speed
    // screen follows at once). Tells the player nothing.
    bool offersToContinue();

protected:
    void onLoad() override;
    void onActivate() override;
    void onMouseMove(int buttons, int shift, double x, double y) override;
    void onKeyDown(int keyCode, int shift) override;
    void onClose() override;

private:
    void readDroits();
    bool readBestLevel();  // false when there is no best level to offer
    void tellUnreadable(const std::string& file);
    bool offerPlayableLevel();
    int playableFrom(int best, std::string& why);
    int levelError(int level);
    void askToContinue();
    std::string question() const;
    void usePointer(int k);
    void oui();
    void non();
    void fillStore();
    Game& game_;
    std::deque<tk::PictureBox> pictures_;
    std::string unplayable_;  // why the best level cannot be played, when a lower one is offered
};

}  // namespace breaker
