// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level editor: one full-screen form with the 304 cells of a wall, painted with the mouse,
// and the buttons that save the wall as a level file, load one back, and quit.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "history.h"
#include "status.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/host.h"
#include "trial.h"

namespace editor {

class Form1 : public tk::Form {
public:
    explicit Form1(tk::Runtime& rt);

    tk::ControlArray<tk::Shape> h;  // the cells
    tk::TextBox Text1;              // number of the level to save or load
    tk::Label Label1;               // the help text
    tk::Label Label2;               // "Numéro du niveau :"
    tk::CommandButton Command1;     // Quitter
    tk::CommandButton Command2;     // Enregistrer niveau
    tk::CommandButton Command3;     // Charger
    tk::CommandButton Command4;     // Vue d'ensemble
    tk::CommandButton Command5;     // Init
    tk::CommandButton Command6;     // Pick
    tk::CheckBox Check1;            // Briques incassables
    tk::CheckBox Check2;            // Dessiner en bloc
    tk::CommonDialog CommonDialog1;
    StatusLine status;  // beside "Charger": colour, cell under the pointer, what the buttons do

    int gomme = 1;           // 1: the right button empties cells; 0: it makes unbreakable bricks
    int bloc = 0;            // 1: the left button paints cells with `couleur`
    tk::Colour couleur = 0;  // the colour of block painting
    int pick = 0;            // 1: the next left-button move over a cell takes its colour

    // The cell under a point of the form (twips), or -1: the column and row count from the
    // form's left edge, not from the grid's margin.
    static int cellAt(double x, double y);
    // The cells a straight move of the pointer crosses, from (x0, y0) to (x1, y1), in order:
    // a quick drag paints every one, not only those where the pointer was seen.
    static std::vector<int> cellsBetween(double x0, double y0, double x1, double y1);
    bool wallEmpty() const;
    // The wall differs from the one last saved or loaded (or the empty one at the start): the
    // window's title then begins with "*".
    bool modified() const;

    // Saves the wall as level Text1 (the button's work once the number and the wall passed).
    void enr();
    // Quits the editor (after the confirmation).
    void finito();
    // Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z): the wall as it stood before the last action, and
    // back again. Nothing to undo or redo does nothing.
    void undo();
    void redo();
    // F5: the wall as it stands, played in the game at once through `trial`; nothing is saved.
    void essai();
    Trial* trial = nullptr;  // given by the program; none: F5 does nothing

    static const std::string kHelp;
    // The last level number the game can keep: level N is shown, and kept in a player's chunk
    // file, as N + 1, a 16-bit number.
    static constexpr int kLastLevel = 32766;

protected:
    void onLoad() override;
    void onActivate() override;
    void onMouseDown(int button, int shift, double x, double y) override;
    void onMouseUp(int button, int shift, double x, double y) override;
    void onMouseMove(int buttons, int shift, double x, double y) override;
    void onKeyDown(int keyCode, int shift) override;
    void onClose() override;

private:
    void buildControls();
    void placeButtons();
    int firstFreeLevel();
    void layGrid();
    void setBorders(tk::Colour colour);
    void chooseCellColour(int i);
    bool refusedColour();  // the dialog holds the bottom bar's colour: says so
    // A drag paints from where the pointer was last seen in it to where it is now.
    struct Spot {
        double x, y;
    };
    void paintAlong(const std::optional<Spot>& from, double x, double y, tk::Colour colour);
    std::optional<Spot> dragAt;  // the pointer's last place in a drag under way
    // The status line and the title, after each event: they show the state as it is.
    void showState();
    int pointed = -1;       // the cell under the pointer
    levelfile::Wall saved;  // the wall as last saved or loaded
    void markSaved() { saved = cells(); }

    // The actions undo takes back, one step each: a drag of the mouse from press to release,
    // or what `action` does (whatever was under way before it is a step of its own).
    WallState wall() const;
    levelfile::Wall cells() const;  // the wall as a level file holds it
    void showWall(const WallState& wall);
    void beginAction();
    void asOneStep(const std::function<void()>& action);
    History history;

    // Clicks.
    void Check1_Click();
    void Check2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();

    // Saving and loading (disk.cpp).
    bool levelIsFree(const std::string& number);  // no file at all under its name
    bool levelNameRefused();                      // Text1 cannot name a file: says so
    bool numberRefused();                         // Text1 is not a level number the game plays: says so
    bool gapRefused();  // Text1 leaves a gap after the last level, and the designer says No
    bool writeLevel();
    void charger();
    void readLevel();
    std::string missing() const;  // what a load that failed says first
    void message(const std::string& text, tk::msg::Style style);
    bool askYes(const std::string& question);
};

}  // namespace editor
