// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include "breaker/common/constants.h"
#include "breaker/common/look.h"
#include "breaker/common/stepclock.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace breaker {

class Game;

// Speed screen: the title card zooms in, then a ball bounces inside it at the speed the game
// will have; F1 slows it down, F2 speeds it up, a left click (or Return) starts the game.
class Form2 : public tk::Form {
public:
    Form2(tk::Runtime& rt, Game& game);
    tk::PictureBox Picture1;           // the title card
    tk::Image Image1;                  // the title card as it zooms in
    tk::PictureBox ball;               // the demonstration ball
    tk::Label Label1;                  // kept hidden
    tk::Shape aaa;                     // a marker moved off screen every fourth step
    tk::Timer pacer;                   // runs the ball's steps that have fallen due
    tk::Timer zoomer;                  // one frame of the zoom per display frame
    std::int32_t dd1 = kDefaultSpeed;  // the speed: steps of the play screen slow down as it grows
    double xx = 0, yy = 0;             // the ball's place
    int ax1 = 0, ay1 = 0;              // its move per step
    std::int32_t orp = 0;              // step counter of the marker
    void finito();
    void step();  // one step of the demonstration ball

protected:
    void onLoad() override;
    void onActivate() override;
    void onKeyDown(int keyCode, int shift) override;
    void onMouseDown(int button, int shift, double x, double y) override;
    void onClose() override;

private:
    void burst();
    void launchBall();
    void startGame();
    void leave(tk::Form& next);
    void pace();
    void rebound(tk::Colour above, tk::Colour right, tk::Colour below, tk::Colour left);
    Game& game_;
    StepClock clock_;
    Zoom zoom_;
};

}  // namespace breaker
