// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A font as the forms name it, and the free font that stands in for it here.
#include <QFont>
#include <string>

namespace tk {

struct Font {
    std::string name = "MS Sans Serif";
    double size = 8.25;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// Pixel-exact font at the designed density (1440 twips or 96 pixels to the inch), so text takes
// the same room whatever the screen. The designed fonts are replaced by DejaVu Sans.
QFont toQFont(const Font& font);

// The font itself, or the largest smaller size of it (down to 5 points, by quarter points) in
// which `text`, word-wrapped, fits in widthPx x heightPx pixels: the free font is wider than
// the one a control was designed for.
Font fittingFont(const Font& font, const std::string& text, int widthPx, int heightPx);

}  // namespace tk
