/*
 * Tests the distance conversions, text formatting and unit names of Units, across miles and
 * kilometres, two scales, and zero and negative scales. The conversions go through a pointer to
 * member, so one parameterised test covers all four directions.
 */
#include "project/units.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace {

// Sets the three fields directly, so a case can give any flag value or scale, including 2, 0 or a
// negative one.
Units Make(uint8_t metric, uint8_t small, double scale) {
    Units u;
    u.metric = metric;
    u.smallUnits = small;
    u.scale = scale;
    return u;
}

// A default-constructed Units is the program-load value that the settings tests expect to be kept
// when a settings file is refused.
TEST(UnitsTest, ProgramLoadValueIsMilesAtScaleFive) {
    const Units u;
    EXPECT_EQ(u.metric, 0);
    EXPECT_EQ(u.smallUnits, 0);
    EXPECT_EQ(+u.scale, 5.0);
}

struct ConversionCase {
    const char* name;
    Units units;
    // Points to one of the const conversion members; Converts calls it on units.
    double (Units::*convert)(double) const;
    double in;
    double out;
};

class UnitsConversionTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(UnitsConversionTest, Converts) {
    const ConversionCase& c = GetParam();
    // The 1e-6 tolerance allows for rounding in the mile-to-kilometre factor.
    EXPECT_NEAR((c.units.*c.convert)(c.in), c.out, 1e-6);
}

// At scale 5 a mile is 200,000 map units, so 10,000 miles gives 2e9 and scale 2.5 makes a mile
// 400,000. A kilometre divides by 1.6093, a foot is 200,000 / 5280 and a metre is 200,000 /
// 1609.3. A zero or negative scale converts to 0, and only metric 1 counts as kilometres.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitsConversionTest,
    testing::Values(
        // 1 mile = 1,000,000 / 5 map units at the default scale.
        ConversionCase{"MileToMap", Make(0, 0, 5.0), &Units::DistanceToMap, 1.0, 200000.0},
        ConversionCase{"AlwaysToMap", Make(0, 0, 5.0), &Units::DistanceToMap, 10000.0, 2e9},
        ConversionCase{"KmToMap", Make(1, 0, 5.0), &Units::DistanceToMap, 1.0, 200000.0 / 1.6093},
        ConversionCase{"OtherMetricValueIsMiles", Make(2, 0, 5.0), &Units::DistanceToMap, 1.0,
                       200000.0},
        ConversionCase{"ZeroScaleDistanceToMap", Make(0, 0, 0.0), &Units::DistanceToMap, 3.0, 0.0},
        ConversionCase{"NegativeScaleDistanceToMap", Make(1, 0, -2.0), &Units::DistanceToMap, 3.0,
                       0.0},
        ConversionCase{"MapToMiles", Make(0, 0, 5.0), &Units::MapToDistance, 600000.0, 3.0},
        ConversionCase{"MapToKm", Make(1, 0, 5.0), &Units::MapToDistance, 200000.0, 1.6093},
        ConversionCase{"MapToFeet", Make(0, 0, 5.0), &Units::MapToSmall, 200000.0, 5280.0},
        ConversionCase{"MapToMetres", Make(1, 0, 5.0), &Units::MapToSmall, 200000.0, 1609.3},
        ConversionCase{"FeetToMap", Make(0, 0, 5.0), &Units::SmallToMap, 5280.0, 200000.0},
        ConversionCase{"MetresToMap", Make(1, 0, 5.0), &Units::SmallToMap, 1609.3, 200000.0},
        ConversionCase{"OtherScale", Make(0, 0, 2.5), &Units::DistanceToMap, 1.0, 400000.0},
        ConversionCase{"ZeroScaleSmallToMap", Make(0, 0, 0.0), &Units::SmallToMap, 100.0, 0.0}),
    testing_support::CaseName());

struct FormatCase {
    const char* name;
    Units units;
    double mapUnits;
    const char* text;
};

class FormatDistanceTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatDistanceTest, WritesTheDistanceText) {
    EXPECT_EQ(GetParam().units.FormatDistance(GetParam().mapUnits), GetParam().text);
}

// A distance under a tenth of a mile switches to feet: 19999 map units are 0.099995 miles, or
// 527.97 ft, printed "528.0 ft", while 20000 stays "0.100 mile(s)". Small units are always given
// in feet or metres with one decimal; large units take three decimals.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatDistanceTest,
    testing::Values(
        FormatCase{"ThreeMiles", Make(0, 0, 5.0), 600000.0, "3.000 mile(s)"},
        FormatCase{"ATenthOfAMileIsStillMiles", Make(0, 0, 5.0), 20000.0, "0.100 mile(s)"},
        FormatCase{"BelowATenthIsFeet", Make(0, 0, 5.0), 19999.0, "528.0 ft"},
        FormatCase{"SmallUnitsGiveFeet", Make(0, 1, 5.0), 600000.0, "15840.0 ft"},
        // 50 m and 1.5 km in map units: 50 / 1609.3 and 1.5 / 1.6093 miles.
        FormatCase{"FiftyMetres", Make(1, 0, 5.0), 50.0 / 1609.3 * 200000.0, "50.0 m"},
        FormatCase{"OneAndAHalfKm", Make(1, 0, 5.0), 1.5 / 1.6093 * 200000.0, "1.500 km"},
        FormatCase{"SmallUnitsMetric", Make(1, 1, 5.0), 200000.0, "1609.3 m"},
        FormatCase{"Zero", Make(0, 0, 5.0), 0.0, "0.0 ft"}),
    testing_support::CaseName());

// Every name depends only on whether metric equals 1. The metric currency name is a single space.
TEST(UnitsTest, NamesFollowTheMetricFlag) {
    const Units miles = Make(0, 0, 5.0);
    const Units km = Make(1, 0, 5.0);
    EXPECT_STREQ(miles.DistanceName(), "mile(s)");
    EXPECT_STREQ(km.DistanceName(), "km");
    EXPECT_STREQ(miles.SmallDistanceName(), "ft");
    EXPECT_STREQ(km.SmallDistanceName(), "m");
    EXPECT_STREQ(miles.CurrencyName(), "$");
    EXPECT_STREQ(km.CurrencyName(), " ");
    EXPECT_STREQ(miles.SpeedName(), "mph");
    EXPECT_STREQ(km.SpeedName(), "km/h");
    EXPECT_STREQ(miles.FuelEconomyName(), "mi/gal");
    EXPECT_STREQ(km.FuelEconomyName(), "km/L");
    EXPECT_STREQ(Make(3, 0, 5.0).DistanceName(), "mile(s)") << "only 1 means metric";
}

}  // namespace
