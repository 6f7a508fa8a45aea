// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

#include "errors.h"

namespace tk {

double Int(double v) { return std::floor(v); }

// Rounds by comparing the fraction with one half, so no addition can lose precision; on a tie it
// keeps the floor only when it is even: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3, which is
// odd, so it gives -2.
double roundEven(double v) {
    double f = std::floor(v);
    double diff = v - f;
    if (diff > 0.5) return f + 1;
    if (diff < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

std::int16_t CInt(double v) {
    double r = roundEven(v);
    // Written as a negated range test so that NaN, which fails every comparison, also raises
    // Overflow.
    if (!(r >= -32768.0 && r <= 32767.0)) throw Error(errOverflow);
    return static_cast<std::int16_t>(r);
}

std::int32_t CLng(double v) {
    double r = roundEven(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw Error(errOverflow);
    return static_cast<std::int32_t>(r);
}

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Where the first significant digit of a checked decimal text stands: 0 for units, 1 for tens,
// -1 for tenths... (saturated). Tells a value too large for a double from one too small.
long long magnitude(const std::string& s) {
    // Worked examples: "123.4e5" has three integer digits and exponent 5, giving 2 + 5 = 7;
    // "0.004e2" has two zeros after the point and exponent 2, giving -3 + 2 = -1 (it is 0.4, a
    // tenths digit).
    std::size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    long long intDigits = 0, leadingZeros = 0;
    bool significant = false;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
        significant = significant || s[i] != '0';
        if (significant) ++intDigits;
    }
    if (i < s.size() && s[i] == '.') {
        for (++i; !significant && i < s.size() && s[i] == '0'; ++i) ++leadingZeros;
        while (i < s.size() && s[i] != 'e' && s[i] != 'E') ++i;
    }
    long long exponent = 0;
    if (i < s.size()) {  // the exponent, checked already
        ++i;
        const bool negative = s[i] == '-';
        if (s[i] == '+' || s[i] == '-') ++i;
        // Stops adding digits once the exponent reaches a million, so a long run of exponent
        // digits cannot overflow the counter; the sign alone then decides.
        for (; i < s.size() && exponent < 1000000; ++i) exponent = exponent * 10 + (s[i] - '0');
        if (negative) exponent = -exponent;
    }
    return (intDigits > 0 ? intDigits - 1 : -leadingZeros - 1) + exponent;
}

// The same under every locale: a decimal point, never a comma.
double parseChecked(const std::string& s) {
    // std::from_chars does not accept a leading plus sign, so it is stepped over; a minus sign is
    // left for from_chars to read.
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    double v = 0;
    const auto result = std::from_chars(first, s.data() + s.size(), v);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range at units or above means too large: "1e400" has magnitude 400 and overflows,
        // while "1e-400" has magnitude -400 and becomes a zero of the text's sign.
        if (magnitude(s) >= 0) throw Error(errOverflow);
        return s[0] == '-' ? -0.0 : 0.0;  // too small: nothing but zero is left
    }
    if (result.ec != std::errc() || result.ptr != s.data() + s.size()) throw Error(errTypeMismatch);
    return v;
}

std::string format(double v, std::chars_format how, int precision) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, v, how, precision);
    return std::string(buf, result.ptr);
}
}  // namespace

double CDbl(const std::string& text) {
    // Only spaces and tabs are trimmed from each end; any other white space is left in and makes
    // the text fail the check below.
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    const std::string s = text.substr(b, e - b);
    // sign, digits with at most one decimal point, optional exponent
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            ++digits;
        }
    }
    // Digits before and after the point count together, so "5.", ".5" and "-.5" pass, while "",
    // "+" and "." raise Type mismatch.
    if (digits == 0) throw Error(errTypeMismatch);
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            ++j;
            ++expDigits;
        }
        // An exponent marker must be followed by at least one digit: "1e" and "1e+" are rejected.
        if (expDigits == 0) throw Error(errTypeMismatch);
        i = j;
    }
    if (i != s.size()) throw Error(errTypeMismatch);
    return parseChecked(s);
}

std::int16_t CInt(const std::string& text) { return CInt(CDbl(text)); }
std::int32_t CLng(const std::string& text) { return CLng(CDbl(text)); }

std::string CStr(double v) {
    // Negative zero compares equal to zero, so it also gives "0", with no sign.
    if (v == 0) return "0";
    // Whole numbers below 1e15 in size are written in plain digits, so 1e14 prints as
    // 100000000000000 rather than in exponent form.
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return format(v, std::chars_format::fixed, 0);  // plain digits
    std::string text;
    // Tries 7 to 17 significant digits and keeps the first text that reads back as the same
    // double: 0.1 stops at 7 as "0.1", while 1.0 / 3 needs more digits.
    for (int precision = 7; precision <= 17; ++precision) {
        text = format(v, std::chars_format::general, precision);
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        if (back == v) break;
    }
    return text;
}

std::string printForm(double v) {
    std::string s = CStr(v);
    // Numbers that are not negative, zero and negative zero included, take a leading blank where a
    // minus sign would stand.
    if (v >= 0) s = " " + s;
    return s + " ";
}

}  // namespace tk
