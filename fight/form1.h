// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fight game: one small window, the player's fighter on the left against the computer's
// on the right. The whole state lives in the controls: a fighter's pose is the picture its
// image shows, its place is the image's Left, its life points are the text of VP1 or VP2.
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace fight {

class Form1 : public tk::Form {
public:
    explicit Form1(tk::Runtime& rt);

    tk::ControlArray<tk::Image> LI1;  // the player's twelve poses, out of sight
    tk::ControlArray<tk::Image> LI2;  // the computer's twelve poses, out of sight
    tk::Image P1;                     // the player's fighter
    tk::Image P2;                     // the computer's fighter
    tk::Label VP1, Label1;            // the player's life points, and "%"
    tk::Label VP2, Label2;            // the computer's life points, and "%"
    tk::Label FIGHT;                  // the banner
    tk::Label ENCORE;                 // once a fight is over: the key for the next one
    tk::CommandButton Command1;       // "?": help
    tk::Timer TEMPS;                  // one-shot: ends the running moves, detects the knock-out
    tk::Timer ORDI;                   // the computer's tick
    tk::Timer MORT;                   // the death animation

    // Poses, by index into the fighter's own store (P1 uses LI1, P2 uses LI2).
    int pose(const tk::Image& fighter) const;  // -1 when it shows none of them
    bool atRest(const tk::Image& fighter) const { return pose(fighter) == 0; }
    void setPose(tk::Image& fighter, int k);
    // Life points, read back from the label's text.
    static double points(const tk::Label& vp);
    // P2's left minus P1's left, in twips.
    float distance() const;
    // Three blood marks by the player's fighter (side 1) or the computer's (side 2).
    void SANG(int side);
    // The fight is over once the loser lies on the ground, at the end of the death animation.
    bool over() const;
    // A new fight: both fighters back at their places, at rest, with 100 points each, on a
    // clean arena, the banner as at the start and the timers as at the start.
    void REVANCHE();

protected:
    void onLoad() override;
    void onKeyPress(int charCode) override;

private:
    // One fighter seen as the maker of a move: its image, its pose store, its points and the
    // way towards the other fighter (+1 to the right for the player, -1 for the computer).
    struct Fighter {
        tk::Image& image;
        tk::ControlArray<tk::Image>& poses;
        tk::Label& life;  // VP1 or VP2
        int side;
        float towards;
    };
    Fighter player() { return {P1, LI1, VP1, 1, 1.0f}; }
    Fighter computer() { return {P2, LI2, VP2, 2, -1.0f}; }
    const tk::ControlArray<tk::Image>& storeOf(const tk::Image& fighter) const;

    void buildControls();
    void keyPressed(int charCode);  // the keys' handling, shared by the form and Command1
    // Starts move `digit` (the player's key naming it) and the end-of-move countdown for its
    // pause, if the mover is at rest and the move's condition holds.
    void startMove(Fighter mover, Fighter other, int digit);
    void attack(Fighter attacker, Fighter defender, int row);
    void endMoves();  // TEMPS
    void knockOut(Fighter loser, Fighter winner, const char* banner);
    void deathStep();  // MORT
    void slideDying(Fighter loser, int r);
    void computerTick();  // ORDI
    void help();          // Command1
};

}  // namespace fight
