// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "toolkit/errors.h"
#include "toolkit/numbers.h"

namespace {

// Int rounds toward negative infinity, not toward zero, so -0.5 and -0.0001 both give -1, while
// -2.0 stays -2.
TEST(Numbers, WholePartGoesDown) {
    const struct {
        double in, out;
    } cases[] = {
        {2.7, 2}, {-0.5, -1}, {-2.0, -2}, {0.0, 0}, {5.999, 5}, {-0.0001, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(tk::Int(c.in), c.out) << c.in;
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. 243 * 1.5 = 364.5 gives 364, 364 *
// 1.5 = 546 is exact, and 1.5 * 1.5 = 2.25 gives 2.
TEST(Numbers, StoringRoundsHalvesToEven) {
    const struct {
        double in;
        int out;
    } cases[] = {
        {0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},         {-0.5, 0},        {-1.5, -2},
        {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {364 * 1.5, 546}, {243 * 1.5, 364}, {1.5 * 1.5, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(tk::CInt(c.in), c.out) << c.in;
}

// The 16-bit range is -32768 to 32767; 32767.4 rounds down into it, but 32767.5 rounds to the even
// 32768 and overflows.
TEST(Numbers, OverflowOfSixteenAndThirtyTwoBits) {
    EXPECT_EQ(tk::CInt(32767.0), 32767);
    EXPECT_EQ(tk::CInt(-32768.0), -32768);
    EXPECT_EQ(tk::CInt(32767.4), 32767);
    // Each value must throw a tk::Error with errOverflow; the ADD_FAILURE is reached only when
    // nothing is thrown.
    for (double v : {32768.0, -32769.0, 32767.5, 1e9}) {
        try {
            tk::CInt(v);
            ADD_FAILURE() << v << " did not overflow";
        } catch (const tk::Error& e) {
            EXPECT_EQ(e.code(), tk::errOverflow);
        }
    }
    // CLng allows 32 bits, so 2147483648 (2^31) is one past the limit; NaN also has to throw.
    EXPECT_EQ(tk::CLng(2147483647.0), 2147483647);
    EXPECT_THROW(tk::CLng(2147483648.0), tk::Error);
    EXPECT_THROW(tk::CLng(std::nan("")), tk::Error);
}

// Blanks and tabs on either side, a leading plus, an exponent and a leading point are all
// accepted.
TEST(Numbers, TextConversionAcceptsBlanks) {
    const struct {
        const char* in;
        double out;
    } cases[] = {
        {" 52 ", 52},           {"52", 52},    {"-2 ", -2}, {"\t7", 7}, {"+3", 3}, {"1.5", 1.5},
        {" 8438015 ", 8438015}, {"1e3", 1000}, {".5", 0.5},
    };
    for (const auto& c : cases) EXPECT_EQ(tk::CDbl(c.in), c.out) << c.in;
    EXPECT_EQ(tk::CInt(" 52 "), 52);
    EXPECT_EQ(tk::CLng(" 16384 "), 16384);
}

// Each of these fails as a number: empty or blank text, a blank inside, trailing letters, a lone
// sign or point, an unfinished exponent, a hex prefix, or a decimal comma.
TEST(Numbers, TextThatIsNotANumberIsATypeMismatch) {
    for (const char* bad : {"", "   ", "abc", "5 2", "52x", "-", ".", "1e", "0x10", "5,2"}) {
        try {
            tk::CDbl(bad);
            ADD_FAILURE() << "\"" << bad << "\" was accepted";
        } catch (const tk::Error& e) {
            EXPECT_EQ(e.code(), tk::errTypeMismatch) << bad;
        }
    }
    try {
        // "40000" is a valid number that only fails the 16-bit range, so it must give errOverflow
        // rather than errTypeMismatch.
        tk::CInt("40000");
        ADD_FAILURE() << "no overflow";
    } catch (const tk::Error& e) {
        EXPECT_EQ(e.code(), tk::errOverflow);
    }
}

TEST(Numbers, NumbersAsText) {
    EXPECT_EQ(tk::CStr(95), "95");
    EXPECT_EQ(tk::CStr(-2), "-2");
    EXPECT_EQ(tk::CStr(0), "0");
    EXPECT_EQ(tk::CStr(1.5), "1.5");
    EXPECT_EQ(tk::CStr(1155), "1155");
    EXPECT_EQ(tk::CStr(10000000), "10000000");
    EXPECT_EQ(tk::CStr(16777215), "16777215");
    // printForm puts a space where the sign would go for non-negative numbers and adds one
    // trailing space; CStr adds neither.
    EXPECT_EQ(tk::printForm(8438015), " 8438015 ");
    EXPECT_EQ(tk::printForm(52), " 52 ");
    EXPECT_EQ(tk::printForm(-2), "-2 ");
    EXPECT_EQ(tk::printForm(0), " 0 ");
}

TEST(Numbers, TooLargeOverflowsTooSmallIsZero) {
    // Magnitudes beyond the double range overflow for either sign, even with huge exponent digits.
    for (const char* big : {"1e400", "-1e400", "1e99999999999999999999", "123456789e308"}) {
        try {
            tk::CDbl(big);
            ADD_FAILURE() << big << " did not overflow";
        } catch (const tk::Error& e) {
            EXPECT_EQ(e.code(), tk::errOverflow) << big;
        }
    }
    // Values too small to represent give 0 rather than an error.
    for (const char* tiny : {"1e-400", "-1e-400", "0.0000000001e-400", "1e-99999999999999999999"}) {
        EXPECT_EQ(tk::CDbl(tiny), 0.0) << tiny;
    }
    EXPECT_EQ(tk::CDbl("1e308"), 1e308);
}

// The files' numbers are read and written the same way under every locale: a decimal point,
// never a comma, even where the locale's own separator is a comma.
TEST(Numbers, TheLocaleChangesNothing) {
    // The locale name is copied into a string because the pointer setlocale returns may be
    // overwritten by later calls.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"C", "fr_FR.UTF-8"}) {
        SCOPED_TRACE(locale);
        if (!std::setlocale(LC_ALL, locale)) {
            ADD_FAILURE() << "the locale " << locale << " is not installed (tools/setup.sh generates it)";
            continue;
        }
        EXPECT_EQ(tk::CDbl("255.5"), 255.5);
        // 255.5 rounds to the even 256, and 254.5 rounds to the even 254.
        EXPECT_EQ(tk::CInt("255.5"), 256);
        EXPECT_EQ(tk::CLng(" 254.5 "), 254);
        EXPECT_EQ(tk::CStr(1.5), "1.5");
        EXPECT_EQ(tk::printForm(-0.25), "-0.25 ");
        // CStr must write enough digits for CDbl to give back the same double, including 0.1 and
        // 1.0 / 3.
        for (double v : {1.5, -2.75, 0.1, 1.0 / 3, 1e20, 123456.789, 8438015.0}) {
            EXPECT_EQ(tk::CDbl(tk::CStr(v)), v) << tk::CStr(v);
        }
        EXPECT_THROW(tk::CDbl("255,5"), tk::Error);
    }
    // Restores the locale saved at the start so later tests run under it.
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
