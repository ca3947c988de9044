/*
 * Tests how FormatNumber prints floats with seven significant digits and a leading place for the
 * sign, and how PositionLine joins three numbers into a line.
 */
#include "serialhost/position_line.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace {

struct NumberCase {
    std::string name;
    float value;
    std::string text;
};

class FormatNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(FormatNumberTest, SevenSignificantDigitsWithASignPlace) {
    EXPECT_EQ(FormatNumber(GetParam().value), GetParam().text);
}

// A positive value gets a space where '-' would go. Negative zero prints as " 0". Rounding to
// seven digits turns 9.99999999 into " 10", 123456.78 into " 123456.8" and 123456789 into "
// 123456800".
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatNumberTest,
    testing::Values(NumberCase{"Latitude", 48.1173f, " 48.1173"},
                    NumberCase{"Longitude", 11.516667f, " 11.51667"},
                    NumberCase{"NegativeThreeDigits", -123.11410f, "-123.1141"},
                    NumberCase{"Whole", 2.0f, " 2"}, NumberCase{"Zero", 0.0f, " 0"},
                    NumberCase{"NegativeZero", -0.0f, " 0"}, NumberCase{"BelowOne", 0.5f, " 0.5"},
                    NumberCase{"Small", 0.00001f, " 0.00001"},
                    NumberCase{"RoundsUpAcrossAPower", 9.99999999f, " 10"},
                    NumberCase{"LargeKeepsSevenDigits", 123456.78f, " 123456.8"},
                    NumberCase{"VeryLarge", 123456789.0f, " 123456800"}),
    testing_support::CaseName());

TEST(PositionLineTest, LatitudeLongitudeClassAndNameWithCrLf) {
    // Latitude, longitude and class are each formatted and joined by one space, so a positive
    // value shows two spaces before it; " unit1" and CR LF end the line.
    EXPECT_EQ(PositionLine(48.1173f, 11.516667f, 0), " 48.1173  11.51667  0 unit1\r\n");
    EXPECT_EQ(PositionLine(49.25458f, -123.1141f, 1), " 49.25458 -123.1141  1 unit1\r\n");
    EXPECT_EQ(PositionLine(-48.1173f, -11.516667f, 2), "-48.1173 -11.51667  2 unit1\r\n");
}

}  // namespace
