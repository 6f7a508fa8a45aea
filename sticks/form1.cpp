// SPDX-License-Identifier: GPL-3.0-or-later
#include "sticks/form1.h"

#include <string>

#include "toolkit/numbers.h"
#include "toolkit/runtime.h"

namespace sticks {

namespace {
// The most sticks any option allows: NB's sixth item gives 4 * 6 + 9 = 33.
constexpr int kSticks = 33;
constexpr tk::Colour kGreen = 0x008000;
constexpr tk::Colour kBrown = 0x004080;
constexpr tk::Colour kGrey = 0xC0C0C0;
// The colour doubles as state: RETIRE takes exactly the sticks that carry it.
constexpr tk::Colour kMarked = 0x00FFFF;  // yellow: the sticks the computer is taking
constexpr tk::Colour kWhite = 0xFFFFFF;
constexpr int kShowMs = 1200;                        // how long the computer's take shows
// Index 0 is unused; each entry is the chance, in percent, that the computer plays its winning
// take.
constexpr int kStrength[] = {0, 5, 25, 50, 65, 90};  // by NIV(1..5)

// Left of stick k: 210 twips between sticks of a group of three, 315 between groups.
double stickLeft(int k) { return 105 + 210 * (k - 1) + 105 * ((k - 1) / 3); }
}  // namespace

Form1::Form1(tk::Runtime& rt)
    : tk::Form(rt, "Form1"),
      BATON(*this, "BATON", 1, kSticks),
      VALID(*this, "VALID"),
      ENCORE(*this, "ENCORE"),
      MONTRE(*this, "MONTRE"),
      JEU(*this, "JEU", "Jeu"),
      COMMENCE(*this, "COMMENCE", "Commencer", &JEU),
      ABANDONNE(*this, "ABANDONNE", "Abandonner", &JEU),
      Tiret1(*this, "Tiret1", "-", &JEU),
      QUITTER(*this, "QUITTER", "Quitter", &JEU),
      OPTIONS(*this, "OPTIONS", "Options"),
      QUI(*this, "QUI", "Qui commence...", &OPTIONS),
      JOUEUR(*this, "JOUEUR", "Le joueur", &QUI),
      ORDI(*this, "ORDI", "L'ordinateur", &QUI),
      tiret2(*this, "tiret2", "-", &OPTIONS),
      NIVEAU(*this, "NIVEAU", "Niveau...", &OPTIONS),
      NIV(*this, "NIV", 1, 5, &NIVEAU),
      tiret3(*this, "tiret3", "-", &OPTIONS),
      NBatons(*this, "NBatons", "Nombre de batons...", &OPTIONS),
      NB(*this, "NB", 1, 6, &NBatons),
      NPrises(*this, "NPrises", "Nombre de prises...", &OPTIONS),
      NP(*this, "NP", 1, 3, &NPrises),
      INFO(*this, "INFO", "?"),
      BUT(*this, "BUT", "But du jeu...", &INFO),
      tiret4(*this, "tiret4", "-", &INFO),
      PLUS(*this, "PLUS", "Plus...", &INFO) {
    setCaption("Tiraquille.");
    setBorderStyle(tk::border::FixedSingle);
    setMinButton(false);
    setMaxButton(false);
    setBackColor(kGreen);
    Move(1830, 3930);
    setSize(8085, 2190);
    buildControls();
    buildMenus();
}

void Form1::buildControls() {
    for (tk::CommandButton& stick : BATON) {
        // Sticks start disabled; only COMMENCE_Click or holdInput enables them.
        stick.Move(stickLeft(stick.index()), 105, 120, 1590);
        stick.setBackColor(kBrown);
        stick.setEnabled(false);
    }
    BATON.onClick([this](int k) { BATON_Click(k); });

    VALID.Move(105, 1785, 7890, 330);
    VALID.setCaption("OK");
    VALID.setBackColor(kGrey);
    VALID.setEnabled(false);
    VALID.setDefault(true);
    VALID.setToolTipText("Validation de la prise");
    VALID.onClick = [this] { VALID_Click(); };

    // ENCORE shares VALID's place; playing shows one or the other, never both.
    ENCORE.Move(105, 1785, 7890, 330);
    ENCORE.setCaption("Appuyez sur Entrée pour une nouvelle partie");
    ENCORE.setBackStyle(tk::backStyle::Transparent);
    ENCORE.setForeColor(kWhite);
    ENCORE.setFont(tk::Font{"MS Sans Serif", 9.75, true});
    ENCORE.setAlignment(tk::align::Centre);
    playing(false);

    MONTRE.setInterval(0);
    MONTRE.onTimer = [this] { RETIRE(); };
}

void Form1::buildMenus() {
    const char* levels[] = {"Très facile", "Facile", "Normal", "Dur", "Très dur"};
    for (int k = 1; k <= 5; ++k) NIV[k].setCaption(levels[k - 1]);
    // The items read 13, 17, 21, 25, 29 and 33, matching startingSticks.
    for (int k = 1; k <= 6; ++k) NB[k].setCaption(std::to_string(4 * k + 9));
    const char* takes[] = {"1 à 3", "1 à 4", "1 à 5"};
    // Item k allows takes of 1 to k + 2, as maxTake computes.
    for (int k = 1; k <= 3; ++k) NP[k].setCaption(takes[k - 1]);
    JOUEUR.setChecked(true);
    NIV[3].setChecked(true);
    NB[3].setChecked(true);
    NP[1].setChecked(true);

    COMMENCE.onClick = [this] { COMMENCE_Click(); };
    ABANDONNE.onClick = [this] { REMISE(); };
    QUITTER.onClick = [this] { runtime().End(); };
    // JOUEUR and ORDI are kept mutually exclusive by hand.
    JOUEUR.onClick = [this] {
        ORDI.setChecked(false);
        JOUEUR.setChecked(true);
    };
    ORDI.onClick = [this] {
        ORDI.setChecked(true);
        JOUEUR.setChecked(false);
    };
    NIV.onClick([this](int k) { checkOnly(NIV, k); });
    NB.onClick([this](int k) { checkOnly(NB, k); });
    NP.onClick([this](int k) { checkOnly(NP, k); });
    BUT.onClick = [this] {
        runtime().MsgBox("Le but du jeu est de prendre le dernier des batons.", tk::msg::OkOnly,
                         "but du jeu :");
    };
    PLUS.onClick = [this] {
        runtime().MsgBox(
            "Jeu libre : copiez-le et offrez-le à vos amis."
            "\r"
            "Tiraquille, un jeu de batons par l'équipe Quarzelle.",
            tk::msg::OkOnly);
    };
}

// Abandoning makes sense only during a game, so it starts disabled.
void Form1::onLoad() { ABANDONNE.setEnabled(false); }

// Between games, Return does what "Commencer" does.
void Form1::onKeyDown(int keyCode, int /*shift*/) {
    // COMMENCE is disabled during a game, so Return cannot restart one mid-game.
    if (keyCode == tk::key::Return && COMMENCE.reachable()) COMMENCE_Click();
}

// ---------------------------------------------------------------- options

void Form1::checkOnly(tk::ControlArray<tk::Menu>& group, int k) {
    for (tk::Menu& item : group) item.setChecked(false);
    group[k].setChecked(true);
}

int Form1::checkedIndex(const tk::ControlArray<tk::Menu>& group) {
    for (const tk::Menu& item : group) {
        if (item.Checked()) return item.index();
    }
    // With nothing checked the group's first index is used.
    return group.LBound();
}

// With the defaults (NB 3, NP 1, NIV 3): 21 sticks, takes of 1 to 3, strength 50.
int Form1::startingSticks() const { return 4 * checkedIndex(NB) + 9; }
int Form1::maxTake() const { return checkedIndex(NP) + 2; }
int Form1::strength() const { return kStrength[checkedIndex(NIV)]; }

int Form1::sticksLeft() const {
    int n = 0;
    for (const tk::CommandButton& stick : BATON) n += stick.Visible() ? 1 : 0;
    return n;
}

// VALID's tag counts the sticks the player has taken this turn, as text; empty counts as 0.
int Form1::takenThisTurn() const { return VALID.Tag().empty() ? 0 : tk::CInt(VALID.Tag()); }

// ---------------------------------------------------------------- the game

void Form1::COMMENCE_Click() {
    const int n = startingSticks();
    for (tk::CommandButton& stick : BATON) {
        // Sticks past the chosen count are hidden and disabled for the whole game.
        const bool inPlay = stick.index() <= n;
        stick.setEnabled(inPlay);
        stick.setVisible(inPlay);
    }
    COMMENCE.setEnabled(false);
    ABANDONNE.setEnabled(true);
    OPTIONS.setEnabled(false);
    playing(true);
    // When the computer starts, it plays at once.
    if (ORDI.Checked()) COUPORDI();
}

void Form1::BATON_Click(int k) {
    const int taken = takenThisTurn();
    // Once the limit is reached, further clicks hide nothing.
    if (taken < maxTake()) {
        BATON[k].setVisible(false);
        VALID.setTag(std::to_string(taken + 1));
    }
    VALID.setEnabled(true);
}

void Form1::VALID_Click() {
    // The counter is reset for the player's next turn.
    VALID.setTag("0");
    VALID.setEnabled(false);
    // The player took the last stick, so the player wins.
    if (sticksLeft() == 0) JOUEURGAGNE();
    else COUPORDI();
}

void Form1::COUPORDI() {
    tk::Runtime& rt = runtime();
    const int m = maxTake();
    const int c = sticksLeft();
    // the winning take leaves a multiple of m + 1
    int t = 0;
    // t becomes the largest take leaving a multiple of m + 1: with c = 21 and m = 3, only i = 1
    // gives 20 / 4 = 5, so t = 1; with c = 20 no take does and t stays 0.
    for (int i = 1; i <= m; ++i) {
        const double q = static_cast<double>(c - i) / (m + 1);
        if (q == tk::Int(q)) t = i;
    }
    rt.Randomize();
    // r runs from 1 to 100, so at strength 50 the computer plays a random take of 1 to m about
    // half the time.
    const int r = static_cast<int>(tk::Int(rt.Rnd() * 100)) + 1;
    if (r > strength()) t = 1 + static_cast<int>(tk::Int(m * rt.Rnd()));
    // When every stick left is within reach, the computer takes them all and wins.
    if (c <= m) t = c;
    // the leftmost sticks still standing, at least one, marked for a moment before they go
    for (tk::CommandButton& stick : BATON) {
        if (!stick.Visible()) continue;
        stick.setBackColor(kMarked);
        // The pre-decrement marks at least one stick, even when t is 0.
        if (--t <= 0) break;
    }
    // The player cannot click sticks or use the menus while the take shows.
    holdInput(true);
    // After kShowMs, MONTRE fires RETIRE, which removes the marked sticks.
    MONTRE.setInterval(kShowMs);
}

bool Form1::marked(const tk::CommandButton& stick) const { return stick.BackColor() == kMarked; }

void Form1::RETIRE() {
    // The timer is one-shot: stopped on its first tick.
    MONTRE.setInterval(0);
    for (tk::CommandButton& stick : BATON) {
        if (!marked(stick)) continue;
        stick.setVisible(false);
        // Restoring brown keeps these sticks from counting as marked on a later turn.
        stick.setBackColor(kBrown);
    }
    // Visible sticks become clickable again for the player's turn.
    holdInput(false);
    // The computer took the last stick, so it wins.
    if (sticksLeft() == 0) ORDIGAGNE();
}

void Form1::holdInput(bool hold) {
    for (tk::CommandButton& stick : BATON) {
        // Hidden sticks stay disabled, so only sticks in play come back.
        if (stick.Visible()) stick.setEnabled(!hold);
    }
    JEU.setEnabled(!hold);
    INFO.setEnabled(!hold);
}

void Form1::REMISE() {
    // All 33 sticks show again, disabled, until the next game picks its count.
    for (tk::CommandButton& stick : BATON) {
        stick.setEnabled(false);
        stick.setVisible(true);
    }
    COMMENCE.setEnabled(true);
    ABANDONNE.setEnabled(false);
    OPTIONS.setEnabled(true);
    VALID.setEnabled(false);
    VALID.setTag("0");
    playing(false);
}

void Form1::playing(bool running) {
    VALID.setVisible(running);
    ENCORE.setVisible(!running);
}

void Form1::ORDIGAGNE() {
    // The board is reset before the message box, so it already shows as between games.
    REMISE();
    runtime().MsgBox("L'ordinateur est le vainqueur !!", tk::msg::OkOnly, "Perdu...");
}

void Form1::JOUEURGAGNE() {
    REMISE();
    runtime().MsgBox("Vous êtes le vainqueur !!", tk::msg::OkOnly, "Victoire !!");
}

}  // namespace sticks
