#pragma once
// The screens around the play screen: speed, level choice and picture store, victory,
// game over, title and goodbye.
#include <cstdint>
#include <deque>
#include <string>

#include "stepclock.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace breaker {

class Game;
class SoundBank;

// The look the brick-breaker's screens share: black, borderless, maximised, out of the task
// bar; with hidePointer the pointer is the blank picture, so none is seen.
void fullScreenLook(tk::Form& form, bool hidePointer);

// The zoom of the speed, victory and game-over screens: the picture grows as a square from the
// middle of the screen to 6000 x 6000 twips, drawn frame after frame.
void zoom(tk::Form& form, tk::Image& image, const tk::Picture& picture);

// Speed screen: the title card zooms in, then a ball bounces inside it at the speed the game
// will have; F1 slows it down, F2 speeds it up, a left click starts the game.
class Form2 : public tk::Form {
public:
    Form2(tk::Runtime& rt, Game& game);
    tk::PictureBox Picture1;  // the title card
    tk::Image Image1;         // the title card as it zooms in
    tk::PictureBox ball;      // the demonstration ball
    tk::Label Label1;         // kept hidden
    tk::Shape aaa;            // a marker moved off screen every fourth step
    tk::Timer pacer;          // runs the ball's steps that have fallen due
    std::int32_t dd1 = 25000;  // the speed: steps of the play screen slow down as it grows
    double xx = 0, yy = 0;     // the ball's place
    int ax1 = 0, ay1 = 0;      // its move per step
    std::int32_t orp = 0;      // step counter of the marker
    void finito();
    void step();  // one step of the demonstration ball

protected:
    void onLoad() override;
    void onActivate() override;
    void onKeyDown(int keyCode, int shift) override;
    void onMouseDown(int button, int shift, double x, double y) override;

private:
    void burst();
    void leave(tk::Form& next);
    void pace();
    void rebound(tk::Colour above, tk::Colour right, tk::Colour below, tk::Colour left);
    Game& game_;
    StepClock clock_;
};

// Level-choice screen: lives from droits, the best level from the player's chunk file, and
// the offer to continue there (left band OUI, right band NON, centre band: leave the game).
// It also keeps, in hidden picture boxes, the pictures that the play screen puts on its ball
// and racket.
class Form3 : public tk::Form {
public:
    Form3(tk::Runtime& rt, Game& game);
    std::int16_t frontt = 51;  // lives a game from level 1 starts with
    bool openn = false;        // the player chose to continue at the best level
    std::string niv = "0";     // best level reached, as text; "0" when none
    // The picture store: Picture(1) to Picture(33).
    tk::PictureBox& Picture(int n) { return pictures_.at(static_cast<std::size_t>(n - 1)); }
    tk::Label Label1;                        // the question, over the centre band
    tk::ControlArray<tk::PictureBox> iconn;  // pointers over the left, centre and right bands
    std::int16_t moumo = 0;                  // -1 once the question is up: the bands choose
    void finito();

protected:
    void onLoad() override;
    void onActivate() override;
    void onMouseMove(int buttons, int shift, double x, double y) override;

private:
    void readDroits();
    bool readBestLevel();  // false when there is no best level to offer
    void askToContinue();
    std::string question() const;
    void usePointer(int k);
    void fillStore();
    Game& game_;
    std::deque<tk::PictureBox> pictures_;
};

// What the victory and game-over screens share: their picture zooms in, a left click goes back
// to the level choice, Escape to the goodbye screen.
class EndScreen : public tk::Form {
public:
    EndScreen(tk::Runtime& rt, Game& game, const std::string& name);
    tk::PictureBox Picture1;  // the screen's picture
    tk::Image Image1;         // the picture as it zooms in
    void finito();

protected:
    void onLoad() override;
    void onActivate() override;
    void onKeyDown(int keyCode, int shift) override;
    void onMouseDown(int button, int shift, double x, double y) override;
    Game& game_;
};

// Victory: marks the player as having finished the game.
class Form4 : public EndScreen {
public:
    Form4(tk::Runtime& rt, Game& game) : EndScreen(rt, game, "Form4") {}

protected:
    void onLoad() override;
    void onActivate() override;
};

// Game over.
class Form5 : public EndScreen {
public:
    Form5(tk::Runtime& rt, Game& game) : EndScreen(rt, game, "Form5") {}

protected:
    void onLoad() override;
};

// Title screen: the player signs in with a user name; it also holds the sound bank every
// screen uses.
class Form6 : public tk::Form {
public:
    Form6(tk::Runtime& rt, Game& game, SoundBank* bank);
    tk::Timer Tim;          // scrolls the banner
    tk::PictureBox ban;     // the credits banner along the bottom edge
    std::string inp;        // the signed-in player's name
    std::int16_t v = 0;     // -1 when this player has finished the game
    SoundBank* const bank;  // none in the silent build
    void finito();

protected:
    void onLoad() override;
    void onActivate() override;
    void onKeyDown(int keyCode, int shift) override;
    void onMouseDown(int button, int shift, double x, double y) override;

private:
    void scrollBanner();
    void leave(tk::Form& next);
    void signIn();
    bool nameRefused();  // shows why when the rule broken has a message
    void checkFinished();
    Game& game_;
};

// Start-up: stars fly towards the viewer, a frame at each pointer motion, until a left click
// leads to the title screen. The silent build goes straight on to the title screen.
class Form8 : public tk::Form {
public:
    Form8(tk::Runtime& rt, Game& game);
    tk::PictureBox Picture1;                   // where the animation shows
    tk::ControlArray<tk::PictureBox> Picture2;  // the ten frames
    tk::PictureBox Picture3;                   // a small box moved at each frame
    std::int16_t number = 0;                   // the frame on show
    void hyy();
    void finito();

protected:
    void onLoad() override;
    void onActivate() override;
    void onKeyDown(int keyCode, int shift) override;
    void onMouseDown(int button, int shift, double x, double y) override;
    void onMouseMove(int buttons, int shift, double x, double y) override;

private:
    Game& game_;
};

// Goodbye: ends the program.
class Form7 : public tk::Form {
public:
    Form7(tk::Runtime& rt, Game& game);

protected:
    void onActivate() override;
};

}  // namespace breaker
