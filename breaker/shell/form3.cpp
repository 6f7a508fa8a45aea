// SPDX-License-Identifier: GPL-3.0-or-later
// The level-choice screen and its picture store.
#include "form3.h"

#include "breaker/common/art.h"
#include "breaker/common/contact.h"
#include "breaker/common/datafiles.h"
#include "breaker/common/look.h"
#include "breaker/levelfile/levelfile.h"
#include "game.h"
#include "toolkit/errors.h"
#include "toolkit/numbers.h"
#include "toolkit/runtime.h"

namespace breaker {

Form3::Form3(tk::Runtime& rt, Game& game)
    : tk::Form(rt, "Form3"), Label1(*this, "Label1"), iconn(*this, "iconn", 0, 2), game_(game) {
    fillStore();
}

void Form3::fillStore() {
    for (int n = 1; n <= store::kPictures; ++n) {
        tk::PictureBox& box = pictures_.emplace_back(*this, "Picture" + std::to_string(n));
        box.setVisible(false);
        box.setBorderStyle(tk::border::None);
        box.setAutoSize(true);
    }
    Picture(store::kNormalBall).setPicture(art("ball_normal.xpm"));
    Picture(store::kTinyBall).setPicture(art("ball_tiny.xpm"));
    Picture(store::kBigBall).setPicture(art("ball_big.xpm"));
    for (int g = 0; g < 3; ++g) {
        Picture(store::kRacket[g]).setPicture(art(std::string("racket_") + store::kSizes[g] + ".xpm"));
        for (const OfferKind& kind : kOffers) {
            Picture(kind.pictures[g]).setPicture(art(offerPictureName(kind.offer, store::kSizes[g])));
        }
    }
}

void Form3::onLoad() {
    setCaption(name());
    fullScreenLook(*this, false);
    static const char* const pointers[3] = {"pointer_oui.xpm", "pointer_quit.xpm", "pointer_non.xpm"};
    for (int k = 0; k < 3; ++k) {
        iconn[k].setVisible(false);
        iconn[k].setPicture(art(pointers[k]));
    }
    Label1.setBackColor(tk::colours::White);
    Label1.setAlignment(tk::align::Centre);
    Label1.setFont(tk::Font{"MS Sans Serif", 8.25, true});
    Label1.setVisible(false);
    Label1.onMouseMove = [this](int buttons, int shift, double x, double y) {
        // with a button held the moves stay the label's: past its edges they are the form's
        const double fx = x + Label1.Left();
        if (Label1.containsTwips(fx, y + Label1.Top())) usePointer(1);
        else onMouseMove(buttons, shift, fx, y + Label1.Top());
    };
    Label1.onClick = [this] { finito(); };
}

void Form3::onActivate() {
    Refresh();
    niv = "0";
    openn = false;
    readDroits();
    if (readBestLevel() && offerPlayableLevel()) {
        askToContinue();
        return;
    }
    Hide();
    game_.form2.Show();
}

void Form3::readDroits() {
    std::string line;
    std::int16_t lives = kStartingLives;
    if (!readNumberFile(runtime(), kDroits, line, lives)) lives = kStartingLives;
    game_.form1.vie = lives;
    frontt = lives;
}

bool Form3::readBestLevel() {
    std::int16_t best = 0;
    const std::string file = chunkFile(game_.form6.inp);
    // a line that is not a number stays in niv as read
    if (!readNumberFile(runtime(), file, niv, best)) {
        if (fileState(runtime(), file) == FileState::Unreadable) tellUnreadable(file);
        return false;
    }
    niv = std::to_string(best);
    return game_.form6.v != -1 && best >= 1;
}

// A best level that is there but cannot be read is not taken for none: the player is told, and
// the play screen leaves that file alone.
void Form3::tellUnreadable(const std::string& file) {
    const std::string shown = runtime().files().dataDir().map(file).toStdString();
    runtime().MsgBox(
        "Le fichier « " + shown +
            " », qui garde votre meilleur niveau, ne peut pas être lu (droits insuffisants, ou ce "
            "n'est pas un fichier ordinaire). La partie commence au niveau 1 et ce fichier ne sera "
            "pas modifié.",
        tk::msg::Exclamation, kContactTitle);
}

// The best level is offered when its file can be played. Otherwise the highest level below it
// whose file can be is offered in its place (niv then holds that level), with the reason: offering
// the same level again after the play screen said it cannot begin would leave no way on. Without
// any such level the game begins at level 1.
bool Form3::offerPlayableLevel() {
    unplayable_.clear();
    const int level = playableFrom(tk::CInt(niv), unplayable_);
    if (level < 1) return false;
    niv = std::to_string(level);
    return true;
}

bool Form3::offersToContinue() {
    std::string line, why;
    std::int16_t best = 0;
    return readNumberFile(runtime(), chunkFile(game_.form6.inp), line, best) && game_.form6.v != -1 &&
           best >= 1 && playableFrom(best, why) >= 1;
}

// The highest level from `best` down whose file can be played, 0 when none; `why` says why the
// best level's file cannot, when it cannot.
int Form3::playableFrom(int best, std::string& why) {
    for (int level = best; level >= 1; --level) {
        const int error = levelError(level);
        if (error == 0) return level;
        if (level != best) continue;
        const std::string file =
            runtime().files().dataDir().map(levelfile::path(std::to_string(level - 1))).toStdString();
        why = "Le fichier de votre meilleur niveau (" + std::to_string(best) + "), « " + file + " », " +
              (error == tk::errFileNotFound     ? "est introuvable."
               : error == tk::errPathFileAccess ? "ne peut pas être lu."
                                                : "est endommagé.");
    }
    return 0;
}

// What reading the file of `level` (level 1 is file 0) raises, or 0 when it reads through.
int Form3::levelError(int level) {
    try {
        levelfile::read(runtime(), std::to_string(level - 1), [](int, const levelfile::Cell&) {});
        return 0;
    } catch (const tk::Error& e) {
        return e.code();
    }
}

void Form3::askToContinue() {
    moumo = -1;
    const double W = Width(), H = Height();
    Label1.Move(W / 3, Top(), W / 3, H);
    Label1.setCaption(question());
    Label1.setVisible(true);
    Box(Left(), Top(), W / 3, H, 0xFF0000);          // OUI, blue
    Box(Left() + W / 3 * 2, Top(), W, H, 0x0000FF);  // NON, red
}

std::string Form3::question() const {
    const std::string crlf = "\r\n";
    // the lives the game will really begin with: never fewer than one
    const int lives = livesContinuingAt(game_.form1.vie, tk::CInt(niv));
    std::string text;
    for (int k = 0; k < 10; ++k) text += crlf;
    if (!unplayable_.empty()) text += unplayable_ + crlf + crlf;
    text += "Votre meilleure performance vous le permet :" + crlf + crlf;
    text += "Voulez vous continuer au niveau " + niv + " avec " + std::to_string(lives) +
            (lives == 1 ? " vie" : " vies") + " ?" + crlf + crlf;
    text += "<== OUI" + std::string(24, ' ') + "NON ==>" + crlf + crlf;
    text += "Cliquez sur la bande centrale pour quitter le jeu.";
    return text;
}

void Form3::usePointer(int k) {
    if (MousePointer() == tk::pointer::Custom && MouseIcon() == iconn[k].picture()) return;
    setMouseIcon(iconn[k].picture());
    setMousePointer(tk::pointer::Custom);
}

// The choice: moving with the left button held (and no other) into the blue or red band.
void Form3::onMouseMove(int buttons, int, double x, double) {
    const double W = Width();
    if (0 < x && x < W / 3) usePointer(0);
    if (x > W / 3 * 2) usePointer(2);
    if (moumo == 0 || buttons != tk::mouse::Left) return;
    if (x < W / 3) oui();
    else if (x > W / 3 * 2) non();
}

// The keyboard answers too: O for OUI, N for NON.
void Form3::onKeyDown(int keyCode, int) {
    if (moumo == 0) return;
    if (keyCode == 'O') oui();
    else if (keyCode == 'N') non();
}

// Continue at the best level.
void Form3::oui() {
    // the play screen's new game takes the lives and the level from frontt, openn and niv
    openn = true;
    Hide();
    game_.form2.Show();
}

// Back to the title screen.
void Form3::non() {
    Hide();
    game_.form6.Show();
}

void Form3::onClose() { finito(); }

void Form3::finito() {
    Hide();
    game_.form7.Show();
}

}  // namespace breaker
