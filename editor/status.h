// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's status line, beside "Charger": the block colour as a swatch, the cell under the
// pointer, and what the left and right buttons do now.
#include <string>

#include "toolkit/colour.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace editor {

// What the status line shows.
struct Status {
    tk::Colour couleur = 0;
    int cell = -1;  // under the pointer, -1 for none
    bool pick = false, bloc = false, gomme = true;

    bool operator==(const Status& o) const {
        return couleur == o.couleur && cell == o.cell && pick == o.pick && bloc == o.bloc && gomme == o.gomme;
    }
};

class StatusLine {
public:
    explicit StatusLine(tk::Form& form);

    // Places the line at `top` (twips), from `left` to `right`.
    void place(double left, double top, double right);
    void show(const Status& status);

    // The texts, in French.
    static std::string colourText(tk::Colour couleur);
    static std::string cellText(int cell);
    static std::string modeText(const Status& status);

    tk::Shape band;    // the black ground under the line
    tk::Shape swatch;  // the block colour
    tk::Label colour, cell, mode;

private:
    void fitFont();
    Status shown_;
    bool placed_ = false;
};

}  // namespace editor
