// SPDX-License-Identifier: GPL-3.0-or-later
// The play screen's controls, a new game, loading a level, keys, buttons and the end of play.
#include "form1.h"

#include <algorithm>

#include "breaker/common/art.h"
#include "breaker/common/contact.h"
#include "breaker/common/datafiles.h"
#include "breaker/common/look.h"
#include "breaker/common/soundbank.h"
#include "breaker/common/stepclock.h"
#include "breaker/levelfile/levelfile.h"
#include "breaker/shell/game.h"
#include "toolkit/errors.h"
#include "toolkit/numbers.h"
#include "toolkit/pad.h"
#include "toolkit/runtime.h"

namespace breaker {

Form1::Form1(tk::Runtime& rt, Game& game)
    : tk::Form(rt, "Form1"),
      r1(*this, "r1"),
      bal(*this, "bal"),
      h(*this, "h", 0, levelfile::kCells - 1),
      b(*this, "b", 0, 1),
      bb(*this, "bb"),
      aaa(*this, "aaa"),
      Label1(*this, "Label1", 0, 1),
      Label2(*this, "Label2"),
      mutedSign(*this, "mutedSign"),
      pacer(*this, "pacer"),
      game_(game) {}

void Form1::buildControls() {
    setCaption("Quarzelle");
    for (tk::PictureBox* box : {&r1, &bal}) {
        box->setEnabled(false);  // pointer events over it go to the form
        box->setAutoSize(true);
    }
    bal.setBorderStyle(tk::border::FixedSingle);
    bal.setVisible(false);
    buildWalls();
    buildLabels();
    pacer.setEnabled(false);
    pacer.setInterval(kPacerMs);
    pacer.onTimer = [this] { pace(); };
}

// The bricks, the side walls, the deadly bar and the marker.
void Form1::buildWalls() {
    for (tk::Shape& brick : h) {
        brick.Move(kParked, kParked, levelfile::kCellWidth, levelfile::kCellHeight);
        brick.setBorderStyle(tk::border::None);
        brick.setVisible(false);
    }
    for (tk::Shape* s : {&b[0], &b[1]}) {
        s->setFillColor(kUnbreakable);
        s->setBorderColor(kUnbreakable);
    }
    bb.setFillColor(kDeadlyBar);
    bb.setBorderColor(kDeadlyBar);
    aaa.Move(kMarkerLeft, 0, 495, 255);
    aaa.setFillColor(tk::colours::White);
}

void Form1::buildLabels() {
    for (tk::Label* label : {&Label1[0], &Label1[1], &Label2}) {
        label->setEnabled(false);  // takes no input
        label->setForeColor(tk::colours::White);
        label->setBackColor(tk::colours::Black);
        label->setBackStyle(tk::backStyle::Opaque);
        label->setAlignment(tk::align::Centre);
        label->setFont(tk::Font{"MS Sans Serif", 8.25, true});
    }
    Label1[0].Move(0, 0, 1200, 255);
    Label1[1].Move(0, 0, 1200, 255);
    Label2.Move(0, 0, 720, 255);
    buildMutedSign();
}

// In the shot's grey, which the ball passes through, and only text on the black: nothing the
// ball could rebound from, wherever it goes.
void Form1::buildMutedSign() {
    mutedSign.setEnabled(false);
    mutedSign.setForeColor(kShot);
    mutedSign.setBackStyle(tk::backStyle::Transparent);
    mutedSign.setFont(Label2.font());
    mutedSign.setCaption("Son coupé (M)");
    mutedSign.Move(0, 0, 2400, 255);
    mutedSign.setVisible(false);
}

void Form1::onLoad() {
    buildControls();
    fullScreenLook(*this, true);
    normalPictures();
}

const tk::Picture& Form1::stored(int n) const { return game_.form3.Picture(n).picture(); }

void Form1::sound(Sound k) {
    if (SoundBank* bank = game_.sounds()) bank->play(k);
}

// ---------------------------------------------------------------- a new game

void Form1::onActivate() { newGame(); }

void Form1::placeLabels() {
    const double top = Height() - 30 - Label2.Height();
    Label2.Move(100, top);
    Label1[0].Move(Width() - 100 - Label1[0].Width(), top);
    Label1[1].Move(Width() / 2 - Label1[1].Width() / 2, top);
    mutedSign.Move(Label2.Left() + Label2.Width() + 200, top);  // beside the counter
}

void Form1::showMuted() { mutedSign.setVisible(game_.muted()); }

void Form1::placeWalls() {
    const double W = Width(), H = Height();
    b[0].Move(0, 0, kWallWidth, H);
    b[1].Move(W - kWallWidth, 0, kWallWidth, H);
    r1.Move(W / 2 - r1.Width() / 2, H - 2 * r1.Height());
    bb.Move(b[0].Width(), H - 15, W - 185, 30);
    b[1].setVisible(true);
    b[0].setVisible(true);
    r1.setVisible(true);
    bb.setVisible(true);
}

void Form1::newGame() {
    runtime().Randomize();
    lleft = -1;
    placeLabels();
    showMuted();
    de = 0, bon = Offer::None, di = 1, gros = 0, by = -1;
    bal.Move(kParked, kParked);
    vie = game_.form3.frontt;
    plu = 0, nb = 0;
    bb.setVisible(false), b[1].setVisible(false), b[0].setVisible(false), r1.setVisible(false);
    fin = false, blow = false, lm = false;
    placeWalls();
    t = 0;
    ttc = true;
    niveau = 0;
    const int best = bestLevel();
    if (game_.form3.openn && best >= 1) {
        niveau = best - 1;
        vie = livesContinuingAt(vie, best);
    }
    vie = std::max(vie, kFewestLives);
    lastStepX_ = -1;
    racketKeysLetGo();
    lead_ = Lead::Pointer;  // the racket starts under the pointer
    pacer.setEnabled(true);
    level();
}

// The best level on record; a value that does not read as a number counts as none.
int Form1::bestLevel() const {
    try {
        return tk::CInt(game_.form3.niv);
    } catch (const tk::Error&) {
        return 0;
    }
}

// ---------------------------------------------------------------- loading a level

void Form1::level() {
    bon = Offer::None;
    if (gig || prr) dropShot();
    de = 0, gr = 0;
    try {
        loadLevel();
    } catch (const tk::Error& e) {
        // no next level ends the game as the last one did; no level to begin on is no victory
        if (e.code() == tk::errFileNotFound && !ttc) levelFailed();
        else levelUnplayable(e.code());
    }
}

void Form1::loadLevel() {
    restBallOnRacket();
    setEnabled(false);
    t = 0, ax = 0, ay = 0;
    confine(false);  // the ball rests: the pointer is free until the next launch
    for (tk::Shape& brick : h) brick.setVisible(false);
    bal.setVisible(false);
    nb = static_cast<int>(levelfile::read(runtime(), std::to_string(niveau),
                                          [this](int i, const levelfile::Cell& c) { placeBrick(i, c); }));
    ++niveau;
    for (tk::Shape& brick : h) {
        if (brick.FillColor() == 0) {
            brick.Move(kParked, kParked);
            brick.setVisible(false);
        }
    }
    resetPlay();
    setEnabled(true);
    beginLevel();
}

// The wall is up: a life for every level but a game's first, the labels, the best level.
void Form1::beginLevel() {
    if (!ttc) {
        ++vie;
        sound(Sound::ExtraLife);
    }
    gr = static_cast<int>(std::count_if(h.begin(), h.end(), [](const tk::Shape& s) { return s.Visible(); }));
    Label1[0].setCaption("Level " + std::to_string(niveau));
    showLives();
    saveBestLevel();
    ttc = false;
    showCounter();
    Refresh();
    showRestingBallSoon();
}

void Form1::placeBrick(int i, const levelfile::Cell& cell) {
    tk::Shape& brick = h[i];
    const auto colour = static_cast<tk::Colour>(cell.colour);
    if (colour == 0) {
        brick.setBackColor(0);
        brick.setBorderColor(0);
        brick.setFillColor(0);
        brick.Move(kParked, kParked);
        return;
    }
    brick.setFillColor(colour);
    brick.setBorderColor(0);
    brick.setBackColor(colour);
    brick.Move(static_cast<double>(cell.left), static_cast<double>(cell.top));
    brick.setVisible(true);
}

// Writes the level now beginning as the player's best when it is one, never over a better one
// on the disk. A file that cannot be read was told of at the level choice and is left alone; one
// that cannot be written loses only this record: the game goes on, and the player is told once.
void Form1::saveBestLevel() {
    if (game_.trial || niveau < bestLevel()) return;
    const std::string file = chunkFile(game_.form6.inp);
    if (raiseNumberFile(runtime(), file, niveau) != Raised::Failed || bestLevelUnsavedTold_) return;
    bestLevelUnsavedTold_ = true;
    runtime().MsgBox("Votre meilleur niveau n'a pas pu être enregistré dans « " + onDisk(file) +
                         " » : le disque est peut-être plein, ou le dossier protégé en écriture. Vous pouvez "
                         "continuer à jouer, mais vos progrès ne seront pas gardés.",
                     tk::msg::Exclamation, kContactTitle);
}

std::string Form1::onDisk(const std::string& file) const {
    return runtime().files().dataDir().map(file).toStdString();
}

void Form1::levelFailed() {
    runtime().files().close(kFile);
    setEnabled(true);
    nb = 0;
    resetPlay();
    leave(game_.form4);
}

// A game that cannot begin, or a level file that is there but cannot be read, is no victory:
// the player is told which file, and goes back to the level choice with nothing recorded (and
// is told so; with no question to ask, the level choice goes on to the speed screen at once).
void Form1::levelUnplayable(int error) {
    runtime().files().close(kFile);
    setEnabled(true);
    nb = 0;
    resetPlay();
    pacer.setEnabled(false);
    confine(false);
    const char* why = error == tk::errFileNotFound ? " » est introuvable : la partie ne peut pas commencer."
                      : error == tk::errPathFileAccess
                          ? " » ne peut pas être lu : ce niveau ne peut pas être joué."
                          : " » est endommagé : ce niveau ne peut pas être joué.";
    // where the player goes: the level choice only shows when it has a question to ask
    const char* back = game_.trial                      ? ""
                       : game_.form3.offersToContinue() ? " Retour au choix du niveau."
                                                        : " Retour à l'écran de vitesse.";
    runtime().MsgBox("Le fichier de niveau « " + onDisk(levelfile::path(std::to_string(niveau))) + why + back,
                     tk::msg::Critical, kContactTitle);
    leave(game_.form3);
}

// The next level is there unless its file is missing: one that cannot be read is there,
// damaged, and level() tells the player so.
bool Form1::nextLevelExists() {
    return fileState(runtime(), levelfile::path(std::to_string(niveau))) != FileState::Missing;
}

// Normal ball and racket, no offer, the speed of the speed screen.
void Form1::resetPlay() {
    normalPictures();
    by = -1, bl = 0, gros = 0, di = 1;
    dd = game_.form2.dd1;
}

void Form1::normalPictures() {
    bal.setPicture(stored(store::kNormalBall));
    r1.setPicture(stored(store::kRacket[0]));
}

void Form1::showLives() { Label1[1].setCaption(std::to_string(vie) + (vie <= 1 ? " Vie" : " Vies")); }

// Bricks to break in this level. The count line of a level file is any 32-bit number, so the
// difference is taken wider.
long long Form1::toBreak() const { return static_cast<long long>(gr) - nb; }

void Form1::showCounter() { Label2.setCaption(std::to_string(de) + "/" + std::to_string(toBreak())); }

// ---------------------------------------------------------------- keys and buttons

void Form1::onKeyDown(int keyCode, int shift) {
    if (keyCode == tk::key::Escape) {
        fin = true;
        finito();
    } else if (keyCode == 'U') {
        if (game_.form6.v != 0) level();  // the level skip of players who finished the game
    } else if (keyCode == 'P') {
        pause("Pause.");
    } else if (keyCode == tk::key::Control) {
        pause("Pause, Appuyez sur Entrée pour continuer");
    } else if (keyCode == 'M') {
        muteKey(true);
    } else if (!buttonKey(keyCode, true)) {
        racketKeyDown(keyCode, shift);
    }
}

// An arrow (or Q, D) gives the racket to the keys until the pointer moves again.
void Form1::racketKeyDown(int keyCode, int shift) {
    const double now = runtime().host().monotonicMs();
    if (lead_ != Lead::Keys) keys_.startAt(r1.Left(), now);
    if (keys_.press(keyCode, shift, now, r1.Left(), travel()) && keys_.moving()) takeLead(Lead::Keys);
}

void Form1::takeLead(Lead lead) {
    if (lead_ == Lead::Pointer) pointerAtLead_ = pointerX();
    lead_ = lead;
    pacer.setEnabled(true);  // a resting ball follows the racket
}

void Form1::onKeyUp(int keyCode, int shift) {
    if (keyCode == 'M') muteKey(false);
    if (buttonKey(keyCode, false)) return;
    // one of two opposite keys let go: the other one moves the racket again
    if (keys_.release(keyCode, shift, runtime().host().monotonicMs(), travel()) && keys_.moving()) {
        pacer.setEnabled(true);
    }
}

// The silent edition has no sound to silence: M does nothing there (see Game::setMuted).
void Form1::muteKey(bool down) {
    const bool pressed = down && !muteKeyDown_;
    muteKeyDown_ = down;
    if (!pressed) return;
    game_.setMuted(!game_.muted());
    showMuted();
}

// Space presses and lets go of the left button, B of the right one; a key held down repeats its
// presses, which are not new clicks.
bool Form1::buttonKey(int keyCode, bool down) {
    const int button = keyCode == tk::key::Space ? tk::mouse::Left : keyCode == 'B' ? tk::mouse::Right : 0;
    if (button) standIn(keyCode, button, down);
    return button != 0;
}

// A key or a controller's button `id` standing for a mouse button: a press seen once, however
// long it is held, and a release only after the press was seen.
void Form1::standIn(int id, int button, bool down) {
    if (!down) {
        if (buttonKeysDown_.erase(id)) buttonUp(button);
    } else if (buttonKeysDown_.insert(id).second) {
        buttonDown(button);
    }
}

// The keys' releases go to the dialog: the racket stops where it is. The controller is told
// afresh after the dialog.
void Form1::racketKeysLetGo() {
    const double now = runtime().host().monotonicMs();
    keys_.letGo(now, travel());
    pad_.letGo(now, travel());
    buttonKeysDown_.clear();
    muteKeyDown_ = false;
}

// A game controller: its stick and its cross move the racket, A stands for the left button (launch,
// fire), B for the right one (take the offer), and Start pauses as P does.
void Form1::onPadStick(double x, double) {
    const double now = runtime().host().monotonicMs();
    padFromRacket(now);
    pad_.stick(x, now, travel());
    if (pad_.moving()) takeLead(Lead::Pad);
}

void Form1::onPadButton(unsigned button, bool down) {
    const double now = runtime().host().monotonicMs();
    padFromRacket(now);
    if (pad_.cross(button, down, now, travel())) {
        if (pad_.moving()) takeLead(Lead::Pad);
    } else if (button == tk::pad::A || button == tk::pad::B) {
        // ids apart from the key codes
        standIn(-static_cast<int>(button), button == tk::pad::A ? tk::mouse::Left : tk::mouse::Right, down);
    } else if (button == tk::pad::Start && down) {
        pause("Pause.");
    }
}

// The controller carried nothing while something else led: it starts from where the racket is.
void Form1::padFromRacket(double nowMs) {
    if (lead_ != Lead::Pad) pad_.startAt(r1.Left(), nowMs);
}

void Form1::pause(const std::string& prompt) {
    confine(false);
    racketKeysLetGo();
    runtime().MsgBox(prompt, tk::msg::OkOnly, kContactTitle);
}

void Form1::onMouseDown(int button, int, double, double) { buttonDown(button); }

void Form1::onMouseUp(int button, int, double, double) { buttonUp(button); }

void Form1::buttonDown(int button) {
    if (restStepDue_) step(racketX());  // the resting ball is on the racket before a launch
    if (button == tk::mouse::Left && gig && !prr) {
        butt1();
        return;
    }
    if (button == tk::mouse::Right && by >= 0) butt2();
    if (t == 0 && button == tk::mouse::Left && bal.Top() <= r1.Top()) launch();
}

void Form1::buttonUp(int button) {
    if (button == tk::mouse::Left && gig && !prr) butt1();
    else if (button == tk::mouse::Right && by >= 0) butt2();
}

// ---------------------------------------------------------------- the end of play

// Closing the window leaves the game as Escape does.
void Form1::onClose() {
    fin = true;
    finito();
}

void Form1::finito() {
    if (!fin && vie >= 0) {
        nb = 0;
        resetPlay();
        leave(vie > 0 ? static_cast<tk::Form&>(game_.form4) : static_cast<tk::Form&>(game_.form5));
        return;
    }
    leave(game_.form7);
}

// A trial ends the program whatever ended the play: it has no screen to go to.
void Form1::leave(tk::Form& next) {
    pacer.setEnabled(false);
    racketKeysLetGo();
    confine(false);
    Hide();
    (game_.trial ? static_cast<tk::Form&>(game_.form7) : next).Show();
}

void Form1::confine(bool on) {
    confined_ = on;
    runtime().host().confinePointer(*this, on);
}

// ---------------------------------------------------------------- pacing

double Form1::forr() const { return stepPeriodMs(dd); }

// Where the racket goes at the next step (its left end): where the arrow keys or a game
// controller took it, or under the pointer, whichever moved last.
double Form1::racketX() {
    const double pointer = pointerX();
    if (lead_ != Lead::Pointer && pointer != pointerAtLead_) lead_ = Lead::Pointer;
    const double now = runtime().host().monotonicMs();
    switch (lead_) {
        case Lead::Keys: return keys_.left(now, travel());
        case Lead::Pad: return pad_.left(now, travel());
        default: return pointer;
    }
}

bool Form1::carried() const {
    return lead_ == Lead::Keys ? keys_.carrying(travel()) : lead_ == Lead::Pad && pad_.carrying(travel());
}

double Form1::pointerX() {
    double x = 0, y = 0;
    return runtime().host().pointerPosition(*this, x, y) ? x : lastPointerX_;
}

Travel Form1::travel() const { return {kWallWidth, Width() - r1.Width() - kWallWidth}; }

void Form1::onMouseMove(int, int, double x, double) {
    lastPointerX_ = x;
    if (t != 0) return;
    step(racketX());         // at rest the racket follows the hand at once,
    pacer.setEnabled(true);  // and the next tick brings the ball, one step behind, back on it
}

void Form1::showRestingBallSoon() {
    restStepDue_ = true;
    pacer.setEnabled(true);
}

void Form1::pace() {
    if (!mayStep(*this)) return;
    const double now = runtime().host().monotonicMs();
    if (t == 0) {
        const double x = racketX();
        // the ball trails the racket by one step: one more brings it back on the racket
        if (restStepDue_ || x != lastStepX_ || !ballOnRacket()) step(x);
        // once it lies there the pacer sleeps, unless a held key carries the racket on (the frame
        // right after the press finds it where it was): a pointer motion steps at once, a key
        // or a launch wakes it
        else if (!carried()) pacer.setEnabled(false);
        clock_.start(now, forr());
        return;
    }
    if (!confined_) confine(true);
    clock_.run(
        now, [this] { return forr(); }, [this] { step(racketX()); }, [this] { return t == 1 && Visible(); });
}

}  // namespace breaker
