#pragma once
#include <string>
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace breaker {

class Game;

// What the victory and game-over screens share: their picture zooms in, a left click goes back
// to the level choice, Escape to the goodbye screen.
class EndScreen : public tk::Form {
public:
    EndScreen(tk::Runtime& rt, Game& game, const std::string& name);
    tk::PictureBox Picture1;  // the screen's picture
    tk::Image Image1;         // the picture as it zooms in
    void finito();

protected:
    void onLoad() override;
    void onActivate() override;
    void onKeyDown(int keyCode, int shift) override;
    void onMouseDown(int button, int shift, double x, double y) override;
    Game& game_;
};

}  // namespace breaker
