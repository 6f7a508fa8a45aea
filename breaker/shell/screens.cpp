#include "screens.h"

#include "art.h"
#include "game.h"
#include "soundbank.h"
#include "toolkit/errors.h"
#include "toolkit/numbers.h"
#include "toolkit/runtime.h"

namespace breaker {

namespace {
constexpr int kFile = 1;

// Reads the first line of a data file as a 16-bit whole number; false when the file is
// missing or the line is not such a number. The file is closed in every case.
bool readNumberFile(tk::Runtime& rt, const std::string& path, std::string& line, std::int16_t& value) {
    tk::TextFiles& files = rt.files();
    try {
        files.open(path, tk::TextFiles::Mode::Input, kFile);
        line = files.lineInput(kFile);
        files.close(kFile);
        value = tk::CInt(line);
        return true;
    } catch (const tk::Error&) {
        files.close(kFile);
        return false;
    }
}
}  // namespace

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

// ---------------------------------------------------------------- Form3: level choice

Form3::Form3(tk::Runtime& rt, Game& game) : tk::Form(rt, "Form3"), game_(game) { fillStore(); }

void Form3::fillStore() {
    for (int n = 1; n <= store::kPictures; ++n) {
        tk::PictureBox& box = pictures_.emplace_back(*this, "Picture" + std::to_string(n));
        box.setVisible(false);
        box.setBorderStyle(0);
        box.setAutoSize(true);
    }
    static const char* const sizes[3] = {"normal", "large", "small"};
    Picture(store::kNormalBall).setPicture(art("ball_normal.xpm"));
    Picture(store::kTinyBall).setPicture(art("ball_tiny.xpm"));
    Picture(store::kBigBall).setPicture(art("ball_big.xpm"));
    for (int g = 0; g < 3; ++g) {
        Picture(store::kRacket[g]).setPicture(art(std::string("racket_") + sizes[g] + ".xpm"));
        for (int k = 1; k <= 9; ++k) {
            const std::string name = "offer" + std::to_string(k) + "_" + sizes[g] + ".xpm";
            Picture(store::kOffer[k][g]).setPicture(art(name));
        }
    }
}

void Form3::onLoad() { fullScreenLook(*this, false); }

void Form3::readDroits() {
    std::string line;
    std::int16_t lives = 51;
    if (!readNumberFile(runtime(), "c:\\quazel\\droits", line, lives)) lives = 51;
    game_.form1.vie = lives;
    frontt = lives;
}

bool Form3::readBestLevel() {
    std::int16_t best = 0;
    // a line that is not a number stays in niv as read
    if (!readNumberFile(runtime(), "c:\\quazel\\chunk" + game_.form6.inp, niv, best)) return false;
    niv = std::to_string(best);
    return game_.form6.v != -1 && best >= 1;
}

void Form3::onActivate() {
    niv = "0";
    game_.form1.ttc = false;
    openn = false;
    readDroits();
    readBestLevel();
    // The question to continue at the best level comes with the complete level-choice
    // screen; until then every game starts at level 1.
    Hide();
    game_.form2.Show();
}

void Form3::finito() {
    Hide();
    game_.form7.Show();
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
    tk::TextFiles& files = runtime().files();
    try {
        files.open("c:\\quazel\\won" + game_.form6.inp, tk::TextFiles::Mode::Output, kFile);
        files.close(kFile);
    } catch (const tk::Error&) {
        files.close(kFile);  // no data directory: the victory is not recorded, play goes on
    }
    game_.form6.v = -1;
}

// ---------------------------------------------------------------- Form6: title

Form6::Form6(tk::Runtime& rt, Game& game, SoundBank* sounds) : tk::Form(rt, "Form6"), bank(sounds), game_(game) {
    setCaption("Quarzelle");
}

void Form6::onLoad() { fullScreenLook(*this, false); }

void Form6::finito() {
    Hide();
    game_.form7.Show();
}

void Form6::onKeyDown(int keyCode, int) {
    if (keyCode == tk::key::Escape) finito();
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
