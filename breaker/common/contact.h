// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The title every message box and input box of the brick-breaker family bears.
#include <string>

namespace breaker {

inline const std::string kContactTitle = "Quarzelle - Contact";

}  // namespace breaker
