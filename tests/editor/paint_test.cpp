// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's screen and painting: the cell under the mouse, the grid at activation, the
// painting rules in their order, the colour dialogs, Pick, Init and Vue d'ensemble.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "editorfixture.h"
#include "tests/support/casename.h"

namespace edtest {
namespace {

// ---------------------------------------------------------------- the cell under the mouse

struct Point {
    // A point in twips given to cellAt and the cell index it must give, or -1 where no cell lies;
    // `what` names the case and its test.
    const char* what;
    double x, y;
    int cell;
};

class CellUnderMouse : public ::testing::TestWithParam<Point> {};

TEST_P(CellUnderMouse, CountsFromTheFormsLeftEdge) {
    const Point& p = GetParam();
    // The cases bear out floor(x / 495) + 19 * floor(y / 255), counted from x = 0 and not from the
    // grid's left edge at 100, and -1 when that falls outside 0 to 303. For example, (500, 10) is
    // column 1 of row 0, so cell 1. (9500, 300) is column 19 on row 1, so 19 + 19 = 38. (-10, 300)
    // is column -1 on row 1, so 18.
    EXPECT_EQ(editor::Form1::cellAt(p.x, p.y), p.cell) << p.what;
}

// caseName turns each case's `what` into the test's name, here and in the suites below.
INSTANTIATE_TEST_SUITE_P(
    Points, CellUnderMouse,
    ::testing::Values(
        Point{"first cell", 100, 0, 0}, Point{"the margin left of cell 0 still selects it", 0, 0, 0},
        Point{"the last 100 twips of cell 0 select cell 1", 500, 10, 1},
        Point{"right of the last column: first cell two rows down", 9500, 300, 38},
        Point{"last twip of column 18", 9404, 0, 18}, Point{"column 19 wraps to the next row", 9405, 0, 19},
        Point{"last row", 100, 4079, 285}, Point{"right of the last row runs past the grid", 9500, 3900, -1},
        Point{"below the grid", 100, 4080, -1}, Point{"far below", 5000, 5700, -1},
        Point{"left of the form on the first row", -1, 0, -1},
        Point{"left of the form on the second row selects the end of the first", -10, 300, 18},
        Point{"above the form", 300, -1, -1}),
    [](const auto& test) { return tktest::caseName(test.param.what); });

// ---------------------------------------------------------------- activation

class Screen : public Editor {};

// Each case gets its own temporary directory and runtime instead of start(), which always uses the
// fixture's directory. The proposal is the lowest n with no file "level<n>": with level0 and
// level2 present it is 1, and with only level1 it is 0.
TEST_F(Screen, ProposesTheFirstFreeLevelNumber) {
    const struct {
        std::vector<std::string> files;
        std::string proposed;
    } cases[] = {
        {{}, "0"}, {{"level0", "level1", "level2"}, "3"}, {{"level0", "level2"}, "1"}, {{"level1"}, "0"}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        for (const std::string& f : c.files) {
            // Only the name counts: the file is opened for writing and closed empty when the QFile
            // leaves scope.
            QFile file(dir.path() + "/" + QString::fromStdString(f));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        tk::Runtime runtime(host, "éditeur", tk::DataDir(dir.path()));
        editor::Form1 f(runtime);
        f.Show();
        EXPECT_EQ(f.Text1.Text(), c.proposed);
    }
}

TEST_F(Screen, LaysTheGridOutEmptyWithWhiteBorders) {
    start();
    EXPECT_EQ(form->WindowState(), tk::windowState::Maximised);
    EXPECT_EQ(form->BorderStyle(), tk::border::None);
    EXPECT_EQ(form->BackColor(), 0);
    EXPECT_EQ(form->MousePointer(), tk::pointer::Default);
    const struct {
        int i;
        double left, top;
    } places[] = {{0, 100, 0}, {1, 595, 0}, {18, 9010, 0}, {19, 100, 255}, {303, 9010, 3825}};
    // Cell i sits at left 100 + 495 * (i % 19) and top 255 * (i / 19). Cell 303 is column 18 of
    // row 15, so its left is 100 + 8910 = 9010 and its top is 15 * 255 = 3825.
    for (const auto& p : places) {
        EXPECT_EQ(form->h[p.i].Left(), p.left) << p.i;
        EXPECT_EQ(form->h[p.i].Top(), p.top) << p.i;
    }
    // All 304 cells, 19 columns by 16 rows, start empty (fill 0) with white borders and are
    // visible.
    for (const tk::Shape& cell : form->h) {
        ASSERT_EQ(cell.Width(), 495);
        ASSERT_EQ(cell.Height(), 255);
        ASSERT_EQ(cell.FillColor(), 0);
        ASSERT_EQ(cell.BorderColor(), kWhite);
        ASSERT_TRUE(cell.Visible());
    }
    // The starting modes: eraser on, block painting and pick off, no colour chosen.
    EXPECT_EQ(form->gomme, 1);
    EXPECT_EQ(form->bloc, 0);
    EXPECT_EQ(form->pick, 0);
    EXPECT_EQ(form->couleur, 0);
}

// The cells show black with white borders on a white ground, which stays through the redraws
// that follow: a painted cell, a load, Refresh.
TEST_F(Screen, KeepsTheWhiteGroundUnderTheCells) {
    start();
    // The first redraw does nothing, so the screen right after Show is checked as well. Then come
    // painting cell 5 red, emptying it again, and a Refresh.
    const std::function<void()> redraws[] = {[] {}, [&] { form->h[5].setFillColor(kRed); },
                                             [&] { form->h[5].setFillColor(0); }, [&] { form->Refresh(); }};
    for (const auto& redraw : redraws) {
        redraw();
        // Point reads the colour shown at a place in twips. x = 100 is cell 0's left edge, drawn
        // by its white border, and x = 300 lies inside its black fill.
        EXPECT_EQ(form->Point(50, 50), kWhite);     // left of the grid
        EXPECT_EQ(form->Point(9570, 100), kWhite);  // right of it
        EXPECT_EQ(form->Point(50, 5000), kWhite);   // left of the help text
        EXPECT_EQ(form->Point(300, 100), 0);        // inside cell 0
        EXPECT_EQ(form->Point(100, 100), kWhite);   // its left border
    }
}

TEST_F(Screen, ShowsItsControlsAtTheirPlaces) {
    start();
    const struct {
        tk::Control& control;
        std::string caption;
        double left, top, width, height;
    } controls[] = {
        {form->Command1, "Quitter", 120, 5640, 615, 255},
        {form->Command2, "Enregistrer niveau", 720, 5640, 1455, 255},
        {form->Command3, "Charger", 120, 5400, 735, 255},
        {form->Command4, "Vue d'ensemble", 4440, 5640, 1335, 255},
        {form->Check1, "Briques incassables", 5760, 5640, 1575, 255},
        {form->Check2, "Dessiner en bloc", 7320, 5640, 1335, 255},
        {form->Command6, "Pick", 8640, 5640, 495, 255},
        {form->Command5, "Init", 9120, 5640, 495, 255},
        {form->Label2, "Numéro du niveau :", 2160, 5640, 1575, 255},
        {form->Text1, "0", 3720, 5640, 615, 285},
    };
    // The caption is read according to the control's type. A TextBox shows its Text, which is "0"
    // here because the data directory holds no level.
    for (const auto& c : controls) {
        std::string caption;
        if (auto* b = dynamic_cast<tk::CommandButton*>(&c.control)) caption = b->Caption();
        if (auto* b = dynamic_cast<tk::CheckBox*>(&c.control)) caption = b->Caption();
        if (auto* l = dynamic_cast<tk::Label*>(&c.control)) caption = l->Caption();
        if (auto* t = dynamic_cast<tk::TextBox*>(&c.control)) caption = t->Text();
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(c.control.Left(), c.left) << c.caption;
        EXPECT_EQ(c.control.Top(), c.top) << c.caption;
        EXPECT_EQ(c.control.Width(), c.width) << c.caption;
        EXPECT_EQ(c.control.Height(), c.height) << c.caption;
    }
    // Both check boxes are graphical (drawn as buttons) and start up, so gomme 1 and bloc 0 match
    // them.
    for (tk::CheckBox* box : {&form->Check1, &form->Check2}) {
        EXPECT_EQ(box->Style(), tk::checkStyle::Graphical);
        EXPECT_EQ(box->Value(), tk::checkValue::Unchecked);
    }
    EXPECT_EQ(form->Text1.Alignment(), tk::align::Centre);
    EXPECT_EQ(form->Text1.BorderStyle(), tk::border::None);
    EXPECT_TRUE(form->Label2.font().italic && form->Label2.font().underline);
}

TEST_F(Screen, ShowsTheHelpTextUnderTheGridClearOfTheButtons) {
    start();
    EXPECT_EQ(
        form->Label1.Caption(),
        "Pointez la souris sur une brique et appuyez le bouton gauche de la souris pour choisir sa couleur. "
        "Cliquez sur ''dessiner en bloc'', choisissez votre couleur et dessinez en bloc. ''pick'' vous "
        "permet de retrouver une couleur déjà présente sur le tableau : appuyez sur ''pick'', cliquez sur "
        "une brique et la nouvelle couleur sélectionnée est opérante. Si vous voulez initialiser la brique, "
        "désactivez la case ''briques incassables'' et détruisez les briques avec le bouton droit. Pour les "
        "briques incassables, appuyez sur le bouton droit de la souris si la case ''briques incassables'' "
        "est activée. Avant d'appuyer sur ''Enregistrer le niveau'', prenez garde à ce que le numéro du "
        "niveau soit n+1 supérieur au dernier niveau enregistré sur le disque. Il ne doit pas y avoir "
        "d'écart entre les niveaux et le premier niveau doit être numéroté ''0''. Le numéro inscrit dans "
        "''numéro du niveau'' est le premier niveau libre. Have fun...");
    // 4080 is 16 rows of 255 twips, where the grid ends. The label must also end at or above
    // Command3's top at 5400.
    EXPECT_EQ(form->Label1.Top(), 4080);
    EXPECT_EQ(form->Label1.Left(), 100);
    EXPECT_EQ(form->Label1.Width(), 9400);
    EXPECT_GT(form->Label1.Height(), 255 * 4);  // grown to hold the text
    EXPECT_LE(form->Label1.Top() + form->Label1.Height(), form->Command3.Top());
    EXPECT_EQ(form->Label1.ForeColor(), kWhite);
    EXPECT_EQ(form->Label1.BackColor(), 0);
}

// ---------------------------------------------------------------- the painting rules

class Painting : public Editor {
protected:
    // Each Painting test starts the editor once, so each begins with an empty grid and the default
    // modes.
    void SetUp() override {
        Editor::SetUp();
        start();
    }
};

// Button states other than the left alone or the right alone paint nothing, whatever the mode.
TEST_F(Painting, OnlyTheLeftOrTheRightButtonAlonePaints) {
    // In every pick and bloc combination, each button mask other than 1 and 2 is moved over red
    // cell 5 and empty cell 6. None of them may change a cell, use up pick, change couleur or open
    // a dialog.
    form->h[5].setFillColor(kRed);
    for (int pickArmed : {0, 1}) {
        for (int block : {0, 1}) {
            form->pick = pickArmed;
            form->bloc = block;
            form->couleur = 0x123456;
            for (int buttons : {0, 3, 4, 5, 6, 7}) {
                paint(buttons, 5);
                paint(buttons, 6);
            }
            EXPECT_EQ(fill(5), kRed);
            EXPECT_EQ(fill(6), 0);
            EXPECT_EQ(form->pick, pickArmed);
            EXPECT_EQ(form->couleur, 0x123456);
        }
    }
    EXPECT_TRUE(host.dialogs.empty());
}

// One painting case: the three mode flags set before the move, the buttons held down, and the
// cell's colour, couleur and pick expected after it.
struct Rule {
    const char* what;
    int pick, bloc, gomme;
    int buttons;
    tk::Colour before;  // the cell's colour first
    tk::Colour cellAfter;
    tk::Colour couleurAfter;  // couleur starts at 0x00AA00
    int pickAfter;
};

// Unlike Painting, this fixture does not start the editor in SetUp, so the test calls start()
// itself.
class PaintingRule : public Editor, public ::testing::WithParamInterface<Rule> {};

// The first rule that applies is carried out: pick, block, (single cell: below), eraser,
// unbreakable brick.
TEST_P(PaintingRule, IsTriedInOrder) {
    start();
    const Rule& r = GetParam();
    form->pick = r.pick;
    form->bloc = r.bloc;
    form->gomme = r.gomme;
    form->couleur = 0x00AA00;
    form->h[40].setFillColor(r.before);
    // No case has the left button with pick and bloc both off, because that opens the single-cell
    // colour dialog tested below. Every case here must open no dialog.
    paint(r.buttons, 40);
    EXPECT_EQ(fill(40), r.cellAfter);
    EXPECT_EQ(form->couleur, r.couleurAfter);
    EXPECT_EQ(form->pick, r.pickAfter);
    EXPECT_TRUE(host.dialogs.empty());
}

// With pick armed, the right button leaves pick at 1 and falls through to the eraser or to the
// unbreakable brick, as gomme says. The left button copies the cell's colour into couleur and
// disarms pick.
INSTANTIATE_TEST_SUITE_P(
    Rules, PaintingRule,
    ::testing::Values(
        Rule{"pick takes the cell's colour before block painting", 1, 1, 1, 1, 0x3366FF, 0x3366FF, 0x3366FF,
             0},
        Rule{"pick takes the colour of an empty cell", 1, 0, 1, 1, 0, 0, 0, 0},
        Rule{"pick waits for the left button: the right one erases", 1, 0, 1, 2, 0x3366FF, 0, 0x00AA00, 1},
        Rule{"pick waits for the left button: the right one makes unbreakable", 1, 0, 0, 2, 0x3366FF,
             kUnbreakable, 0x00AA00, 1},
        Rule{"block painting", 0, 1, 1, 1, 0x3366FF, 0x00AA00, 0x00AA00, 0},
        Rule{"block painting over an unbreakable brick", 0, 1, 0, 1, kUnbreakable, 0x00AA00, 0x00AA00, 0},
        Rule{"eraser", 0, 1, 1, 2, 0x3366FF, 0, 0x00AA00, 0},
        Rule{"unbreakable brick", 0, 1, 0, 2, 0x3366FF, kUnbreakable, 0x00AA00, 0},
        Rule{"unbreakable brick over an empty cell", 0, 0, 0, 2, 0, kUnbreakable, 0x00AA00, 0}),
    [](const auto& test) { return tktest::caseName(test.param.what); });

TEST_F(Painting, PickArmedOutsideTheGridStaysArmed) {
    form->h[7].setFillColor(0x0A0B0C);
    // Command6 is Pick. Clicking it arms pick, and the moves where cellAt gives -1 must not use it
    // up.
    click(form->Command6);
    EXPECT_EQ(form->pick, 1);
    move(1, 3000, 5000);  // below the grid
    move(1, 3000, -20);   // above the form
    EXPECT_EQ(form->pick, 1);
    paint(1, 7);
    EXPECT_EQ(form->pick, 0);
    EXPECT_EQ(form->couleur, 0x0A0B0C);
    EXPECT_EQ(fill(7), 0x0A0B0C);
    EXPECT_EQ(form->bloc, 0);  // picking does not switch block painting on
    EXPECT_TRUE(host.dialogs.empty());
}

TEST_F(Painting, RightButtonDragErasesOrMakesUnbreakableBricks) {
    // Cells 20 to 24 get a colour and 19 stays empty. At y = 300 (row 1), x runs 100, 160, … up to
    // 2440, and 2440 / 495 is 4.93. So the drag covers columns 0 to 4, cells 19 to 23, and cell 24
    // is kept.
    for (int i = 20; i < 25; ++i) form->h[i].setFillColor(0x112233);
    for (double x = 100; x < 5 * 495; x += 60) move(2, x, 300);  // columns 0 to 4 of row 1
    for (int i = 19; i < 24; ++i) EXPECT_EQ(fill(i), 0) << i;
    EXPECT_EQ(fill(24), 0x112233);
    // Check1 (Briques incassables) switches gomme from 1 to 0, which turns the right button from
    // eraser into unbreakable bricks. The second click sets gomme back.
    click(form->Check1);  // Briques incassables down
    EXPECT_EQ(form->gomme, 0);
    for (double x = 100; x < 5 * 495; x += 60) move(2, x, 300);
    for (int i = 19; i < 24; ++i) EXPECT_EQ(fill(i), kUnbreakable) << i;
    EXPECT_EQ(fill(24), 0x112233);
    click(form->Check1);
    EXPECT_EQ(form->gomme, 1);
}

TEST_F(Painting, LeftButtonDragInBlockModePaintsEveryCellCrossed) {
    // The colour answer is queued before Check2 is clicked, because checking it opens the colour
    // dialog, whose OK colour becomes couleur.
    host.answerColor(true, 0x00FF00);
    click(form->Check2);
    ASSERT_EQ(form->bloc, 1);
    // x = 1200 is column 2, and y runs from 10 to 4010 in steps of 100, rows 0 to 15. So every
    // cell of column 2 is painted and none of columns 1 or 3.
    for (double y = 10; y < 4080; y += 100) move(1, 1200, y);  // down column 2
    for (int row = 0; row < 16; ++row) EXPECT_EQ(fill(2 + 19 * row), 0x00FF00) << row;
    EXPECT_EQ(fill(1), 0);
    EXPECT_EQ(fill(3), 0);
}

// ---------------------------------------------------------------- a quick drag

struct Line {
    // A segment between two points in twips and the cells it must cross, in order from the first
    // point.
    const char* what;
    double x0, y0, x1, y1;
    std::vector<int> cells;
};

class CellsBetween : public ::testing::TestWithParam<Line> {};

TEST_P(CellsBetween, AreTheCellsCrossedInOrder) {
    const Line& l = GetParam();
    EXPECT_EQ(editor::Form1::cellsBetween(l.x0, l.y0, l.x1, l.y1), l.cells);
}

// The cells first, first + step, … up to and including last. A negative step counts down, so
// cellRange(290, 5, -19) goes up column 5 from row 15 to row 0.
std::vector<int> cellRange(int first, int last, int step = 1) {
    std::vector<int> cells;
    for (int i = first; step > 0 ? i <= last : i >= last; i += step) cells.push_back(i);
    return cells;
}

// Points off the grid add no cell. From y 5500 to 4000 in column 2, only the last row's cell 287
// is crossed. On row 15, x 9500 would be cell 304, so that row stops at 303. Past the last column
// a line wraps as cellAt does: x 9500 on row 0 gives 19.
INSTANTIATE_TEST_SUITE_P(
    Lines, CellsBetween,
    ::testing::Values(Line{"inside one cell", 120, 300, 400, 500, {19}},
                      Line{"along row 3", Editor::cx(57), Editor::cy(57), Editor::cx(63), Editor::cy(63),
                           cellRange(57, 63)},
                      Line{"back along row 3", Editor::cx(63), Editor::cy(63), Editor::cx(57), Editor::cy(57),
                           cellRange(63, 57, -1)},
                      Line{"down a column", Editor::cx(2), Editor::cy(2), Editor::cx(287), Editor::cy(287),
                           cellRange(2, 287, 19)},
                      Line{"from below the grid into its last row", 1200, 5500, 1200, 4000, {287}},
                      Line{"along the last row and out of the grid", 1200, 3900, 9500, 3900,
                           cellRange(287, 303)},
                      Line{"right of the last column runs on into the next row, as under the pointer",
                           9300,
                           100,
                           9500,
                           100,
                           {18, 19}}),
    [](const auto& test) { return tktest::caseName(test.param.what); });

// Whatever the line across the grid, every cell seen under points close together along it is
// among the cells crossed, in the same order, and nothing else is: one cell per column or row
// crossed.
TEST(CellsBetweenAnyLine, HoldEveryCellUnderTheLineAndNoOther) {
    unsigned seed = 12345;
    // A fixed-seed linear congruential generator, so each run draws the same 300 lines; the
    // unsigned arithmetic wraps modulo 2^32. next(range) gives one of 100000 steps in [0, range).
    const auto next = [&seed](double range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) % 100000) / 100000 * range;
    };
    for (int n = 0; n < 300; ++n) {
        // the grid's columns (and its left margin): every point has a cell
        const double x0 = next(9405), y0 = next(4080), x1 = next(9405), y1 = next(4080);
        SCOPED_TRACE(std::to_string(x0) + "," + std::to_string(y0) + " to " + std::to_string(x1) + "," +
                     std::to_string(y1));
        const std::vector<int> cells = editor::Form1::cellsBetween(x0, y0, x1, y1);
        // `at` only moves forward: each sampled cell must be found at or after the place of the
        // one before. The samples must therefore form a subsequence of the result, which checks
        // both that each is there and their order.
        std::size_t at = 0;
        // 2001 points evenly spaced along the line, both ends included.
        for (int k = 0; k <= 2000; ++k) {
            const int i = editor::Form1::cellAt(x0 + (x1 - x0) * k / 2000, y0 + (y1 - y0) * k / 2000);
            while (at < cells.size() && cells[at] != i) ++at;
            ASSERT_LT(at, cells.size()) << "cell " << i << " skipped or out of order";
        }
        // Each crossing of a column line or a row line adds one cell. A line from column 0, row 0
        // to column 2, row 1 must give 2 + 1 + 1 = 4 cells.
        const double columns = std::fabs(std::floor(x1 / 495) - std::floor(x0 / 495));
        const double rows = std::fabs(std::floor(y1 / 255) - std::floor(y0 / 255));
        EXPECT_EQ(cells.size(), static_cast<std::size_t>(columns + rows + 1));
    }
}

// One drag: the buttons held, whether Briques incassables and Dessiner en bloc are switched on
// first, the start and end cells, and the colour the cells on the way end with.
struct QuickDrag {
    const char* what;
    int buttons;
    bool incassables, bloc;
    int from, to;
    std::vector<int> cells;  // painted: all others stay as they were
    tk::Colour colour;
};

class QuickDragTest : public Editor, public ::testing::WithParamInterface<QuickDrag> {};

// The pointer seen once at each end of a drag: every cell between is painted, the drag is one
// step that Ctrl+Z takes back whole.
TEST_P(QuickDragTest, PaintsEveryCellOnItsWayAsOneStep) {
    const QuickDrag& d = GetParam();
    start();
    // Every cell gets the same colour first, so erased cells stand out from the rest too.
    for (tk::Shape& cell : form->h) cell.setFillColor(0x112233);
    if (d.incassables) click(form->Check1);
    if (d.bloc) {
        host.answerColor(true, 0x00FF00);
        click(form->Check2);
    }
    // A press, one move to the far end and a release: the form sees the pointer only at the two
    // ends.
    form->deliverMouseDown(d.buttons, 0, cx(d.from), cy(d.from));
    move(d.buttons, cx(d.to), cy(d.to));
    form->deliverMouseUp(d.buttons, 0, cx(d.to), cy(d.to));
    for (int i = 0; i < 304; ++i) {
        const bool painted = std::find(d.cells.begin(), d.cells.end(), i) != d.cells.end();
        ASSERT_EQ(fill(i), painted ? d.colour : 0x112233) << i;
    }
    // Key 'Z' with shift state 2 is the Ctrl+Z of the comment above. A single press must bring
    // back all 304 cells.
    form->deliverKeyDown('Z', 2);
    for (int i = 0; i < 304; ++i) ASSERT_EQ(fill(i), 0x112233) << i;
}

// The slant from cell 0 to cell 59 (column 2, row 3) crosses 2 column lines and 3 row lines, so it
// paints six cells: 0, 1, 20, 39, 40 and 59.
INSTANTIATE_TEST_SUITE_P(
    Drags, QuickDragTest,
    ::testing::Values(
        QuickDrag{"block painting along a row", 1, false, true, 57, 63, cellRange(57, 63), 0x00FF00},
        QuickDrag{"the eraser up a column", 2, false, false, 290, 5, cellRange(290, 5, -19), 0},
        QuickDrag{
            "unbreakable bricks on a slant", 2, true, false, 0, 59, {0, 1, 20, 39, 40, 59}, kUnbreakable}),
    [](const auto& test) { return tktest::caseName(test.param.what); });

// A move with a button down but no press seen on the form paints the cell under the pointer
// alone, as it always did; after the release, the next drag starts afresh.
TEST_F(Painting, OnlyADragBegunOnTheFormPaintsBetweenItsPoints) {
    // These moves have button 2 down but no press. Cell 40 is erased, though it was already empty.
    // With unbreakable bricks then on, only cell 45 changes and 41 to 44 stay empty.
    paint(2, 40);
    click(form->Check1);
    paint(2, 45);
    for (int i = 40; i <= 45; ++i) EXPECT_EQ(fill(i), i == 45 ? kUnbreakable : 0) << i;
    // A press and release at cell 100 end that drag before the move at 104, which again paints 104
    // alone.
    form->deliverMouseDown(2, 0, cx(100), cy(100));
    form->deliverMouseUp(2, 0, cx(100), cy(100));
    paint(2, 104);
    for (int i = 100; i <= 104; ++i) EXPECT_EQ(fill(i), i == 104 ? kUnbreakable : 0) << i;
}

// ---------------------------------------------------------------- the single-cell colour dialog

TEST_F(Painting, SingleCellDialogOpensOnTheCellsColourWhileTheCellShowsRed) {
    form->h[12].setFillColor(0x445566);
    tk::Colour shownWhileOpen = -1;
    // The watch hook runs as the colour dialog opens and records what cell 12 shows at that
    // moment.
    host.watch = [&] { shownWhileOpen = fill(12); };
    host.answerColor(true, 0x00C0C0);
    form->couleur = 0x999999;
    paint(1, 12);
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].kind, "color");
    EXPECT_EQ(host.dialogs[0].colour, 0x445566);  // preselected
    EXPECT_EQ(shownWhileOpen, kRed);
    EXPECT_EQ(fill(12), 0x00C0C0);
    EXPECT_EQ(form->couleur, 0x999999);  // the single-cell choice leaves couleur alone
}

struct Choice {
    const char* what;
    bool ok;
    tk::Colour chosen;
    tk::Colour cellAfter;
    bool refused;
};

class CellDialog : public Editor, public ::testing::WithParamInterface<Choice> {};

// Cell 100 starts at 0x202020. The message box answer is queued only in the refused case, where a
// second dialog follows the colour dialog.
TEST_P(CellDialog, OkCancelAndTheReservedColour) {
    start();
    const Choice& c = GetParam();
    form->h[100].setFillColor(0x202020);
    host.answerColor(c.ok, c.chosen);
    if (c.refused) host.answerMsgBox(tk::msg::Ok);
    tk::Colour whileRefused = -1;
    // While the refusal is on screen, the watch records cell 100's fill, which must be red.
    host.watch = [&] { whileRefused = fill(100); };
    paint(1, 100);
    EXPECT_EQ(fill(100), c.cellAfter);
    // After Cancel, the dialog keeps the colour it was opened on, which is the cell's own.
    EXPECT_EQ(form->CommonDialog1.Color(), c.ok ? c.chosen : 0x202020);
    if (c.refused) {
        ASSERT_EQ(host.dialogs.size(), 2u);
        EXPECT_EQ(host.dialogs[1].prompt, "cette couleur ne peut pas être utilisée dans les niveaux");
        EXPECT_EQ(host.dialogs[1].style, tk::msg::Critical);
        EXPECT_EQ(host.dialogs[1].title, kContact);
        EXPECT_EQ(whileRefused, kRed);
    } else {
        EXPECT_EQ(host.dialogs.size(), 1u);
    }
}

// OK on black gives fill 0, the colour of an empty cell at start.
INSTANTIATE_TEST_SUITE_P(
    Choices, CellDialog,
    ::testing::Values(Choice{"OK", true, 0x0080FF, 0x0080FF, false},
                      Choice{"OK on black empties the cell", true, 0, 0, false},
                      Choice{"Cancel gives the former colour back", false, 0x0080FF, 0x202020, false},
                      Choice{"the reserved colour leaves the cell red", true, kReserved, kRed, true}),
    [](const auto& test) { return tktest::caseName(test.param.what); });

TEST_F(Painting, ReservedColourPreselectedAndCancelledIsRefusedToo) {
    // a cell loaded with the reserved colour: Cancel keeps it in the dialog, so it is refused
    form->h[3].setFillColor(kReserved);
    host.answerColor(false);
    host.answerMsgBox(tk::msg::Ok);
    // No colour is chosen, yet the refusal still comes and the cell is left red, just as when the
    // reserved colour is picked.
    paint(1, 3);
    EXPECT_EQ(fill(3), kRed);
    EXPECT_EQ(messages("cette couleur ne peut pas être utilisée dans les niveaux"), 1);
}

// ---------------------------------------------------------------- Dessiner en bloc

TEST_F(Painting, BlockBoxOkCancelAndTheReservedColour) {
    // OK: the colour and block mode
    host.answerColor(true, 0x0000C0);
    // On this first opening the dialog's colour is 0. OK sets couleur to the chosen colour and
    // bloc to 1. Unchecking turns bloc off but keeps couleur.
    click(form->Check2);
    EXPECT_EQ(host.lastDialog().kind, "color");
    EXPECT_EQ(host.lastDialog().colour, 0);  // the dialog's colour so far
    EXPECT_EQ(form->bloc, 1);
    EXPECT_EQ(form->couleur, 0x0000C0);
    click(form->Check2);  // up
    EXPECT_EQ(form->bloc, 0);
    EXPECT_EQ(form->couleur, 0x0000C0);

    // Cancel: the dialog's unchanged colour, the last chosen in it, becomes couleur
    form->couleur = 0x777777;
    host.answerColor(false);
    click(form->Check2);
    // The dialog still holds 0x0000C0 from the first opening, so CommonDialog1's colour lasts from
    // one opening to the next.
    EXPECT_EQ(host.lastDialog().colour, 0x0000C0);
    EXPECT_EQ(form->bloc, 1);
    EXPECT_EQ(form->couleur, 0x0000C0);
    click(form->Check2);

    // the reserved colour: refused, bloc and couleur as they were, the box down all the same
    form->couleur = 0x777777;
    host.answerColor(true, kReserved);
    host.answerMsgBox(tk::msg::Ok);
    click(form->Check2);
    EXPECT_EQ(host.lastDialog().prompt, "cette couleur ne peut pas être utilisée dans les niveaux");
    EXPECT_EQ(host.lastDialog().style, tk::msg::Critical);
    EXPECT_EQ(host.lastDialog().title, kContact);
    EXPECT_EQ(form->bloc, 0);
    EXPECT_EQ(form->couleur, 0x777777);
    // The box now shows checked while bloc is 0, so the two disagree until the next click.
    EXPECT_EQ(form->Check2.Value(), tk::checkValue::Checked);
    host.answerColor(false);
    paint(1, 0);  // not block mode: the single-cell dialog opens
    EXPECT_EQ(host.lastDialog().kind, "color");
    click(form->Check2);  // the next click lifts it, without a dialog
    EXPECT_EQ(form->Check2.Value(), tk::checkValue::Unchecked);
    EXPECT_EQ(form->bloc, 0);
}

// ---------------------------------------------------------------- Init and Vue d'ensemble

TEST_F(Painting, InitOnAnEmptyWallClearsWithoutAQuestion) {
    // Command5 is Init. On a wall with no brick it clears without asking anything.
    click(form->Command5);
    EXPECT_TRUE(host.dialogs.empty());
}

TEST_F(Painting, InitOnAWallWithABrickAsksFirst) {
    const std::string question =
        "êtes-vous certain de vouloir effectuer cette opération ? Vos travaux seront effacés.";
    form->h[200].setFillColor(0x101010);
    click(form->Command4);  // borders black: Init leaves them so
    host.answerMsgBox(tk::msg::No);
    // The No answer was queued before the click, so the first question leaves cell 200 as it was.
    click(form->Command5);
    EXPECT_EQ(host.lastDialog().prompt, question);
    EXPECT_EQ(host.lastDialog().style, tk::msg::YesNo);
    EXPECT_EQ(host.lastDialog().title, kContact);
    EXPECT_EQ(fill(200), 0x101010);
    host.answerMsgBox(tk::msg::Yes);
    click(form->Command5);
    // The question is asked on both clicks. Only the Yes empties the wall, and the borders stay
    // black as Vue d'ensemble left them.
    EXPECT_EQ(messages(question), 2);
    EXPECT_TRUE(form->wallEmpty());
    for (const tk::Shape& cell : form->h) ASSERT_EQ(cell.BorderColor(), 0);
}

TEST_F(Painting, OverviewTwiceReturnsEveryBorderToWhite) {
    // Each click of Command4 (Vue d'ensemble) flips the borders: white ones turn black, and a
    // second click brings every one back to white.
    click(form->Command4);
    for (const tk::Shape& cell : form->h) ASSERT_EQ(cell.BorderColor(), 0);
    click(form->Command4);
    for (const tk::Shape& cell : form->h) ASSERT_EQ(cell.BorderColor(), kWhite);
}

TEST_F(Painting, OverviewTurnsAnyBorderButWhiteToWhite) {
    // Cell 9's border is kSaving. One click turns white borders black and every other border
    // white, so cell 9 ends white and the other 303 end black.
    form->h[9].setBorderColor(kSaving);
    click(form->Command4);
    for (int i = 0; i < 304; ++i) ASSERT_EQ(form->h[i].BorderColor(), i == 9 ? kWhite : 0) << i;
}

}  // namespace
}  // namespace edtest
