// SPDX-License-Identifier: GPL-3.0-or-later
#include "endscreen.h"

#include "breaker/common/look.h"
#include "game.h"

namespace breaker {

// zoom_ is built last, from Image1 and zoomer, which are already constructed because members
// initialise in declaration order.
EndScreen::EndScreen(tk::Runtime& rt, Game& game, const std::string& name)
    : tk::Form(rt, name),
      Picture1(*this, "Picture1"),
      Image1(*this, "Image1"),
      zoomer(*this, "zoomer"),
      game_(game),
      zoom_(Image1, zoomer) {}

void EndScreen::onLoad() {
    setCaption(name());
    fullScreenLook(*this, true);
    Picture1.setVisible(false);
    Picture1.setAutoSize(true);
    Image1.setVisible(false);
    Image1.setEnabled(false);  // clicks on the picture are the form's
}

// Each activation restarts the zoom from Picture1's picture, with nothing to run when it ends.
void EndScreen::onActivate() { zoom_.start(Picture1.picture(), nullptr); }

void EndScreen::leave(tk::Form& next) {
    // The zoom is stopped before this form hides and the next one shows.
    zoom_.stop();
    Hide();
    next.Show();
}

void EndScreen::finito() { leave(game_.form7); }

// Closing the window takes the same way as Escape, to form7.
void EndScreen::onClose() { finito(); }

void EndScreen::onKeyDown(int keyCode, int shift) {
    // When hold returns true, the key goes no further now. hold is given a lambda that re-runs
    // this handler with the same arguments.
    if (zoom_.hold([this, keyCode, shift] { onKeyDown(keyCode, shift); })) return;
    if (keyCode == tk::key::Escape) finito();
}

void EndScreen::onMouseDown(int button, int shift, double x, double y) {
    if (zoom_.hold([this, button, shift, x, y] { onMouseDown(button, shift, x, y); })) return;
    // Any other button is ignored; only a left click leads to form3.
    if (button == tk::mouse::Left) leave(game_.form3);
}

}  // namespace breaker
