/*
 * Tests the number text helpers: ReadInteger and ReadNumber take a number from the start of text
 * leniently, giving 0 when nothing is read and nullopt when the value overflows. FormatSignificant
 * prints a value to a given count of significant digits and keeps a trailing point on whole
 * numbers. The last test checks FormatSignificant against snprintf's %.*g over fixed cases,
 * server-like positions and random bit patterns, at every precision from 1 to 17.
 */
#include "posserver/number_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Leading spaces are skipped and trailing text is ignored. Both int32 bounds are accepted, while
// one past either bound gives nullopt rather than a wrapped value.
TEST(NumberText, IntegersAreReadLenientlyWithOverflowChecked) {
    EXPECT_EQ(ReadInteger("  42abc"), 42);
    EXPECT_EQ(ReadInteger("-7"), -7);
    EXPECT_EQ(ReadInteger("x"), 0);
    EXPECT_EQ(ReadInteger(""), 0);
    EXPECT_EQ(ReadInteger("2147483647"), 2147483647);
    EXPECT_EQ(ReadInteger("-2147483648"), INT32_MIN);
    EXPECT_EQ(ReadInteger("2147483648"), std::nullopt);
    EXPECT_EQ(ReadInteger("-99999999999999999999"), std::nullopt);
}

// Only decimal forms are read. "1e" stops before the incomplete exponent and reads 1, while "inf",
// "nan" and hex text read as 0. 1e400 overflows a double and gives nullopt.
TEST(NumberText, NumbersAreReadLenientlyWithoutSpecialForms) {
    EXPECT_EQ(ReadNumber(" -12312345.5x"), -12312345.5);
    EXPECT_EQ(ReadNumber("1e3"), 1000.0);
    EXPECT_EQ(ReadNumber("1e"), 1.0);
    EXPECT_EQ(ReadNumber(".5"), 0.5);
    EXPECT_EQ(ReadNumber("inf"), 0.0);
    EXPECT_EQ(ReadNumber("nan"), 0.0);
    EXPECT_EQ(ReadNumber("0x10"), 0.0);
    EXPECT_EQ(ReadNumber("1e400"), std::nullopt);
}

// Whole numbers keep a trailing point, as in "-123." and "0.". At 8 digits, 49.123456789 rounds to
// 49.123457.
TEST(NumberText, SignificantDigitsKeepThePointOfWholeNumbers) {
    EXPECT_EQ(FormatSignificant(-12312345 * 0.00001, 9), "-123.12345");
    EXPECT_EQ(FormatSignificant(-123.0, 9), "-123.");
    EXPECT_EQ(FormatSignificant(49.25, 9), "49.25");
    EXPECT_EQ(FormatSignificant(49.123456789, 8), "49.123457");
    EXPECT_EQ(FormatSignificant(0.0, 9), "0.");
}

// Against printf's "%.*g" (the form the lines have always had) with the point kept after a
// whole number: rounding at the last digit, the turn to the exponent form on both sides,
// tiny and huge values, and a sweep of positions and random bit patterns at every precision.
TEST(NumberText, SignificantDigitsAreThoseOfPrintf) {
    // The reference adds '.' when the %g text has neither a point nor an exponent. Infinities and
    // NaN have neither, so the expected text is, for example, "inf." or "-inf.".
    const auto printfForm = [](double value, int digits) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        std::string text = buffer;
        if (text.find_first_of(".e") == std::string::npos) text += '.';
        return text;
    };
    // Fixed cases cover rounding that carries into a new leading digit (9.9999999995 at low
    // precision), the switch to exponent form on both sides, subnormals down to 5e-324, signed
    // zero, infinities and NaN.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  1.0,
                                  -1.5,
                                  9.9999999995,
                                  99999999.5,
                                  999999999.5,
                                  123456789.0,
                                  1234567890.0,
                                  1e9,
                                  1e21,
                                  0.0001,
                                  0.00012345678,
                                  0.00001,
                                  -0.000099999999,
                                  1e-300,
                                  5e-324,
                                  std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  49.123456789,
                                  -123.123455,
                                  -123.1234565};
    // A fixed seed makes a failing value come back on every run.
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 20000; ++i) {
        // Positions as the server makes them: 0.00001 degree units plus a correction.
        const auto units = static_cast<int32_t>(random() % 40000000) - 20000000;
        // A correction of -1000 to 1000 at 0.0001 shifts the value by at most ±0.1.
        const auto correction = static_cast<int32_t>(random() % 2001) - 1000;
        values.push_back(units * 0.00001 + correction * 0.0001);
        // Any 64-bit pattern copied into a double also reaches NaNs with payloads, infinities and
        // subnormals. memcpy does the copy without breaking aliasing rules.
        const uint64_t bits = random();
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        values.push_back(any);
    }
    for (const double value : values) {
        for (int digits = 1; digits <= 17; ++digits) {
            // The assertion stops at the first mismatch and prints the value in hexfloat, so its
            // exact bits can be reproduced.
            ASSERT_EQ(FormatSignificant(value, digits), printfForm(value, digits))
                << std::hexfloat << value << " with " << digits << " digits";
        }
    }
}

}  // namespace
