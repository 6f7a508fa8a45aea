// SPDX-License-Identifier: GPL-3.0-or-later
// The text-to-number conversions on any text, under the players' French locale: a number is
// read or refused with the toolkit's error, and every number the files can hold is printed
// and read back unchanged.
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "toolkit/errors.h"
#include "toolkit/numbers.h"

namespace {

bool refusedAsExpected(const tk::Error& e) {
    return e.code() == tk::errTypeMismatch || e.code() == tk::errOverflow;
}

void roundTrip(double v) {
    if (!std::isfinite(v)) return;
    if (tk::CDbl(tk::CStr(v)) != v || tk::CDbl(tk::printForm(v)) != v) std::abort();
    const double whole = tk::Int(v), even = tk::roundEven(v);
    // (v - whole can round to 1 for a tiny negative v: only the order is checked)
    if (whole > v || whole != std::floor(whole) || even != std::floor(even) || std::fabs(even - v) > 0.5)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "fr_FR.UTF-8");  // where a decimal comma would slip in
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        roundTrip(tk::CDbl(text));
    } catch (const tk::Error& e) {
        if (!refusedAsExpected(e)) std::abort();
    }
    for (auto convert : {+[](const std::string& t) { return static_cast<double>(tk::CInt(t)); },
                         +[](const std::string& t) { return static_cast<double>(tk::CLng(t)); }}) {
        try {
            const double v = convert(text);
            if (v != std::floor(v)) std::abort();
        } catch (const tk::Error& e) {
            if (!refusedAsExpected(e)) std::abort();
        }
    }
    if (size >= sizeof(double)) {  // any double the bytes make
        double v = 0;
        std::memcpy(&v, data, sizeof v);
        roundTrip(v);
    }
    return 0;
}
