// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen and the player's sign-in.
#include "form6.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "breaker/common/contact.h"
#include "breaker/common/datafiles.h"
#include "breaker/common/look.h"
#include "game.h"
#include "pictures.h"
#include "toolkit/errors.h"
#include "toolkit/runtime.h"

namespace breaker {

namespace {
constexpr int kLongestName = 30;
constexpr double kBannerStep = 30;             // two pixels a display frame: about 120 pixels a second
const char* const kForbidden = "*\"?:|\\/><";  // what cannot stand in a file name

// Characters that no file name of every system can hold (Windows refuses the first 32), and
// the invisible others: the name becomes part of file names.
bool hasControlCharacter(const std::string& name) {
    for (const QChar c : QString::fromStdString(name)) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F)) return true;
    }
    return false;
}

std::string signInPrompt() {
    return "Entrez votre nom utilisateur. Il vous permettra d'être identifié par Quarzelle. Ne l'oubliez pas "
           "!!!"
           "\r\nIl est interdit de commencer par un espace et le nom ne peut exéder 30 caractères."
           "\r\nLes caractères * '' ? : \\ / | > < sont interdits";
}
}  // namespace

Form6::Form6(tk::Runtime& rt, Game& game, SoundBank* sounds)
    : tk::Form(rt, "Form6"), Tim(*this, "Tim"), ban(*this, "ban"), bank(sounds), game_(game) {}

// Levels were added since players finished the game: they have to reach its end again. The
// marker stays until at least one finished player's file is there to delete.
void Form6::onLoad() {
    setCaption("Quarzelle");
    fullScreenLook(*this, false);
    setPicture(breaker::picture("legend.png"));
    Tim.setEnabled(false);
    Tim.onTimer = [this] { scrollBanner(); };
    ban.setEnabled(false);  // clicks on it reach the form
    ban.setAutoSize(true);
    ban.setPicture(breaker::picture("banner.png"));
    ban.setVisible(false);
    if (!fileExists(runtime(), kNewLevelsMarker)) return;
    try {
        runtime().files().kill(kWonFiles);
        runtime().files().kill(kNewLevelsMarker);
    } catch (const tk::Error&) {}
}

// The banner enters from the right edge and, once past the left one, enters again. It moves
// at each frame of the display, so that it glides and can be read.
void Form6::onActivate() {
    ban.Move(Width(), Height() - ban.Height());
    ban.setVisible(true);
    Tim.setInterval(std::max(1, static_cast<int>(std::ceil(runtime().host().displayFrameMs()))));
    Tim.setEnabled(true);
    keys_.reset();
}

void Form6::scrollBanner() {
    ban.setLeft(ban.Left() - kBannerStep);
    if (-ban.Width() >= ban.Left()) ban.setLeft(Width());
}

void Form6::leave(tk::Form& next) {
    Tim.setEnabled(false);
    Hide();
    next.Show();
}

void Form6::finito() { leave(game_.form7); }

void Form6::onClose() { finito(); }

void Form6::onKeyDown(int keyCode, int) {
    if (keyCode == tk::key::Escape) finito();
    else keys_.down(keyCode);
}

void Form6::onKeyUp(int keyCode, int) {
    if (keys_.up(keyCode)) signIn();
}

void Form6::onMouseDown(int, int, double, double) { signIn(); }

void Form6::signIn() {
    do {
        inp = runtime().InputBox(signInPrompt(), kContactTitle);
    } while (nameRefused());
    if (inp.empty()) {
        finito();
        return;
    }
    checkFinished();
    leave(game_.form3);
}

// The rules in order; an empty name is let through (it leaves the game). After the rules
// with their own messages and the silent refusal of the characters that cannot stand in a
// file name comes the refusal of control characters, which no file name should hold either.
bool Form6::nameRefused() {
    if (QString::fromStdString(inp).toUcs4().size() > kLongestName) {  // characters as a player counts them
        runtime().MsgBox("30 caractères au maximum !", tk::msg::OkOnly, kContactTitle);
        return true;
    }
    if (!inp.empty() && inp[0] == ' ') {
        runtime().MsgBox("Interdit de commencer par un espace !", tk::msg::OkOnly, kContactTitle);
        return true;
    }
    if (inp.find_first_of(kForbidden) != std::string::npos) return true;
    if (hasControlCharacter(inp)) {
        runtime().MsgBox("Les caractères de contrôle (tabulation, saut de ligne...) sont interdits !",
                         tk::msg::OkOnly, kContactTitle);
        return true;
    }
    return false;
}

void Form6::checkFinished() {
    v = 0;
    if (!fileExists(runtime(), wonFile(inp))) return;
    v = -1;
    runtime().MsgBox(
        "Vous avez déjà fini le jeu. En appuyant sur la touche U pendant le jeu, vous changerez de niveau.",
        tk::msg::OkOnly, kContactTitle);
}

}  // namespace breaker
