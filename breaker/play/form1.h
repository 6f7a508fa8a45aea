// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The play screen: a black full-screen playfield with two side walls, a deadly bar along the
// bottom, the racket, the ball and a wall of up to 304 bricks read from a level file.
//
// The ball finds what it touches by reading the colour of single points of the form around
// it (the colour probe): anything drawn in a colour is solid, the racket is a window of its
// own and reads -1, and the struck brick is found back from the probe's place on the grid.
#include <cstdint>
#include <set>
#include <string>

#include "breaker/common/constants.h"
#include "breaker/common/offers.h"
#include "breaker/common/soundbank.h"
#include "breaker/common/stepclock.h"
#include "breaker/play/keyracket.h"
#include "breaker/play/padracket.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace levelfile {
struct Cell;
}

namespace breaker {

class Game;

class Form1 : public tk::Form {
public:
    Form1(tk::Runtime& rt, Game& game);

    // ---- controls
    tk::PictureBox r1;                   // the racket
    tk::PictureBox bal;                  // the ball
    tk::ControlArray<tk::Shape> h;       // the bricks, index = brick number
    tk::ControlArray<tk::Shape> b;       // left and right walls
    tk::Shape bb;                        // the deadly bottom bar
    tk::Shape aaa;                       // a marker moved off screen every fourth step
    tk::ControlArray<tk::Label> Label1;  // (0) the level, (1) the lives
    tk::Label Label2;                    // the brick counter: destroyed/to destroy
    tk::Label mutedSign;                 // said while the game is silenced
    tk::Timer pacer;                     // runs the steps that have fallen due

    // ---- shared with the other screens
    int vie = 0;                         // lives left
    bool ttc = true;                     // the next load is the first of this game: no life for it
    std::int32_t dd = kDefaultSpeed;     // speed of a step: the larger, the slower (see forr)
    int o1 = 0, o2 = 0, o3 = 0, o4 = 0;  // display mode to restore on leaving

    // ---- the game
    int niveau = 0;        // before a load the level file to read, after it the level shown
    int nb = 0;            // unbreakable bricks of the level, from its file
    int gr = 0;            // bricks shown when the level was loaded
    int de = 0;            // bricks destroyed in this level
    int t = 0;             // 1 while the ball is in play, 0 while it rests on the racket
    float xx = 0, yy = 0;  // ball position in play
    int ax = 0, ay = 0;    // ball displacement per step, twips
    tk::Colour a1 = 0, a2 = 0, a3 = 0, a4 = 0;  // probes above, right, below, left
    double di = 1;                              // scale of the racket's rebound zones
    int gros = 0;                               // racket size: 0 normal, 1 large, 2 small
    Offer bon = Offer::None;                    // the bonus on offer
    int by = -1;                                // steps left to take the offer; negative when none stands
    int plu = 0;                                // bonuses taken towards the next extra life
    int bl = 0;                                 // steps since the racket or a destroyed brick
    bool blow = false;                          // a brick was destroyed and not yet accounted for
    bool lm = false;                            // an unbreakable brick was struck in this step
    bool gig = false;                           // the gun is armed
    bool prr = false;                           // a shot is in flight
    float grr = 0, grr2 = 0;                    // the shot's lower end and its x
    std::int16_t lleft = -1;                    // -1: the next shot leaves from the racket's left end
    bool fin = false;                           // the player asked to leave
    int o = 0;                                  // step counter of the marker

    // ---- procedures
    void level();         // loads level file `niveau`
    void step(double x);  // one step of the game, the pointer at x
    double forr() const;  // the wait between two steps, in ms, set by dd (no busy-wait)
    void roott();         // every fourth step, moves the marker
    void points();        // moves the ball one displacement, reads the four probes, ages the offer
    void cond();          // the rebounds off what the probes found (bricks, walls, ceiling)
    void coll1();         // the brick above the ball: struck (destroyed, or heard when unbreakable)
    void coll2();         // the brick below
    void coll3();         // the brick to the right
    void coll4();         // the brick to the left
    void fine();          // ends a look-up: the marker, and the sound of a ball beside a window
    void collra();        // the rebound off the racket, by the zone it lands on
    void bonus();         // the roll for an offer after a destroyed brick
    void resetra();       // the racket without an offer
    void butt1();         // fires a shot from one end of the racket, in turn
    void butt2();         // takes the offer standing (every tenth one taken also gives a life)
    void tir();           // moves the shot in flight and strikes what it reaches
    void dead();          // a life lost: the ball goes back to rest on the racket
    void finito();        // leaves the play screen: victory, game over or goodbye
    void launch();        // sends the resting ball off the racket

    // Runs the steps that have fallen due by the host's steady clock (the pacer's tick). While the
    // ball rests on the racket under a still pointer the pacer sleeps.
    void pace();

protected:
    void onLoad() override;
    void onActivate() override;
    void onKeyDown(int keyCode, int shift) override;
    void onKeyUp(int keyCode, int shift) override;
    void onClose() override;
    void onMouseDown(int button, int shift, double x, double y) override;
    void onMouseUp(int button, int shift, double x, double y) override;
    void onMouseMove(int buttons, int shift, double x, double y) override;
    void onPadStick(double x, double y) override;
    void onPadButton(unsigned button, bool down) override;

private:
    void buildControls();
    void buildWalls();
    void buildLabels();
    void buildMutedSign();
    void showMuted();
    void muteKey(bool down);  // M silences the sounds or lets them be heard again
    void placeLabels();
    void placeWalls();
    void newGame();
    void loadLevel();
    void beginLevel();
    void levelFailed();
    void levelUnplayable(int error);
    std::string onDisk(const std::string& file) const;  // where a data file lies on this machine
    void placeBrick(int i, const levelfile::Cell& cell);
    void saveBestLevel();
    bool nextLevelExists();
    int bestLevel() const;
    bool account();
    void stallRule();
    void strike(bool inWall, double column, double row, Sound unbreakableSound, Sound destroyedSound);
    void hitBrick(tk::Shape& brick, Sound unbreakableSound, Sound destroyedSound);
    tk::Shape* brickAt(double column, double row);  // none outside the grid
    void toggleMarker();
    void restBallOnRacket();
    double restingLeft() const;
    bool ballOnRacket() const;
    // The next pacer tick shows the resting ball on the racket.
    void showRestingBallSoon();
    void moveRacket(double x);
    void resetPlay();
    void normalPictures();
    void ballCheck();
    void changeBall(int picture);
    void changeRacket(int size, double zones);
    void backToMedium();
    void changeSpeed(std::int32_t change);
    void take(Offer offer);
    void drawShot(tk::Colour colour);
    void dropShot();
    void showLives();
    void showCounter();
    long long toBreak() const;  // gr - nb, wide enough for any count line
    void pause(const std::string& prompt);
    void leave(tk::Form& next);
    void confine(bool on);
    void sound(Sound k);
    double racketX();  // where the racket goes: the one place that says it
    double pointerX();
    Travel travel() const;  // where the racket's left end may stand
    void buttonDown(int button);
    void buttonUp(int button);
    bool buttonKey(int keyCode, bool down);  // Space and B stand for the left and right buttons
    void standIn(int id, int button, bool down);
    void racketKeyDown(int keyCode, int shift);
    void racketKeysLetGo();  // the keys and the controller let go
    // What carries the racket: the pointer, the keys or a game controller, whichever moved last.
    enum class Lead { Pointer, Keys, Pad };
    void takeLead(Lead lead);
    bool carried() const;  // the keys or the controller, leading, carry the racket on
    void padFromRacket(double nowMs);
    const tk::Picture& stored(int n) const;

    Game& game_;
    StepClock clock_;                    // when the steps of the ball in play fall due
    double lastPointerX_ = 0;            // from the last pointer motion, when the host cannot tell
    double lastStepX_ = -1;              // the pointer x of the last step
    bool restStepDue_ = false;           // a step must show the resting ball before anything else
    bool bestLevelUnsavedTold_ = false;  // the player knows the best level cannot be saved
    bool confined_ = false;
    KeyRacket keys_;                // the racket under the arrow keys
    PadRacket pad_;                 // the racket under a game controller
    Lead lead_ = Lead::Pointer;     // what moved the racket last
    double pointerAtLead_ = 0;      // the pointer's x when the keys or the controller took the lead
    std::set<int> buttonKeysDown_;  // Space, B and the controller's A and B held: their repeats
                                    // are no new presses
    bool muteKeyDown_ = false;      // M held: its repeats change nothing
};

}  // namespace breaker
