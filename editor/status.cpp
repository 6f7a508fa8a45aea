// SPDX-License-Identifier: GPL-3.0-or-later
#include "status.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "breaker/levelfile/levelfile.h"
#include "toolkit/font.h"

namespace editor {

namespace {
// The size fitFont starts from; the texts may come out smaller than this but never larger.
const tk::Font kFont{"Times New Roman", 9};
constexpr double kHeight = 240;                             // twips: clear of the row of buttons below
constexpr double kSwatch = 300, kGap = 60, kTextDown = 30;  // twips
// The three texts' shares of the line after the swatch, left to right.
constexpr double kColourShare = 0.21, kCellShare = 0.33;
}  // namespace

StatusLine::StatusLine(tk::Form& form)
    : band(form, "StatusBand"),
      swatch(form, "StatusSwatch"),
      colour(form, "StatusColour"),
      cell(form, "StatusCell"),
      mode(form, "StatusMode") {
    // The band is drawn solid black so the transparent labels below show white on black.
    band.setBackStyle(tk::backStyle::Opaque);
    band.setFillColor(tk::colours::Black);
    band.setBorderColor(tk::colours::Black);
    swatch.setBackStyle(tk::backStyle::Opaque);
    swatch.setBorderColor(tk::colours::White);
    // The three labels share one look; fitFont later gives them one font size too.
    for (tk::Label* label : {&colour, &cell, &mode}) {
        label->setForeColor(tk::colours::White);
        label->setBackColor(tk::colours::Black);
        label->setBackStyle(tk::backStyle::Transparent);
        label->setAlignment(tk::align::Left);
    }
}

void StatusLine::place(double left, double top, double right) {
    band.Move(left, top, right - left, kHeight);
    // The swatch is inset 45 twips top and bottom, so it stands 240 - 90 = 150 twips high within
    // the band.
    swatch.Move(left + kGap, top + 45, kSwatch, kHeight - 90);
    // With left 0 and right 4200: textLeft = 0 + 120 + 300 = 420 and width = 4200 - 60 - 420 =
    // 3720, giving the colour 781.2 twips, the cell 1227.6 and the mode the remaining 1711.2.
    const double textLeft = left + 2 * kGap + kSwatch, width = right - kGap - textLeft;
    const double colourWidth = width * kColourShare, cellWidth = width * kCellShare;
    // the texts a little down, in the band's middle
    colour.Move(textLeft, top + kTextDown, colourWidth, kHeight - kTextDown);
    // Each label starts at the previous one's Left plus its width, so the three texts sit edge to
    // edge.
    cell.Move(colour.Left() + colourWidth, top + kTextDown, cellWidth, kHeight - kTextDown);
    mode.Move(cell.Left() + cellWidth, top + kTextDown, width - colourWidth - cellWidth, kHeight - kTextDown);
    // The font depends on the labels' pixel sizes, so it can only be fitted once they have moved.
    fitFont();
}

// One size for the three texts: the largest in which each of them fits whatever it shows.
void StatusLine::fitFont() {
    // The longest texts each label can show: the special and hex forms of the colour, and the
    // off-grid and highest-index cell texts.
    std::vector<std::pair<tk::Label*, std::string>> widest = {{&colour, colourText(levelfile::kUnbreakable)},
                                                              {&colour, colourText(0xFFFFFF)},
                                                              {&cell, cellText(-1)},
                                                              {&cell, cellText(levelfile::kCells - 1)}};
    // modeText reads only pick, bloc and gomme, so these eight combinations cover every mode text;
    // the colour and cell given are ignored.
    for (const bool pick : {false, true}) {
        for (const bool bloc : {false, true}) {
            for (const bool gomme : {false, true})
                widest.push_back({&mode, modeText({0, -1, pick, bloc, gomme})});
        }
    }
    tk::Font font = kFont;
    for (const auto& [label, text] : widest) {
        const QRect r = label->pixelRect();
        // The font is the smallest of the per-text fits, so every candidate fits its own label.
        font.size = std::min(font.size, tk::fittingFont(kFont, text, r.width(), r.height()).size);
    }
    for (tk::Label* label : {&colour, &cell, &mode}) label->setFont(font);
}

void StatusLine::show(const Status& status) {
    // The first call draws everything, since placed_ is still false; later calls with an equal
    // status do nothing.
    if (placed_ && status == shown_) return;
    if (!placed_ || status.couleur != shown_.couleur) {
        swatch.setFillColor(status.couleur);
        colour.setCaption(colourText(status.couleur));
    }
    if (!placed_ || status.cell != shown_.cell) cell.setCaption(cellText(status.cell));
    // The mode caption is rewritten whenever anything differs, since the three flags are checked
    // only through the whole-status comparison.
    mode.setCaption(modeText(status));
    shown_ = status;
    placed_ = true;
}

std::string StatusLine::colourText(tk::Colour couleur) {
    // The two special values are tested before the hex form, so they never show as a colour code.
    if (couleur == levelfile::kEmpty) return "Couleur : vide";
    if (couleur == levelfile::kUnbreakable) return "Couleur : incassable";
    // as the colour dialog writes it: #RRGGBB
    return "Couleur : " + tk::toQColor(couleur).name().toUpper().toStdString();
}

std::string StatusLine::cellText(int i) {
    // The status holds -1 when the pointer is over no cell.
    if (i < 0) return "Hors de la grille";
    // Rows and columns count from 1: cell 0 is row 1, column 1, and cell kColumns starts row 2.
    return "Case " + std::to_string(i) + " (rangée " + std::to_string(i / levelfile::kColumns + 1) +
           ", colonne " + std::to_string(i % levelfile::kColumns + 1) + ")";
}

std::string StatusLine::modeText(const Status& s) {
    const char* left = s.pick ? "pick" : s.bloc ? "dessin en bloc" : "couleur d'une case";
    return std::string("Gauche : ") + left + " ; droit : " + (s.gomme ? "efface" : "incassable");
}

}  // namespace editor
