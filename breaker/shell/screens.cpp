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

// ---------------------------------------------------------------- Form2: speed

Form2::Form2(tk::Runtime& rt, Game& game) : tk::Form(rt, "Form2"), game_(game) {}

void Form2::onLoad() { fullScreenLook(*this, true); }

void Form2::onActivate() { dd1 = 25000; }

void Form2::finito() {
    Hide();
    game_.form7.Show();
}

void Form2::onKeyDown(int keyCode, int) {
    if (keyCode == tk::key::Escape) finito();
    else if (keyCode == tk::key::F1 && dd1 != 50000) dd1 += 1000;
    else if (keyCode == tk::key::F2 && dd1 > 0) dd1 -= 1000;
}

void Form2::onMouseDown(int button, int, double, double) {
    if (button != tk::mouse::Left) return;
    Hide();
    game_.form1.Show();
    game_.form1.dd = dd1;
}

// ---------------------------------------------------------------- Form4, Form5: end screens

EndScreen::EndScreen(tk::Runtime& rt, Game& game, const std::string& name) : tk::Form(rt, name), game_(game) {}

void EndScreen::onLoad() { fullScreenLook(*this, true); }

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

void Form4::onActivate() {
    // without a data directory the victory is not recorded; the game goes on
    touchFile(runtime(), "c:\\quazel\\won" + game_.form6.inp);
    game_.form6.v = -1;
}

// ---------------------------------------------------------------- Form7: goodbye

Form7::Form7(tk::Runtime& rt, Game&) : tk::Form(rt, "Form7") {
    setCaption("CIAO, SEE YOU");
    setBorderStyle(1);
    setSize(4680, 3195);
}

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
      form7(runtime, *this) {}

}  // namespace breaker
