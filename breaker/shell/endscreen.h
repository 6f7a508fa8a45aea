// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include "breaker/common/look.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace breaker {

class Game;

// What the victory and game-over screens share: their picture zooms in, then a left click goes
// back to the level choice, Escape (or closing the window) to the goodbye screen.
class EndScreen : public tk::Form {
public:
    EndScreen(tk::Runtime& rt, Game& game, const std::string& name);
    tk::PictureBox Picture1;  // the screen's picture
    tk::Image Image1;         // the picture as it zooms in
    tk::Timer zoomer;         // one frame of the zoom per display frame
    void finito();

protected:
    void onLoad() override;
    void onActivate() override;
    void onKeyDown(int keyCode, int shift) override;
    void onMouseDown(int button, int shift, double x, double y) override;
    void onClose() override;
    Game& game_;

private:
    void leave(tk::Form& next);
    Zoom zoom_;
};

}  // namespace breaker
