// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Twips, pixels and 0x00BBGGRR colours.
#include <QColor>
#include <cmath>
#include <cstdint>

namespace tk {

using Colour = std::int32_t;  // 0x00BBGGRR; -1 means "no colour" (outside, or over a window)
constexpr int kTwipsPerPixel = 15;

// The one twips-to-pixels mapping used for placing, drawing and probing.
inline int toPixel(double twips) { return static_cast<int>(std::floor(twips / kTwipsPerPixel)); }
inline double toTwips(double pixels) { return pixels * kTwipsPerPixel; }

constexpr Colour rgb(int r, int g, int b) { return (b << 16) | (g << 8) | r; }
inline QColor toQColor(Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
inline Colour fromQRgb(unsigned int argb) {
    return static_cast<Colour>(((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF));
}

namespace colours {
constexpr Colour Black = 0x000000;
constexpr Colour White = 0xFFFFFF;
constexpr Colour Red = 0x0000FF;
constexpr Colour Green = 0x008000;
constexpr Colour Blue = 0xFF0000;
constexpr Colour Grey = 0xC0C0C0;
}  // namespace colours

}  // namespace tk
