// SPDX-License-Identifier: GPL-3.0-or-later
#include "fight/form1.h"

#include <QString>

#include "toolkit/numbers.h"
#include "toolkit/runtime.h"

// The pictures are compiled into this library; a static library must register them itself.
static void initFightPictures() { Q_INIT_RESOURCE(fight); }

namespace fight {

namespace {

constexpr int kPoses = 12;
constexpr double kPoseLeft[kPoses] = {0, 315, 630, 945, 1260, 1575, 1890, 2205, 2520, 2835, 3255, 3570};
constexpr double kFighterTop = 735;

// Poses with a meaning of their own (the attacks' and hits' poses are in the table below).
constexpr int kRest = 0, kHead = 1, kWinner = 7, kStagger = 8, kLying = 9, kStride = 10;

// An attack, named by the player's key that makes it. A hit either pushes the defender
// `shift` further away or places it `shift` away from the attacker.
struct Attack {
    int digit;
    int pose;     // the attacker's
    int pause;    // ms until the end of the move
    float reach;  // the attack hits when the distance is below it
    int hitPose;  // the defender's
    bool placed;  // true: set `shift` away from the attacker; false: pushed by `shift`
    float shift;
    int damage;
    bool pushFirst;  // the defender is moved before it takes its hit pose
};
// The computer's choices 6 to 11 name these rows in this order.
constexpr Attack kAttacks[] = {
    {1, 5, 200, 220, kStagger, false, 20, 5, false},   // side kick at waist height
    {2, 11, 200, 260, kStagger, false, 10, 3, false},  // low leg sweep
    {3, 2, 150, 220, kHead, false, 20, 2, true},       // straight punch
    {7, 3, 300, 200, kHead, true, 225, 7, false},      // high kick
    {8, 6, 350, 190, kHead, true, 200, 10, false},     // head-down double punch
    {9, 4, 350, 220, kStagger, true, 220, 8, false},   // kneeling lunge
};
constexpr int kFirstAttackChoice = 6;
constexpr int kAttackCount = sizeof kAttacks / sizeof kAttacks[0];

// The steps: 50 twips towards the other fighter (only from further than 100) or away.
constexpr int kForward = 6, kBack = 4;
constexpr int kStepPause = 50;
constexpr float kStepLength = 50, kCloseDistance = 100;

// The computer draws among 20 choices below this distance, among 8 above it.
constexpr float kReachZone = 450;

constexpr int kMortStart = 1, kMortLast = 500;  // the death animation's intervals, in ms
constexpr float kDeathSlide = 50;

const char* const kBannerStart = "COMBATTEZ !!!";
const char* const kVictory = "VICTOIRE !!!";
const char* const kDefeat = "PERDU...";
const char* const kNextFight = "Appuyez sur Entrée pour un nouveau combat";

constexpr double kStartP1 = 1365, kStartP2 = 2520;
constexpr char kFullLife[] = "100";
constexpr int kTempsStart = 100, kOrdiTick = 100;  // ms

float leftOf(const tk::Image& fighter) { return static_cast<float>(fighter.Left()); }

// The move a computer's choice makes: attacks 6 to 11, step forward above 15, step back
// below 5 (0 included); 5 and 12 to 15 make none.
int moveOfChoice(int choice) {
    if (choice >= kFirstAttackChoice && choice < kFirstAttackChoice + kAttackCount) {
        return kAttacks[choice - kFirstAttackChoice].digit;
    }
    if (choice > 15) return kForward;
    if (choice < 5) return kBack;
    return 0;
}

tk::Label& makeLabel(tk::Label& label, const char* caption, double size = 8.25, bool bold = false) {
    label.setCaption(caption);
    label.setBackStyle(tk::backStyle::Transparent);
    label.setFont(tk::Font{"MS Sans Serif", size, bold});
    return label;
}

}  // namespace

Form1::Form1(tk::Runtime& rt)
    : tk::Form(rt, "Form1"),
      LI1(*this, "LI1", 0, kPoses - 1),
      LI2(*this, "LI2", 0, kPoses - 1),
      P1(*this, "P1"),
      P2(*this, "P2"),
      VP1(*this, "VP1"),
      Label1(*this, "Label1"),
      VP2(*this, "VP2"),
      Label2(*this, "Label2"),
      FIGHT(*this, "FIGHT"),
      ENCORE(*this, "ENCORE"),
      Command1(*this, "Command1"),
      TEMPS(*this, "TEMPS"),
      ORDI(*this, "ORDI"),
      MORT(*this, "MORT") {
    initFightPictures();
    setCaption("BASTORNADE");
    setBorderStyle(tk::border::FixedSingle);
    setMinButton(false);
    setMaxButton(false);
    setForeColor(tk::colours::Red);  // the blood marks
    setAutoRedraw(true);
    setPicture(tk::Picture::load(":/fight/arena.png"));
    Move(3750, 3090);
    setSize(4440, 3030);
    buildControls();
}

void Form1::buildControls() {
    for (int k = 0; k < kPoses; ++k) {
        const QString number = QString::number(k).rightJustified(2, '0');
        LI1[k].setPicture(tk::Picture::load(":/fight/p1_" + number + ".xpm"));
        LI2[k].setPicture(tk::Picture::load(":/fight/p2_" + number + ".xpm"));
        LI1[k].Move(kPoseLeft[k], 1365, 480, 480);
        LI2[k].Move(kPoseLeft[k], 1890, 480, 480);
    }
    P1.Move(kStartP1, kFighterTop, 480, 480);
    P2.Move(kStartP2, kFighterTop, 480, 480);

    makeLabel(VP1, kFullLife, 13.5).Move(210, 0, 540, 330);
    makeLabel(Label1, "%").Move(735, 105, 330, 225);
    makeLabel(VP2, kFullLife, 13.5).Move(3570, 0, 540, 330);
    makeLabel(Label2, "%").Move(4095, 105, 330, 225);
    makeLabel(FIGHT, kBannerStart, 18, true).Move(735, 210, 3060, 540);
    FIGHT.setAlignment(tk::align::Centre);
    // In the strip of sky between the banner's text and the fighters' heads, across the window.
    makeLabel(ENCORE, kNextFight, 8.25, true).Move(0, 540, 4440, 195);
    ENCORE.setAlignment(tk::align::Centre);
    ENCORE.setVisible(false);

    Command1.Move(4200, 1050, 225, 240);
    Command1.setCaption("?");
    Command1.onClick = [this] { help(); };
    Command1.onKeyPress = [this](int charCode) { keyPressed(charCode); };

    TEMPS.setInterval(kTempsStart);
    TEMPS.onTimer = [this] { endMoves(); };
    ORDI.setInterval(kOrdiTick);
    ORDI.onTimer = [this] { computerTick(); };
    MORT.setInterval(0);
    MORT.onTimer = [this] { deathStep(); };
}

void Form1::onLoad() {
    setPose(P1, kRest);
    setPose(P2, kRest);
    setIcon(P1.picture());
    // Half the window's outer height, so that only the top strip shows: life points, banner,
    // fighters and the "?" button over the arena, with the pose rows below out of sight. With
    // a fixed window's usual 24 pixels of caption and borders, the client area keeps
    // (3030 + 360) / 2 - 360 = 1335 twips (89 pixels), down to just below the "?" button.
    constexpr double kFrame = 360;
    setHeight((Height() + kFrame) / 2 - kFrame);
}

// ---------------------------------------------------------------- fighters

const tk::ControlArray<tk::Image>& Form1::storeOf(const tk::Image& fighter) const {
    return &fighter == &P1 ? LI1 : LI2;
}

int Form1::pose(const tk::Image& fighter) const {
    if (fighter.picture().isNull()) return -1;
    const auto& store = storeOf(fighter);
    for (int k = 0; k < kPoses; ++k) {
        if (store[k].picture() == fighter.picture()) return k;
    }
    return -1;
}

void Form1::setPose(tk::Image& fighter, int k) { fighter.setPicture(storeOf(fighter)[k].picture()); }

double Form1::points(const tk::Label& vp) { return tk::CDbl(vp.Caption()); }

float Form1::distance() const { return leftOf(P2) - leftOf(P1); }

void Form1::SANG(int side) {
    for (int pass = 0; pass < 3; ++pass) {
        const float r1 = static_cast<float>(runtime().Rnd());
        const float r2 = static_cast<float>(runtime().Rnd());
        const float r3 = static_cast<float>(runtime().Rnd());
        const float r4 = static_cast<float>(runtime().Rnd());
        const float x1 = leftOf(P1) - 100 + 200 * r1;
        const float x2 = 200 * r2 + (leftOf(P2) + 400);
        const float y1 = 150 * r3 + (static_cast<float>(P1.Top()) + 375);
        const float y2 = 150 * r4 + (static_cast<float>(P2.Top()) + 375);
        if (side == 1) Box(x1, y1, x1 + 10, y1 + 5);
        if (side == 2) Box(x2, y2, x2 + 10, y2 + 5);
    }
}

// ---------------------------------------------------------------- moves

void Form1::startMove(Fighter mover, Fighter other, int digit) {
    if (!atRest(mover.image)) return;
    int pause = 0;
    for (int row = 0; row < kAttackCount; ++row) {
        if (kAttacks[row].digit == digit) {
            attack(mover, other, row);
            pause = kAttacks[row].pause;
        }
    }
    const bool forward = digit == kForward && distance() > kCloseDistance;
    if (forward || digit == kBack) {
        setPose(mover.image, kStride);
        mover.image.setLeft(leftOf(mover.image) + (forward ? 1 : -1) * mover.towards * kStepLength);
        pause = kStepPause;
    }
    // Only a move that starts restarts the end-of-move countdown: a key or a tick that starts
    // nothing leaves it running, so that a move already under way still ends.
    if (pause > 0) TEMPS.setInterval(pause);
}

void Form1::attack(Fighter attacker, Fighter defender, int row) {
    const Attack& a = kAttacks[row];
    setPose(attacker.image, a.pose);
    // The distance is below the reach (seen from the computer's side for its attacks). A
    // defender that has crossed over is hit too.
    const float t = attacker.towards;
    const bool hit =
        atRest(defender.image) && t * leftOf(defender.image) - a.reach < t * leftOf(attacker.image);
    if (!hit) return;
    attacker.image.ZOrder(tk::zOrder::Front);
    const float from = a.placed ? leftOf(attacker.image) : leftOf(defender.image);
    if (!a.pushFirst) setPose(defender.image, a.hitPose);
    defender.image.setLeft(from + t * a.shift);
    if (a.pushFirst) setPose(defender.image, a.hitPose);
    defender.life.setCaption(tk::CStr(points(defender.life) - a.damage));
    SANG(defender.side);
}

// A key press, on the form or on the "?" button, whichever holds the keyboard focus.
void Form1::onKeyPress(int charCode) {
    runtime().Randomize();
    keyPressed(charCode);
}

void Form1::keyPressed(int charCode) {
    if (charCode == tk::key::Return && over()) {
        REVANCHE();
        return;
    }
    FIGHT.setCaption("");
    if (charCode >= '1' && charCode <= '9') startMove(player(), computer(), charCode - '0');
    if (points(VP2) == 0) FIGHT.setCaption(kVictory);
    if (points(VP1) == 0) FIGHT.setCaption(kDefeat);
}

void Form1::computerTick() {
    int choice = 0;
    if (atRest(P2)) {
        const float d = distance();
        if (d < kReachZone) choice = static_cast<int>(tk::Int(20 * runtime().Rnd())) + 1;
        else if (d > kReachZone) choice = static_cast<int>(tk::Int(8 * runtime().Rnd())) + 12;
    }
    startMove(computer(), player(), moveOfChoice(choice));
}

// ---------------------------------------------------------------- end of moves, knock-out

void Form1::endMoves() {
    setPose(P1, kRest);
    setPose(P2, kRest);
    if (points(VP2) <= 0) knockOut(computer(), player(), kVictory);
    if (points(VP1) <= 0) knockOut(player(), computer(), kDefeat);
    TEMPS.setInterval(0);
}

void Form1::knockOut(Fighter loser, Fighter winner, const char* banner) {
    loser.life.setCaption("0");
    setPose(loser.image, kStagger);
    setPose(winner.image, kWinner);
    FIGHT.setCaption(banner);
    MORT.setInterval(kMortStart);
}

// The loser slides away from the winner, bleeding and shaking, with ever longer intervals,
// and lies down once the interval passes 500 ms.
void Form1::deathStep() {
    const int r = static_cast<int>(tk::Int(2 * runtime().Rnd())) + 1;
    if (points(VP1) == 0) slideDying(player(), r);
    if (points(VP2) == 0) slideDying(computer(), r);
    MORT.setInterval(static_cast<int>(tk::roundEven(MORT.Interval() * 1.5)));
    if (points(VP1) == 0 && MORT.Interval() > kMortLast) {
        MORT.setInterval(0);
        setPose(P1, kLying);
    }
    if (points(VP2) == 0 && MORT.Interval() > kMortLast) {
        MORT.setInterval(0);
        setPose(P2, kLying);
    }
    ENCORE.setVisible(over());
}

void Form1::slideDying(Fighter loser, int r) {
    loser.image.setLeft(leftOf(loser.image) - loser.towards * kDeathSlide);
    SANG(loser.side);
    SANG(loser.side);
    setPose(loser.image, r == 1 ? kStagger : kHead);
}

// ---------------------------------------------------------------- the next fight

bool Form1::over() const { return pose(P1) == kLying || pose(P2) == kLying; }

void Form1::REVANCHE() {
    Cls();
    for (Fighter f : {player(), computer()}) {
        setPose(f.image, kRest);
        f.life.setCaption(kFullLife);
    }
    P1.setLeft(kStartP1);
    P2.setLeft(kStartP2);
    FIGHT.setCaption(kBannerStart);
    ENCORE.setVisible(false);
    MORT.setInterval(0);
    TEMPS.setInterval(kTempsStart);
    ORDI.setInterval(kOrdiTick);  // its next tick comes a whole tick after the new start
}

// ---------------------------------------------------------------- help

void Form1::help() {
    runtime().MsgBox("BASTORNADE : <le défoulloir suprême>\r\rTouches :1,2,3,4,6,7,8,9 du clavier numérique",
                     tk::msg::OkOnly);
    runtime().MsgBox(
        "Bastornade, le jeu de combat de la collection Quarzelle."
        "\r"
        "Jeu libre : copiez-le et offrez-le à vos amis.",
        tk::msg::OkOnly);
}

}  // namespace fight
