#include "endscreen.h"

#include "breaker/common/look.h"
#include "game.h"

namespace breaker {


EndScreen::EndScreen(tk::Runtime& rt, Game& game, const std::string& name)
    : tk::Form(rt, name), Picture1(*this, "Picture1"), Image1(*this, "Image1"), game_(game) {}

void EndScreen::onLoad() {
    fullScreenLook(*this, true);
    Picture1.setVisible(false);
    Picture1.setAutoSize(true);
    Image1.setVisible(false);
    Image1.setEnabled(false);  // clicks on the picture are the form's
}

void EndScreen::onActivate() { zoom(*this, Image1, Picture1.picture()); }

void EndScreen::finito() {
    Hide();
    game_.form7.Show();
}

void EndScreen::onKeyDown(int keyCode, int) {
    if (keyCode == tk::key::Escape) finito();
}

void EndScreen::onMouseDown(int button, int, double, double) {
    if (button != tk::mouse::Left) return;
    Hide();
    game_.form3.Show();
}

}  // namespace breaker
