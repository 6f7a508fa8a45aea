// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo in the editor: the history on its own, then the form's actions as the designer
// makes them (drags from press to release, colour choices, Init, Charger) and the keys.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "editor/history.h"
#include "editorfixture.h"
#include "tests/support/casename.h"

namespace edtest {
namespace {

using editor::CellState;
using editor::History;
using editor::WallState;

// ---------------------------------------------------------------- the history alone

// The same walls, or the first cells where they differ.
::testing::AssertionResult sameWall(const WallState& got, const WallState& expected) {
    std::string diff;
    int shown = 0;
    for (int i = 0; i < 304 && shown < 5; ++i) {
        const CellState &g = got[i], &e = expected[i];
        if (g == e) continue;
        ++shown;
        diff += " cell " + std::to_string(i) + ": " + std::to_string(g.top) + "," + std::to_string(g.left) +
                " colour " + std::to_string(g.fill) + (g.visible ? "" : " hidden") + " instead of " +
                std::to_string(e.top) + "," + std::to_string(e.left) + " colour " + std::to_string(e.fill) +
                (e.visible ? "" : " hidden") + ";";
    }
    if (diff.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "walls differ:" << diff;
}

WallState emptyWall() {
    WallState w;
    for (int i = 0; i < 304; ++i) w[i] = {255.0 * (i / 19), 100.0 + 495 * (i % 19), 0, true};
    return w;
}

// One action of the history: the wall changed by `change` between begin and end.
void act(History& history, WallState& wall, const std::function<void(WallState&)>& change) {
    history.begin(wall);
    change(wall);
    history.end(wall);
}

void paintCell(History& history, WallState& wall, int i, tk::Colour c) {
    act(history, wall, [&](WallState& w) { w[i].fill = c; });
}

TEST(History, NothingToUndoOrRedoLeavesTheWallAlone) {
    History history;
    WallState wall = emptyWall();
    wall[3].fill = 0x123456;
    const WallState before = wall;
    EXPECT_FALSE(history.undo(wall));
    EXPECT_FALSE(history.redo(wall));
    act(history, wall, [](WallState&) {});  // an action that changed nothing
    act(history, wall, [](WallState& w) {   // nor this one: changed and changed back
        w[5].fill = 0xFF;
        w[5].fill = 0;
    });
    EXPECT_EQ(history.undoable(), 0u);
    EXPECT_FALSE(history.undo(wall));
    EXPECT_TRUE(sameWall(wall, before));
}

TEST(History, UndoesAndRedoesStepsInTurn) {
    History history;
    WallState wall = emptyWall();
    std::vector<WallState> seen{wall};
    paintCell(history, wall, 0, 0xAA);
    seen.push_back(wall);
    act(history, wall, [](WallState& w) {  // a whole-wall step: a load, with places and hiding
        for (CellState& c : w) c = {c.top + 15, c.left, 0x0080C0FF, false};
    });
    seen.push_back(wall);
    paintCell(history, wall, 0, 0xBB);
    seen.push_back(wall);
    for (int k = 2; k >= 0; --k) {
        ASSERT_TRUE(history.undo(wall));
        EXPECT_TRUE(sameWall(wall, seen[k])) << "undo back to " << k;
    }
    EXPECT_FALSE(history.undo(wall));
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(history.redo(wall));
        EXPECT_TRUE(sameWall(wall, seen[k])) << "redo to " << k;
    }
    EXPECT_FALSE(history.redo(wall));
    EXPECT_TRUE(sameWall(wall, seen[3]));
}

TEST(History, BeginDuringAnActionIsPartOfIt) {
    History history;
    WallState wall = emptyWall();
    history.begin(wall);
    wall[1].fill = 0x11;
    history.begin(wall);
    wall[2].fill = 0x22;
    EXPECT_TRUE(history.underway());
    history.end(wall);
    history.end(wall);  // nothing under way: no second step
    EXPECT_EQ(history.undoable(), 1u);
    ASSERT_TRUE(history.undo(wall));
    EXPECT_TRUE(sameWall(wall, emptyWall()));
}

TEST(History, NewActionAfterUndosDropsTheRedoSteps) {
    History history;
    WallState wall = emptyWall();
    paintCell(history, wall, 0, 0xAA);
    paintCell(history, wall, 1, 0xBB);
    ASSERT_TRUE(history.undo(wall));
    ASSERT_TRUE(history.undo(wall));
    paintCell(history, wall, 2, 0xCC);
    EXPECT_EQ(history.redoable(), 0u);
    EXPECT_FALSE(history.redo(wall));
    EXPECT_EQ(wall[2].fill, 0xCC);
    EXPECT_EQ(wall[0].fill, 0);
    EXPECT_EQ(wall[1].fill, 0);
    // an action that changed nothing keeps them
    ASSERT_TRUE(history.undo(wall));
    act(history, wall, [](WallState&) {});
    EXPECT_TRUE(history.redo(wall));
    EXPECT_EQ(wall[2].fill, 0xCC);
}

// Undo or redo while an action is under way (the button still held) ends it first: undo takes
// it back, and redo finds the steps it dropped gone.
TEST(History, ActionUnderWayEndsBeforeUndoOrRedo) {
    History history;
    WallState wall = emptyWall();
    paintCell(history, wall, 0, 0xAA);
    history.begin(wall);
    wall[7].fill = 0x77;
    ASSERT_TRUE(history.undo(wall));
    EXPECT_FALSE(history.underway());
    EXPECT_EQ(wall[7].fill, 0);
    EXPECT_EQ(wall[0].fill, 0xAA);

    ASSERT_TRUE(history.undo(wall));  // cell 0 too: one step to redo
    history.begin(wall);
    wall[8].fill = 0x88;
    EXPECT_FALSE(history.redo(wall));
    EXPECT_EQ(wall[8].fill, 0x88);
    EXPECT_EQ(wall[0].fill, 0);
}

TEST(History, KeepsItsBoundDroppingTheOldestSteps) {
    History history(3);
    WallState wall = emptyWall();
    for (int i = 0; i < 5; ++i) paintCell(history, wall, i, 0x10 + i);
    EXPECT_EQ(history.undoable(), 3u);
    while (history.undo(wall)) {}
    for (int i = 0; i < 5; ++i) EXPECT_EQ(wall[i].fill, i < 2 ? 0x10 + i : 0) << i;
    while (history.redo(wall)) {}
    for (int i = 0; i < 5; ++i) EXPECT_EQ(wall[i].fill, 0x10 + i) << i;
}

// ---------------------------------------------------------------- the editor's actions

class Undo : public Editor {
public:
    void SetUp() override {
        Editor::SetUp();
        start();
    }
    // What undo gives back: every cell's colour, place and visibility.
    WallState wall() const {
        WallState w;
        for (int i = 0; i < 304; ++i) {
            const tk::Shape& c = form->h[i];
            w[i] = {c.Top(), c.Left(), c.FillColor(), c.Visible()};
        }
        return w;
    }
    void key(int keyCode, int shift) { form->deliverKeyDown(keyCode, shift); }
    void undo() { key('Z', 2); }
    void redo() { key('Y', 2); }
    // A drag with one button, from press to release, through the middles of `cells`.
    void drag(int button, std::initializer_list<int> cells) {
        const int first = *cells.begin();
        form->deliverMouseDown(button, 0, cx(first), cy(first));
        for (int i : cells) paint(button, i);
        form->deliverMouseUp(button, 0, cx(first), cy(first));
    }
    void blockMode(tk::Colour c) {
        host.answerColor(true, c);
        click(form->Check2);
        ASSERT_EQ(form->bloc, 1);
    }
    // Charger (Oui to its question over a wall that is not empty), the level file holding
    // `content`.
    void load(const std::string& content) {
        setBytes("level0", content);
        if (!form->wallEmpty()) host.answerMsgBox(tk::msg::Yes);
        click(form->Command3);
    }
    // A wall to start from: a few bricks of each kind.
    void paintSomething() {
        for (int i : {0, 1, 2, 40, 41}) form->h[i].setFillColor(0x00AA00 + i);
        for (int i : {60, 61}) form->h[i].setFillColor(kUnbreakable);
    }
    using Editor::click;
    using Editor::form;
    using Editor::host;
    using Editor::level;
    using Editor::setBytes;
};

struct Action {
    const char* what;
    std::function<void(Undo&)> run;
};

void PrintTo(const Action& a, std::ostream* os) { *os << a.what; }

class OneStep : public Undo, public ::testing::WithParamInterface<Action> {};

// Each action as the designer sees it is one step: Ctrl+Z gives the wall back whole as it
// was before it, Ctrl+Y and Ctrl+Shift+Z make it again.
TEST_P(OneStep, IsUndoneAndRedoneWhole) {
    paintSomething();
    const WallState before = wall();
    GetParam().run(*this);
    const WallState after = wall();
    ASSERT_FALSE(sameWall(after, before)) << "the action changed nothing";
    undo();
    EXPECT_TRUE(sameWall(wall(), before));
    redo();
    EXPECT_TRUE(sameWall(wall(), after));
    undo();
    EXPECT_TRUE(sameWall(wall(), before));
    key('Z', 3);  // Ctrl+Shift+Z
    EXPECT_TRUE(sameWall(wall(), after));
    undo();
    EXPECT_TRUE(sameWall(wall(), before));
    undo();  // nothing left: the wall stays
    EXPECT_TRUE(sameWall(wall(), before));
    EXPECT_EQ(host.pendingAnswers(), 0u);
}

std::string offTheGrid() {
    std::string file;
    for (int i = 0; i < 304; ++i) file += "15\r\n" + std::to_string(30 * i) + "\r\n255\r\n";
    return file + "0\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Actions, OneStep,
    ::testing::Values(
        Action{"a block drag across a row and down a column",
               [](Undo& u) {
                   u.blockMode(0x3366FF);
                   u.drag(1, {19, 20, 21, 22, 41, 60, 79});
               }},
        Action{"a right-button drag that erases",
               [](Undo& u) {
                   u.drag(2, {0, 1, 2, 3});
               }},
        Action{"a right-button drag of unbreakable bricks",
               [](Undo& u) {
                   u.click(u.form->Check1);
                   u.drag(2, {100, 101, 102, 0});
               }},
        Action{"a single-cell colour choice",
               [](Undo& u) {
                   u.host.answerColor(true, 0x0080FF);
                   u.drag(1, {40});
               }},
        Action{"the reserved colour refused in the single-cell dialog: the cell stays red",
               [](Undo& u) {
                   u.host.answerColor(true, kReserved);
                   u.host.answerMsgBox(tk::msg::Ok);
                   u.drag(1, {41});
               }},
        Action{"Init",
               [](Undo& u) {
                   u.host.answerMsgBox(tk::msg::Yes);
                   u.click(u.form->Command5);
               }},
        Action{"Charger",
               [](Undo& u) { u.load(Undo::level([](int i) { return i % 3 ? 0x0000FF * (i % 7) : 0; })); }},
        Action{"Charger of a level whose cells stand off the grid", [](Undo& u) { u.load(offTheGrid()); }},
        Action{"Charger of a level damaged half-way: the cells stay hidden",
               [](Undo& u) {
                   u.setBytes("level0", Undo::level([](int) { return 0x0000FF; }).substr(0, 2000));
                   u.host.answerMsgBox(tk::msg::Yes);
                   u.host.answerMsgBox(tk::msg::Ok);  // "Le niveau 0 n'existe pas."
                   u.click(u.form->Command3);
               }}),
    [](const auto& test) { return tktest::caseName(test.param.what); });

TEST_F(Undo, ActionsAreUndoneInTurnAndRedoneInTurn) {
    std::vector<WallState> seen{wall()};
    blockMode(0x3366FF);
    drag(1, {0, 1, 2});
    seen.push_back(wall());
    drag(1, {1, 20});
    seen.push_back(wall());
    drag(2, {2, 20, 21});  // the eraser
    seen.push_back(wall());
    click(form->Check2);  // block mode off
    host.answerColor(true, 0x00C000);
    drag(1, {100});
    seen.push_back(wall());
    host.answerMsgBox(tk::msg::Yes);
    click(form->Command5);
    seen.push_back(wall());
    for (int k = 4; k >= 0; --k) {
        undo();
        EXPECT_TRUE(sameWall(wall(), seen[k])) << "undo back to " << k;
    }
    for (int k = 1; k <= 5; ++k) {
        redo();
        EXPECT_TRUE(sameWall(wall(), seen[k])) << "redo to " << k;
    }
}

// A new action after undos drops the steps that could have been redone.
TEST_F(Undo, NewActionAfterUndosDropsTheRedoSteps) {
    blockMode(0x3366FF);
    drag(1, {0});
    drag(1, {1});
    undo();
    undo();
    drag(1, {5});
    const WallState now = wall();
    redo();
    EXPECT_TRUE(sameWall(wall(), now));
    EXPECT_EQ(fill(0), 0);
    EXPECT_EQ(fill(1), 0);
}

// Picking a colour, the modes, Vue d'ensemble, a colour choice cancelled, Init answered No, a
// load of a missing level: none changes the wall, none is a step.
TEST_F(Undo, WhatLeavesTheWallAloneIsNoStep) {
    blockMode(0x3366FF);
    drag(1, {7});
    const WallState painted = wall();
    click(form->Command6);  // Pick
    drag(1, {7});
    EXPECT_EQ(form->couleur, 0x3366FF);
    click(form->Check1);
    click(form->Check1);
    click(form->Command4);
    click(form->Check2);  // block mode off
    host.answerColor(false);
    drag(1, {7});
    host.answerMsgBox(tk::msg::No);
    click(form->Command5);
    form->Text1.setText("9");
    host.answerMsgBox(tk::msg::Yes);
    host.answerMsgBox(tk::msg::Ok);
    click(form->Command3);
    drag(2, {200});                              // erasing an empty cell
    form->deliverMouseDown(1, 0, cx(7), cy(7));  // a press without a move
    form->deliverMouseUp(1, 0, cx(7), cy(7));
    ASSERT_TRUE(sameWall(wall(), painted));
    undo();
    EXPECT_EQ(fill(7), 0);
    EXPECT_EQ(host.pendingAnswers(), 0u);
}

// Undo and redo change the wall alone: no dialog, no file, and the borders as Vue d'ensemble
// left them. Saving is not undone and keeps the history.
TEST_F(Undo, ChangesTheWallAloneAndSavingKeepsTheHistory) {
    setBytes("droits", " 51 \r\n");
    setBytes("wonAnne", "");
    blockMode(0x3366FF);
    drag(1, {0, 1});
    host.answerMsgBox(tk::msg::Ok);  // "niveau 0 sauvegardé."
    click(form->Command2);
    const std::string saved = bytes("level0");
    ASSERT_EQ(bytes("droits"), " 52 \r\n");
    setBytes("wonBob", "");
    click(form->Command4);  // the grid's lines hidden
    const std::size_t dialogs = host.dialogs.size();
    undo();
    EXPECT_EQ(fill(0), 0);
    EXPECT_EQ(fill(1), 0);
    redo();
    EXPECT_EQ(fill(1), 0x3366FF);
    undo();
    EXPECT_EQ(host.dialogs.size(), dialogs);
    EXPECT_EQ(bytes("level0"), saved);
    EXPECT_EQ(bytes("droits"), " 52 \r\n");
    EXPECT_TRUE(exists("wonBob"));
    for (const tk::Shape& cell : form->h) ASSERT_EQ(cell.BorderColor(), 0);
}

TEST_F(Undo, KeepsAtLeastAHundredAndFiftySteps) {
    blockMode(0x3366FF);
    for (int i = 0; i < 150; ++i) drag(1, {i});
    for (int i = 0; i < 150; ++i) undo();
    EXPECT_TRUE(form->wallEmpty());
    for (int i = 0; i < 150; ++i) redo();
    for (int i = 0; i < 150; ++i) ASSERT_EQ(fill(i), 0x3366FF) << i;
}

// Beyond the bound the oldest steps go: undo stops at the wall they made.
TEST_F(Undo, DropsTheOldestStepsBeyondItsBound) {
    blockMode(0x3366FF);
    // cells 0 to 299 painted one by one, then emptied one by one, and so on
    const int steps = static_cast<int>(History::kSteps) + 4;
    for (int i = 0; i < steps; ++i) drag(i / 300 % 2 == 0 ? 1 : 2, {i % 300});
    for (int i = 0; i < steps; ++i) undo();
    for (int i = 0; i < 304; ++i) ASSERT_EQ(fill(i), i < 4 ? 0x3366FF : 0) << i;
}

// A drag still held when Ctrl+Z comes is one step, taken back at once.
TEST_F(Undo, DragUnderWayIsUndoneWhole) {
    blockMode(0x3366FF);
    drag(1, {0});
    form->deliverMouseDown(1, 0, cx(3), cy(3));
    paint(1, 3);
    paint(1, 4);
    undo();
    EXPECT_EQ(fill(3), 0);
    EXPECT_EQ(fill(4), 0);
    EXPECT_EQ(fill(0), 0x3366FF);
    form->deliverMouseUp(1, 0, cx(4), cy(4));
    undo();
    EXPECT_TRUE(form->wallEmpty());
}

// A drag whose release never came (it went to another window) is a step of its own all the
// same: Init and Charger after it are steps apart.
TEST_F(Undo, DragWithoutItsReleaseStaysAStepOfItsOwn) {
    blockMode(0x3366FF);
    form->deliverMouseDown(1, 0, cx(3), cy(3));
    paint(1, 3);
    paint(1, 4);
    host.answerMsgBox(tk::msg::Yes);
    click(form->Command5);
    load(level([](int i) { return i == 9 ? 0x0000FF : 0; }));
    EXPECT_EQ(host.pendingAnswers(), 0u);
    undo();
    EXPECT_TRUE(form->wallEmpty());
    undo();
    EXPECT_EQ(fill(3), 0x3366FF);
    EXPECT_EQ(fill(4), 0x3366FF);
    undo();
    EXPECT_TRUE(form->wallEmpty());
}

// Each single-cell choice is a step of its own, even when the release of the button never
// comes back from the dialog.
TEST_F(Undo, EachSingleCellChoiceIsAStep) {
    host.answerColor(true, 0x000011);
    host.answerColor(true, 0x000022);
    form->deliverMouseDown(1, 0, cx(0), cy(0));
    paint(1, 0);
    paint(1, 1);
    undo();
    EXPECT_EQ(fill(0), 0x000011);
    EXPECT_EQ(fill(1), 0);
}

struct Key {
    const char* what;
    int keyCode, shift;
    bool cell0, cell1;  // painted after the key: cell 0 then cell 1 were painted, cell 1 undone
};

void PrintTo(const Key& k, std::ostream* os) { *os << k.what; }

class Keys : public Undo, public ::testing::WithParamInterface<Key> {};

// Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, whatever control has the focus (the number
// box, a button); the letters alone, with Alt too (AltGr) or another letter do nothing.
TEST_P(Keys, UndoAndRedo) {
    const Key& k = GetParam();
    for (const char* focus : {"", "Text1", "Command4"}) {
        start();
        blockMode(0x3366FF);
        drag(1, {0});
        drag(1, {1});
        undo();
        if (focus == std::string("Text1")) click(form->Text1);
        if (focus == std::string("Command4")) click(form->Command4);
        key(k.keyCode, k.shift);
        EXPECT_EQ(fill(0) != 0, k.cell0) << k.what << ", focus on " << focus;
        EXPECT_EQ(fill(1) != 0, k.cell1) << k.what << ", focus on " << focus;
    }
}

INSTANTIATE_TEST_SUITE_P(Combinations, Keys,
                         ::testing::Values(Key{"Ctrl+Z undoes", 'Z', 2, false, false},
                                           Key{"Ctrl+Y redoes", 'Y', 2, true, true},
                                           Key{"Ctrl+Shift+Z redoes", 'Z', 3, true, true},
                                           Key{"Ctrl+Shift+Y redoes", 'Y', 3, true, true},
                                           Key{"Z alone does nothing", 'Z', 0, true, false},
                                           Key{"Shift+Z does nothing", 'Z', 1, true, false},
                                           Key{"Ctrl+Alt+Z does nothing", 'Z', 6, true, false},
                                           Key{"Ctrl+Alt+Y does nothing", 'Y', 6, true, false},
                                           Key{"Ctrl+W does nothing", 'W', 2, true, false}),
                         [](const auto& test) { return tktest::caseName(test.param.what); });

}  // namespace
}  // namespace edtest
