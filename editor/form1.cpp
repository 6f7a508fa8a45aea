// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's screen: its controls, the grid laid out at activation, and the painting rules.
#include "form1.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "breaker/common/constants.h"
#include "breaker/common/contact.h"
#include "breaker/common/look.h"
#include "breaker/levelfile/levelfile.h"
#include "toolkit/runtime.h"

namespace editor {

namespace {
constexpr tk::Colour kRed = 0x000000FF;  // marks the cell whose colour is being chosen
const tk::Font kButtonFont{"MS Sans Serif", 8.25};
const tk::Font kFormFont{"Times New Roman", 9};
constexpr int kButtonEdge = 3;  // pixels a button's frame and padding take on each side
// The keys' shift flags.
constexpr int kShift = 1, kCtrl = 2, kAlt = 4;
constexpr int kF5 = 116;
constexpr double kLongestLine = 10000;  // cells
constexpr double kButtonGap = 105;      // twips between "Charger" and the status line

// The buttons' font, smaller where the caption would not fit inside the button.
template <typename Button>
tk::Font buttonFont(const Button& button) {
    const QRect r = button.pixelRect();
    return tk::fittingFont(kButtonFont, button.Caption(), r.width() - 2 * kButtonEdge, r.height());
}

// A label's font, smaller where its text would not fit in `height` twips.
void fitLabel(tk::Label& label, const tk::Font& font, double height) {
    label.setFont(tk::fittingFont(font, label.Caption(), label.pixelRect().width(), tk::toPixel(height)));
}
}  // namespace

const std::string Form1::kHelp =
    "Pointez la souris sur une brique et appuyez le bouton gauche de la souris pour choisir sa couleur. "
    "Cliquez sur ''dessiner en bloc'', choisissez votre couleur et dessinez en bloc. ''pick'' vous permet "
    "de retrouver une couleur déjà présente sur le tableau : appuyez sur ''pick'', cliquez sur une brique "
    "et la nouvelle couleur sélectionnée est opérante. Si vous voulez initialiser la brique, désactivez la "
    "case ''briques incassables'' et détruisez les briques avec le bouton droit. Pour les briques "
    "incassables, appuyez sur le bouton droit de la souris si la case ''briques incassables'' est activée. "
    "Avant d'appuyer sur ''Enregistrer le niveau'', prenez garde à ce que le numéro du niveau soit n+1 "
    "supérieur au dernier niveau enregistré sur le disque. Il ne doit pas y avoir d'écart entre les "
    "niveaux et le premier niveau doit être numéroté ''0''. Le numéro inscrit dans ''numéro du niveau'' "
    "est le premier niveau libre. Have fun...";

Form1::Form1(tk::Runtime& rt)
    : tk::Form(rt, "Form1"),
      h(*this, "h", 0, levelfile::kCells - 1),
      Text1(*this, "Text1"),
      Label1(*this, "Label1"),
      Label2(*this, "Label2"),
      Command1(*this, "Command1"),
      Command2(*this, "Command2"),
      Command3(*this, "Command3"),
      Command4(*this, "Command4"),
      Command5(*this, "Command5"),
      Command6(*this, "Command6"),
      Check1(*this, "Check1"),
      Check2(*this, "Check2"),
      CommonDialog1(*this, "CommonDialog1"),
      status(*this) {}

// ---------------------------------------------------------------- the controls

void Form1::onLoad() {
    setCaption(runtime().title());
    breaker::fullScreenLook(*this, false);  // the pointer stays: it paints
    // the white ground drawn at activation stays under the cells
    setAutoRedraw(true);
    // Ctrl+Z and Ctrl+Y reach the form whichever control has the focus
    setKeyPreview(true);
    buildControls();
}

void Form1::buildControls() {
    for (tk::Shape& cell : h) {
        cell.Move(0, 0, levelfile::kCellWidth, levelfile::kCellHeight);
        cell.setBackStyle(tk::backStyle::Opaque);
        cell.setFillStyle(tk::fillStyle::Solid);
        cell.setBackColor(tk::colours::Black);
        cell.setBorderColor(tk::colours::Black);
    }
    Text1.Move(3720, 5640, 615, 285);
    Text1.setBorderStyle(tk::border::None);
    Text1.setAlignment(tk::align::Centre);
    Text1.setFont(kFormFont);

    for (tk::Label* label : {&Label1, &Label2}) {
        label->setForeColor(tk::colours::White);
        label->setBackColor(tk::colours::Black);
        label->setAlignment(tk::align::Centre);
    }
    // over a label the form hears no move: the pointer has left the grid
    for (tk::Label* label : {&Label1, &Label2, &status.colour, &status.cell, &status.mode}) {
        label->onMouseMove = [this](int, int, double, double) {
            pointed = -1;
            showState();
        };
    }
    Label2.Move(2160, 5640, 1575, 255);
    Label2.setCaption("Numéro du niveau :");
    fitLabel(Label2, tk::Font{"Times New Roman", 9, false, true, true}, Label2.Height());
    placeButtons();
}

void Form1::placeButtons() {
    struct Place {
        tk::CommandButton& button;
        const char* caption;
        double left, top, width;
        void (Form1::*click)();
    };
    const Place places[] = {
        {Command1, "Quitter", 120, 5640, 615, &Form1::Command1_Click},
        {Command2, "Enregistrer niveau", 720, 5640, 1455, &Form1::Command2_Click},
        {Command3, "Charger", 120, 5400, 735, &Form1::Command3_Click},
        {Command4, "Vue d'ensemble", 4440, 5640, 1335, &Form1::Command4_Click},
        {Command6, "Pick", 8640, 5640, 495, &Form1::Command6_Click},
        {Command5, "Init", 9120, 5640, 495, &Form1::Command5_Click},
    };
    for (const Place& p : places) {
        p.button.Move(p.left, p.top, p.width, 255);
        p.button.setCaption(p.caption);
        p.button.setFont(buttonFont(p.button));
        p.button.onClick = [this, click = p.click] {
            (this->*click)();
            showState();
        };
    }
    Check1.Move(5760, 5640, 1575, 255);
    Check1.setCaption("Briques incassables");
    Check1.onClick = [this] {
        Check1_Click();
        showState();
    };
    Check2.Move(7320, 5640, 1335, 255);
    Check2.setCaption("Dessiner en bloc");
    Check2.onClick = [this] {
        Check2_Click();
        showState();
    };
    for (tk::CheckBox* box : {&Check1, &Check2}) {
        box->setStyle(tk::checkStyle::Graphical);
        box->setFont(buttonFont(*box));
    }
}

// ---------------------------------------------------------------- activation

void Form1::onActivate() {
    Text1.setText(std::to_string(firstFreeLevel()));
    gomme = 1;
    layGrid();
    Box(0, 0, Width(), Height(), tk::colours::White);
    for (tk::Shape& cell : h) cell.setFillColor(levelfile::kEmpty);
    Label1.Move(100, h[303].Top() + h[303].Height(), Width() - 200, 255);
    Label1.setCaption(kHelp);
    // the help text stays clear of the buttons under it
    fitLabel(Label1, tk::Font{"Times New Roman", 8.25}, Command3.Top() - Label1.Top());
    Label1.fitHeight();
    status.place(Command3.Left() + Command3.Width() + kButtonGap, Command3.Top(), Width() - Command1.Left());
    markSaved();
    showState();
    Refresh();
}

// The count of level files from 0 upwards: the first number with no file. A file that is there
// but cannot be read still takes its number.
int Form1::firstFreeLevel() {
    int n = 0;
    while (n <= kLastLevel && !levelIsFree(std::to_string(n))) ++n;
    return n;
}

// Row by row from the top left, a new row when the next cell would reach the right margin.
void Form1::layGrid() {
    double left = levelfile::kGridLeft, top = 0;
    for (tk::Shape& cell : h) {
        cell.setBorderColor(tk::colours::White);
        cell.Move(left, top);
        left += cell.Width();
        if (left >= Width() - levelfile::kGridLeft) {
            top += cell.Height();
            left = levelfile::kGridLeft;
        }
    }
}

void Form1::setBorders(tk::Colour colour) {
    for (tk::Shape& cell : h) cell.setBorderColor(colour);
}

bool Form1::modified() const {
    const levelfile::Wall now = cells();
    return !std::equal(now.begin(), now.end(), saved.begin(),
                       [](const levelfile::Cell& a, const levelfile::Cell& b) {
                           return a.top == b.top && a.left == b.left && a.colour == b.colour;
                       });
}

void Form1::showState() {
    status.show({couleur, pointed, pick == 1, bloc == 1, gomme == 1});
    const std::string title = (modified() ? "*" : "") + runtime().title();
    if (Caption() != title) setCaption(title);
}

bool Form1::wallEmpty() const {
    return std::all_of(h.begin(), h.end(),
                       [](const tk::Shape& c) { return c.FillColor() == levelfile::kEmpty; });
}

// ---------------------------------------------------------------- painting

namespace {
// The cell of a column and a row of the grid, counted from the form's top left corner, or -1:
// a column right of the grid runs on into the next row.
int cellOf(double column, double row) {
    const double index = column + levelfile::kColumns * row;
    return index >= 0 && index < levelfile::kCells ? static_cast<int>(index) : -1;
}
}  // namespace

int Form1::cellAt(double x, double y) {
    return cellOf(std::floor(x / levelfile::kCellWidth), std::floor(y / levelfile::kCellHeight));
}

// Column by column and row by row along the line: at each step it crosses the nearer of the
// next column's and the next row's edge, so no cell is skipped; the number of steps is the
// columns plus the rows between both ends.
std::vector<int> Form1::cellsBetween(double x0, double y0, double x1, double y1) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const double w = levelfile::kCellWidth, h = levelfile::kCellHeight;
    double column = std::floor(x0 / w), row = std::floor(y0 / h);
    const double lastColumn = std::floor(x1 / w), lastRow = std::floor(y1 / h);
    const double dx = x1 - x0, dy = y1 - y0;
    // farther than any screen: only where the pointer is now
    if (std::fabs(lastColumn - column) + std::fabs(lastRow - row) > kLongestLine) return {cellAt(x1, y1)};
    const double stepX = dx > 0 ? 1 : -1, stepY = dy > 0 ? 1 : -1;
    // how far along the line (0 to 1) the next column's and the next row's edges are
    double nextX = dx != 0 ? ((column + (dx > 0)) * w - x0) / dx : kNever;
    double nextY = dy != 0 ? ((row + (dy > 0)) * h - y0) / dy : kNever;
    const double acrossX = dx != 0 ? w / std::fabs(dx) : kNever,
                 acrossY = dy != 0 ? h / std::fabs(dy) : kNever;
    std::vector<int> cells;
    for (;;) {
        const int i = cellOf(column, row);
        if (i >= 0 && (cells.empty() || cells.back() != i)) cells.push_back(i);
        const bool columnsLeft = column != lastColumn, rowsLeft = row != lastRow;
        if (!columnsLeft && !rowsLeft) return cells;
        if (columnsLeft && (!rowsLeft || nextX < nextY)) {
            column += stepX;
            nextX += acrossX;
        } else {
            row += stepY;
            nextY += acrossY;
        }
    }
}

// Only the left button alone or the right button alone paints; the first rule that applies
// is carried out.
void Form1::onMouseMove(int buttons, int /*shift*/, double x, double y) {
    const int i = cellAt(x, y);
    pointed = i;
    const std::optional<Spot> from = dragAt;
    if (dragAt) dragAt = buttons != 0 ? std::optional<Spot>(Spot{x, y}) : std::nullopt;
    if (buttons == tk::mouse::Left) {
        if (pick == 1) {
            if (i >= 0) {
                couleur = h[i].FillColor();
                pick = 0;
            }
        } else if (bloc == 1) {
            paintAlong(from, x, y, couleur);
        } else if (i >= 0) {
            asOneStep([&] { chooseCellColour(i); });
        }
    } else if (buttons == tk::mouse::Right) {
        paintAlong(from, x, y, gomme == 1 ? levelfile::kEmpty : levelfile::kUnbreakable);
    }
    showState();
}

// From where the drag was last seen; without it (a move with no press before it), the cell
// under the pointer alone.
void Form1::paintAlong(const std::optional<Spot>& from, double x, double y, tk::Colour colour) {
    std::vector<int> cells = from ? cellsBetween(from->x, from->y, x, y) : std::vector<int>{cellAt(x, y)};
    cells.erase(std::remove(cells.begin(), cells.end(), -1), cells.end());
    if (cells.empty()) return;
    beginAction();
    for (int i : cells) h[i].setFillColor(colour);
}

// A press over the form starts a drag, its release ends it: what the drag painted is one step.
void Form1::onMouseDown(int /*button*/, int /*shift*/, double x, double y) {
    beginAction();
    dragAt = Spot{x, y};
}

void Form1::onMouseUp(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {
    dragAt.reset();
    history.end(wall());
    showState();
}

// The dialog opens on the cell's colour while the cell shows red; Cancel gives the colour back.
void Form1::chooseCellColour(int i) {
    CommonDialog1.setColor(h[i].FillColor());
    h[i].setFillColor(kRed);
    CommonDialog1.ShowColor();
    if (refusedColour()) return;
    h[i].setFillColor(CommonDialog1.Color());
}

bool Form1::refusedColour() {
    if (CommonDialog1.Color() != breaker::kDeadlyBar) return false;
    message("cette couleur ne peut pas être utilisée dans les niveaux", tk::msg::Critical);
    return true;
}

// ---------------------------------------------------------------- undo and redo

void Form1::onKeyDown(int keyCode, int shift) {
    if (keyCode == kF5 && shift == 0) essai();
    if ((shift & (kCtrl | kAlt)) != kCtrl) return;
    if (keyCode == 'Z' && (shift & kShift) == 0) undo();
    else if (keyCode == 'Z' || keyCode == 'Y') redo();
    showState();
}

void Form1::undo() {
    WallState w = wall();
    if (history.undo(w)) showWall(w);
}

void Form1::redo() {
    WallState w = wall();
    if (history.redo(w)) showWall(w);
}

WallState Form1::wall() const {
    WallState w;
    for (int i = 0; i < levelfile::kCells; ++i) {
        const tk::Shape& cell = h[i];
        w[i] = {cell.Top(), cell.Left(), cell.FillColor(), cell.Visible()};
    }
    return w;
}

// Only the cells that differ are redrawn.
void Form1::showWall(const WallState& w) {
    for (int i = 0; i < levelfile::kCells; ++i) {
        const CellState& c = w[i];
        tk::Shape& cell = h[i];
        if (cell.Top() != c.top || cell.Left() != c.left) cell.Move(c.left, c.top);
        if (cell.FillColor() != c.fill) cell.setFillColor(c.fill);
        if (cell.Visible() != c.visible) cell.setVisible(c.visible);
    }
}

void Form1::beginAction() {
    if (!history.underway()) history.begin(wall());
}

void Form1::asOneStep(const std::function<void()>& action) {
    history.end(wall());
    history.begin(wall());
    action();
    history.end(wall());
}

// ---------------------------------------------------------------- clicks

void Form1::Check1_Click() { gomme = Check1.Value() == tk::checkValue::Checked ? 0 : 1; }

void Form1::Check2_Click() {
    if (Check2.Value() == tk::checkValue::Unchecked) {
        bloc = 0;
        return;
    }
    CommonDialog1.ShowColor();
    if (refusedColour()) return;  // the box stays down; the next click lifts it
    couleur = CommonDialog1.Color();
    bloc = 1;
}

void Form1::Command6_Click() { pick = 1; }

void Form1::Command4_Click() {
    for (tk::Shape& cell : h) {
        cell.setBorderColor(cell.BorderColor() == tk::colours::White ? tk::colours::Black
                                                                     : tk::colours::White);
    }
}

void Form1::Command5_Click() {
    if (!wallEmpty() &&
        !askYes("êtes-vous certain de vouloir effectuer cette opération ? Vos travaux seront effacés.")) {
        return;
    }
    asOneStep([this] {
        for (tk::Shape& cell : h) cell.setFillColor(levelfile::kEmpty);
    });
}

void Form1::message(const std::string& text, tk::msg::Style style) {
    runtime().MsgBox(text, style, breaker::kContactTitle);
}

bool Form1::askYes(const std::string& question) {
    return runtime().MsgBox(question, tk::msg::YesNo, breaker::kContactTitle) == tk::msg::Yes;
}

}  // namespace editor
