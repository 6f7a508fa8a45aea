/*
 * Holds the shared pieces of the screens around play: the full-screen look, the zoom that grows a
 * picture from the screen's middle, the end screens, the goodbye screen and the game's
 * constructor. Each end screen builds its card as text into the hidden Picture1 on load, and zooms
 * that card into Image1 each time it is activated. On an end screen a left click returns to the
 * level choice and Escape goes to the goodbye screen. Victory records the player's win in a file
 * before the zoom starts.
 */
#include "screens.h"

#include "datafiles.h"

#include "art.h"
#include "game.h"
#include "soundbank.h"
#include "toolkit/errors.h"
#include "toolkit/numbers.h"
#include "toolkit/runtime.h"

namespace breaker {

void fullScreenLook(tk::Form& form, bool hidePointer) {
    form.setBackColor(tk::colours::Black);
    form.setBorderStyle(0);
    form.setWindowState(2);
    form.setShowInTaskbar(false);
    if (hidePointer) {
        form.setMouseIcon(art("pointer_blank.xpm"));
        form.setMousePointer(99);
    }
}

void zoom(tk::Form& form, tk::Image& image, const tk::Picture& picture) {
    // The middle of the screen, the fixed centre of every square the zoom draws.
    const double cx = tk::Runtime::kScreenWidth / 2, cy = tk::Runtime::kScreenHeight / 2;
    image.setStretch(true);
    image.setPicture(picture);
    // The image starts with zero size at the centre, so nothing of an earlier zoom shows.
    image.Move(cx, cy, 0, 0);
    image.setVisible(true);
    // This takes 121 steps of 25. At i = 3000 the square spans cx - 3000 to cx + 3000, which gives
    // 6000 x 6000. Refresh draws each step, and the loop holds the caller until the zoom is done.
    for (int i = 0; i <= 3000; i += 25) {
        image.Move(cx - i, cy - i, 2 * i, 2 * i);
        form.Refresh();
    }
}

// ---------------------------------------------------------------- Form4, Form5: end screens

EndScreen::EndScreen(tk::Runtime& rt, Game& game, const std::string& name)
    : tk::Form(rt, name), Picture1(*this, "Picture1"), Image1(*this, "Image1"), game_(game) {}

void EndScreen::onLoad() {
    fullScreenLook(*this, true);
    Picture1.setVisible(false);
    Picture1.setAutoSize(true);
    Image1.setVisible(false);
    // Image1 is disabled so that a click on the zoomed picture reaches onMouseDown.
    Image1.setEnabled(false);  // clicks on the picture are the form's
}

// Every activation restarts the zoom from zero size with the card loaded in onLoad.
void EndScreen::onActivate() { zoom(*this, Image1, Picture1.picture()); }

void EndScreen::finito() {
    Hide();
    game_.form7.Show();
}

void EndScreen::onKeyDown(int keyCode, int) {
    if (keyCode == tk::key::Escape) finito();
}

void EndScreen::onMouseDown(int button, int, double, double) {
    // Buttons other than the left are ignored.
    if (button != tk::mouse::Left) return;
    Hide();
    game_.form3.Show();
}

void Form4::onLoad() {
    EndScreen::onLoad();
    Picture1.setPicture(card({{"Mission accomplie !", 20, true},
                              {""},
                              {"Le grand ennemi du jeu est terrassé."},
                              {"Pour votre bravoure, vous êtes promu"},
                              {"au grade de général."},
                              {""},
                              {"D'autres aventures vous attendent..."}}));
}

// The file's name ends with the signed-in player's name.
void Form4::onActivate() {
    // without a data directory the victory is not recorded; the game goes on
    touchFile(runtime(), "c:\\quazel\\won" + game_.form6.inp);
    // The player counts as finished for this run even if the file was not written.
    game_.form6.v = -1;
    EndScreen::onActivate();
}

void Form5::onLoad() {
    EndScreen::onLoad();
    Picture1.setPicture(card({{"MISSION", 30, true}, {"ÉCHOUÉE", 30, true}, {""}, {"Essayez encore !", 14}}));
}

// ---------------------------------------------------------------- Form7: goodbye

Form7::Form7(tk::Runtime& rt, Game&) : tk::Form(rt, "Form7") {
    setCaption("CIAO, SEE YOU");
    setBorderStyle(1);
    setSize(4680, 3195);
}

// Showing the goodbye screen ends the program.
void Form7::onActivate() { runtime().End(); }

// ---------------------------------------------------------------- the game

Game::Game(tk::Runtime& runtime, SoundBank* sounds)
    : rt(runtime),
      form1(runtime, *this),
      form2(runtime, *this),
      form3(runtime, *this),
      form4(runtime, *this),
      form5(runtime, *this),
      form6(runtime, *this, sounds),
      form7(runtime, *this),
      form8(runtime, *this) {}

}  // namespace breaker
