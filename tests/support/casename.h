// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names for the cases of parameterised tests, as ctest lists them: letters and digits are
// kept, anything else becomes an underscore.
#include <cctype>
#include <string>

namespace tktest {

inline std::string caseName(std::string text) {
    for (char& ch : text) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return text;
}

}  // namespace tktest
