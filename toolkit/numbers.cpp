#include "numbers.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "errors.h"

namespace tk {

double Int(double v) { return std::floor(v); }

double roundEven(double v) {
    double f = std::floor(v);
    double diff = v - f;
    if (diff > 0.5) return f + 1;
    if (diff < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

std::int16_t CInt(double v) {
    double r = roundEven(v);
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
}  // namespace

double CDbl(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    const std::string s = text.substr(b, e - b);
    // sign, digits with at most one decimal point, optional exponent
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { ++i; ++digits; }
    }
    if (digits == 0) throw Error(errTypeMismatch);
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) { ++j; ++expDigits; }
        if (expDigits == 0) throw Error(errTypeMismatch);
        i = j;
    }
    if (i != s.size()) throw Error(errTypeMismatch);
    double v = std::strtod(s.c_str(), nullptr);
    if (std::isinf(v)) throw Error(errOverflow);
    return v;
}

std::int16_t CInt(const std::string& text) { return CInt(CDbl(text)); }
std::int32_t CLng(const std::string& text) { return CLng(CDbl(text)); }

std::string CStr(double v) {
    if (v == 0) return "0";
    char buf[64];
    if (v == std::floor(v) && std::fabs(v) < 1e15) {  // whole numbers in plain digits
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    for (int precision = 7; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

std::string printForm(double v) {
    std::string s = CStr(v);
    if (v >= 0) s = " " + s;
    return s + " ";
}

}  // namespace tk
