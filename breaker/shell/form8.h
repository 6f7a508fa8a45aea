// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include "leadonkeys.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace breaker {

class Game;

// Start-up: stars fly towards the viewer, a frame at each pointer motion, until a left click
// (or Return, or Space) leads to the title screen. The silent build goes straight on to the title screen.
class Form8 : public tk::Form {
public:
    Form8(tk::Runtime& rt, Game& game);
    tk::PictureBox Picture1;                    // where the animation shows
    tk::ControlArray<tk::PictureBox> Picture2;  // the ten frames
    tk::PictureBox Picture3;                    // a small box moved at each frame
    std::int16_t number = 0;                    // the frame on show
    void hyy();
    void finito();

protected:
    void onLoad() override;
    void onActivate() override;
    void onKeyDown(int keyCode, int shift) override;
    void onKeyUp(int keyCode, int shift) override;
    void onMouseDown(int button, int shift, double x, double y) override;
    void onMouseMove(int buttons, int shift, double x, double y) override;
    void onClose() override;

private:
    Game& game_;
    LeadOnKeys keys_;
};

}  // namespace breaker
