// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole parts, rounding and the text-to-number conversions of the games.
#include <cstdint>
#include <string>

namespace tk {

// Largest whole number not above v (-0.5 gives -1).
double Int(double v);
// Nearest whole number, halves to the even neighbour (what storing a fraction in a
// whole-number variable does).
double roundEven(double v);
// Store into a 16-bit / 32-bit whole number: rounds halves to even; raises Overflow outside the range.
std::int16_t CInt(double v);
std::int32_t CLng(double v);
// Text to number: leading and trailing blanks are accepted; anything else that is not a
// decimal number raises Type mismatch.
double CDbl(const std::string& text);
std::int16_t CInt(const std::string& text);
std::int32_t CLng(const std::string& text);
// Shortest decimal text of a number, no blanks: 95, -2, 1.5.
std::string CStr(double v);
// The file form of a number: blank or minus sign, digits, blank (" 52 ", "-2 ").
std::string printForm(double v);

}  // namespace tk
