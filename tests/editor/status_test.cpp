// SPDX-License-Identifier: GPL-3.0-or-later
// What the editor shows of its state: the status line beside "Charger" (the colour, the cell
// under the pointer, what each button does) and the mark of unsaved work in its title.
#include <gtest/gtest.h>

#include <QRectF>

#include "editorfixture.h"
#include "tests/support/casename.h"

namespace edtest {
namespace {

using editor::StatusLine;

QRectF placeOf(const tk::Control& c) { return QRectF(c.Left(), c.Top(), c.Width(), c.Height()); }

// ---------------------------------------------------------------- the status line

TEST(StatusTexts, NameTheColourTheCellAndTheButtons) {
    const struct {
        tk::Colour couleur;
        const char* text;
    } colours[] = {{0, "Couleur : vide"},
                   {kUnbreakable, "Couleur : incassable"},
                   {0x3366FF, "Couleur : #FF6633"},
                   {0xFFFFFF, "Couleur : #FFFFFF"}};
    for (const auto& c : colours) EXPECT_EQ(StatusLine::colourText(c.couleur), c.text);

    const struct {
        int cell;
        const char* text;
    } cells[] = {{-1, "Hors de la grille"},
                 {0, "Case 0 (rangée 1, colonne 1)"},
                 {42, "Case 42 (rangée 3, colonne 5)"},
                 {303, "Case 303 (rangée 16, colonne 19)"}};
    for (const auto& c : cells) EXPECT_EQ(StatusLine::cellText(c.cell), c.text);
}

class Status : public Editor {
protected:
    void SetUp() override {
        Editor::SetUp();
        start();
    }
    std::string shown() const {
        return form->status.colour.Caption() + " | " + form->status.cell.Caption() + " | " +
               form->status.mode.Caption();
    }
};

TEST_F(Status, StandsBesideChargerClearOfTheGridTheHelpAndTheButtons) {
    const QRectF band = placeOf(form->status.band);
    EXPECT_EQ(band.top(), form->Command3.Top());
    EXPECT_GE(band.left(), form->Command3.Left() + form->Command3.Width());
    EXPECT_LE(band.right(), form->Width());
    EXPECT_LE(placeOf(form->Label1).bottom(), band.top());
    EXPECT_LE(band.bottom(), form->Command1.Top());  // the row of buttons below
    for (const tk::Control* part : {static_cast<const tk::Control*>(&form->status.swatch),
                                    static_cast<const tk::Control*>(&form->status.colour),
                                    static_cast<const tk::Control*>(&form->status.cell),
                                    static_cast<const tk::Control*>(&form->status.mode)}) {
        EXPECT_TRUE(band.contains(placeOf(*part))) << part->name();
        EXPECT_TRUE(part->Visible()) << part->name();
    }
    // white on black, as the help text
    EXPECT_EQ(form->Point(band.left() + 10, band.top() + 10), 0);
    EXPECT_EQ(form->status.mode.ForeColor(), kWhite);
    EXPECT_GE(form->status.mode.font().size, 7);  // fitted, still legible
}

// Each change of state shows at once, whatever brought it.
TEST_F(Status, FollowsThePointerTheColourAndTheModes) {
    EXPECT_EQ(shown(), "Couleur : vide | Hors de la grille | Gauche : couleur d'une case ; droit : efface");
    move(0, cx(42), cy(42));
    EXPECT_EQ(form->status.cell.Caption(), "Case 42 (rangée 3, colonne 5)");
    click(form->Check1);
    EXPECT_EQ(form->status.mode.Caption(), "Gauche : couleur d'une case ; droit : incassable");
    host.answerColor(true, 0x3366FF);
    click(form->Check2);
    EXPECT_EQ(
        shown(),
        "Couleur : #FF6633 | Case 42 (rangée 3, colonne 5) | Gauche : dessin en bloc ; droit : incassable");
    EXPECT_EQ(form->status.swatch.FillColor(), 0x3366FF);
    click(form->Command6);
    EXPECT_EQ(form->status.mode.Caption(), "Gauche : pick ; droit : incassable");
    form->h[100].setFillColor(0x0000AA);
    paint(1, 100);  // the pick takes cell 100's colour
    EXPECT_EQ(
        shown(),
        "Couleur : #AA0000 | Case 100 (rangée 6, colonne 6) | Gauche : dessin en bloc ; droit : incassable");
    EXPECT_EQ(form->status.swatch.FillColor(), 0x0000AA);
    move(0, 3000, 5000);
    EXPECT_EQ(form->status.cell.Caption(), "Hors de la grille");
    click(form->Check1);
    click(form->Check2);
    EXPECT_EQ(form->status.mode.Caption(), "Gauche : couleur d'une case ; droit : efface");
}

// ---------------------------------------------------------------- unsaved work in the title

class Title : public Status {
protected:
    void SetUp() override {
        Status::SetUp();
        host.answerColor(true, 0x00FF00);
        click(form->Check2);  // block painting in green
    }
    const std::string kTitle = "éditeur Quarzelle 1.024";
    bool marked() const {
        EXPECT_TRUE(form->Caption() == kTitle || form->Caption() == "*" + kTitle) << form->Caption();
        return form->Caption() == "*" + kTitle;
    }
    void undo() { form->deliverKeyDown('Z', 2); }
    void redo() { form->deliverKeyDown('Y', 2); }
    void drag(int i) {
        form->deliverMouseDown(1, 0, cx(i), cy(i));
        paint(1, i);
        form->deliverMouseUp(1, 0, cx(i), cy(i));
    }
    void save(const std::string& number) {
        form->Text1.setText(number);
        host.answerMsgBox(tk::msg::Ok);  // "niveau N sauvegardé."
        click(form->Command2);
    }
    void load(const std::string& number) {
        form->Text1.setText(number);
        if (!form->wallEmpty()) host.answerMsgBox(tk::msg::Yes);
        click(form->Command3);
    }
};

TEST_F(Title, MarksWorkNotSavedUntilSavedLoadedOrUndone) {
    EXPECT_FALSE(marked());
    drag(40);
    EXPECT_TRUE(marked());
    undo();  // back to the wall of the start
    EXPECT_FALSE(marked());
    redo();
    EXPECT_TRUE(marked());
    save("0");
    EXPECT_FALSE(marked());
    EXPECT_TRUE(exists("level0"));
    drag(41);
    EXPECT_TRUE(marked());
    undo();  // back to the wall saved
    EXPECT_FALSE(marked());
    undo();  // before the save: not what the disk holds
    EXPECT_TRUE(marked());
    setBytes("level3", level([](int i) { return i == 7 ? 0x123456 : 0; }));
    load("3");
    EXPECT_FALSE(marked());
    host.answerMsgBox(tk::msg::Yes);
    click(form->Command5);  // Init
    EXPECT_TRUE(marked());
    undo();
    EXPECT_FALSE(marked());
    EXPECT_EQ(host.pendingAnswers(), 0u);
}

// What the designer refused or what failed leaves the mark as it was.
TEST_F(Title, KeepsTheMarkWhenASaveOrALoadDoesNotHappen) {
    drag(40);
    ASSERT_TRUE(marked());
    setBytes("level0", "");
    host.answerMsgBox(tk::msg::No);  // "existe déjà, continuer ?"
    form->Text1.setText("0");
    click(form->Command2);
    EXPECT_TRUE(marked());
    host.answerMsgBox(tk::msg::No);  // not over the work
    click(form->Command3);
    EXPECT_TRUE(marked());
    form->Text1.setText("9");  // no such level
    host.answerMsgBox(tk::msg::Yes);
    host.answerMsgBox(tk::msg::Ok);
    click(form->Command3);
    EXPECT_TRUE(marked());
    EXPECT_EQ(host.pendingAnswers(), 0u);
}

}  // namespace
}  // namespace edtest
