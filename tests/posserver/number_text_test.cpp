#include "posserver/number_text.h"

#include <gtest/gtest.h>

namespace {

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

TEST(NumberText, SignificantDigitsKeepThePointOfWholeNumbers) {
    EXPECT_EQ(FormatSignificant(-12312345 * 0.00001, 9), "-123.12345");
    EXPECT_EQ(FormatSignificant(-123.0, 9), "-123.");
    EXPECT_EQ(FormatSignificant(49.25, 9), "49.25");
    EXPECT_EQ(FormatSignificant(49.123456789, 8), "49.123457");
    EXPECT_EQ(FormatSignificant(0.0, 9), "0.");
}

}  // namespace
