#include "mapdata/lambert_projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "tests/support/case_name.h"

namespace {

LambertProjection DefaultProjection() {
    LambertProjection p;
    EXPECT_EQ(p.Setup(33.0, 45.0, 39.0, -95.0, 5.0), 1);
    return p;
}

// ---- Setup ----------------------------------------------------------------------------------

struct SetupCase {
    std::string name;
    double lat1, lat2, lat0, lon0, mileScale;
    int16_t expected;
};

class SetupTest : public testing::TestWithParam<SetupCase> {};

TEST_P(SetupTest, AcceptsOnlyUsableParameters) {
    const SetupCase& c = GetParam();
    LambertProjection p;
    EXPECT_EQ(p.Setup(c.lat1, c.lat2, c.lat0, c.lon0, c.mileScale), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lambert, SetupTest,
    testing::Values(SetupCase{"Defaults", 33, 45, 39, -95, 5.0, 1},
                    SetupCase{"ParallelsMirroredAboutEquator", 30, -30, 0, 0, 5.0, 0},
                    SetupCase{"EqualParallels", 40, 40, 39, -95, 5.0, 0},
                    SetupCase{"OriginAtPole", 33, 45, 90, -95, 5.0, 0},
                    SetupCase{"ParallelAtSouthPole", -90, 45, 39, -95, 5.0, 0},
                    SetupCase{"CentralMeridianOutOfRange", 33, 45, 39, 360, 5.0, 0},
                    SetupCase{"ZeroMileScale", 33, 45, 39, -95, 0.0, 0},
                    SetupCase{"NegativeMileScale", 33, 45, 39, -95, -1.0, 0},
                    SetupCase{"NotANumber", NAN, 45, 39, -95, 5.0, 0}),
    testing_support::CaseName());

// ---- To and from map units -------------------------------------------------------------------

TEST(LambertProjection, OriginIsTheFalseOrigin) {
    LambertProjection p = DefaultProjection();
    int32_t x = 0, y = 0;
    ASSERT_EQ(p.ToMap(x, y, 39.0, -95.0), 1);
    EXPECT_EQ(x, 1000000000);
    EXPECT_EQ(y, 1000000000);
    double lat = 0, lon = 0;
    ASSERT_EQ(p.ToLatLong(x, y, lat, lon), 1);
    EXPECT_NEAR(lat, 39.0, 1e-6);
    EXPECT_NEAR(lon, -95.0, 1e-6);
}

TEST(LambertProjection, OneDegreeNorthEastOfTheOrigin) {
    LambertProjection p = DefaultProjection();
    int32_t x = 0, y = 0;
    ASSERT_EQ(p.ToMap(x, y, 40.0, -94.0), 1);
    EXPECT_NEAR(x, 1010555717, 2);
    EXPECT_NEAR(y, 1013780570, 2);
    EXPECT_GT(x, 1000000000);  // east of the central meridian
    EXPECT_GT(y, 1000000000);  // north of the origin
    double lat = 0, lon = 0;
    ASSERT_EQ(p.ToLatLong(x, y, lat, lon), 1);
    EXPECT_NEAR(lat, 40.0, 1e-6);
    EXPECT_NEAR(lon, -94.0, 1e-6);
}

TEST(LambertProjection, LongitudeMoreThanHalfAroundIsTakenTheShortWay) {
    LambertProjection p;  // 10 miles per 1e6 units, so that 160 degrees around still fits
    ASSERT_EQ(p.Setup(33.0, 45.0, 39.0, -95.0, 10.0), 1);
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(p.ToMap(x1, y1, 40.0, -95.0 + 200.0), 1);
    ASSERT_EQ(p.ToMap(x2, y2, 40.0, -95.0 - 160.0), 1);
    EXPECT_EQ(x1, x2);
    EXPECT_EQ(y1, y2);
    EXPECT_LT(x1, 1000000000);  // 160 degrees west, not 200 east
}

TEST(LambertProjection, ConvertsNothingBeforeASuccessfulSetup) {
    LambertProjection p;
    int32_t x = 7, y = 9;
    EXPECT_EQ(p.ToMap(x, y, 39.0, -95.0), 0);
    EXPECT_EQ(p.Setup(40, 40, 39, -95, 5.0), 0);
    EXPECT_EQ(p.ToMap(x, y, 39.0, -95.0), 0);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
    double lat = 1, lon = 2;
    EXPECT_EQ(p.ToLatLong(1000000000, 1000000000, lat, lon), 0);
}

TEST(LambertProjection, RefusesPositionsOutsideTheValidRanges) {
    LambertProjection p = DefaultProjection();
    int32_t x = 7, y = 9;
    EXPECT_EQ(p.ToMap(x, y, 90.0, -95.0), 0);
    EXPECT_EQ(p.ToMap(x, y, -90.0, -95.0), 0);
    EXPECT_EQ(p.ToMap(x, y, 40.0, 360.0), 0);
    EXPECT_EQ(p.ToMap(x, y, NAN, -95.0), 0);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
}

// A map at 0.01 mile per 1,000,000 units covers only about +-21 km around its origin: a point
// in Los Angeles would be about -1.3e11 units, which an i32 cannot hold. It must be refused,
// not wrapped into a position somewhere else on the map.
TEST(LambertProjection, RefusesAResultThatDoesNotFitAMapCoordinate) {
    LambertProjection p;
    ASSERT_EQ(p.Setup(33.0, 45.0, 39.0, -95.0, 0.01), 1);
    int32_t x = 7, y = 9;
    EXPECT_EQ(p.ToMap(x, y, 34.05, -118.25), 0);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
    // Just inside: 10 km east of the origin.
    EXPECT_EQ(p.ToMap(x, y, 39.0, -95.0 + 10000.0 / 86700.0), 1);
    EXPECT_GT(x, 1000000000);
    // South of the origin far enough to land at or below 0, "no position".
    EXPECT_EQ(p.ToMap(x, y, 38.0, -95.0), 0);
}

// Expected values in metres from PROJ's cs2cs (proj-bin), run once:
//   cs2cs -f %.4f +proj=longlat +ellps=clrk66 +to +proj=lcc +lat_1=P1 +lat_2=P2 +lat_0=LAT0
//         +lon_0=LON0 +x_0=0 +y_0=0 +ellps=clrk66 +units=m
// converted to map units as metres * scale + 1e9. Tolerance: 0.025 metre plus 1 map unit for
// the truncation to i32 (4.1 units at the default scale of 124 units per metre, 8.8 at 2 miles
// per 1e6). The differences come from the shortened 1/360 of DegreesToRadians (3 parts in
// 10^9 of every angle) and the stored eccentricity (0.0822719, e^2 0.00676866) against
// PROJ's exact Clarke 1866 values; observed at most 0.013 m (1.6 units) for the default
// parameters over the 48 states and 0.022 m for the other sets, whose points lie up to 3,000 km
// from their origins. The southern cone also checks the inverse where the cone constant is
// negative (the radius takes its sign).
struct Cs2csCase {
    std::string name;
    double lat1, lat2, lat0, lon0, mileScale;
    double lat, lon;
    double eastMetres, northMetres;
};

class Cs2csTest : public testing::TestWithParam<Cs2csCase> {};

TEST_P(Cs2csTest, MatchesProjWithinTwoMapUnitsAndRoundTrips) {
    const Cs2csCase& c = GetParam();
    LambertProjection p;
    ASSERT_EQ(p.Setup(c.lat1, c.lat2, c.lat0, c.lon0, c.mileScale), 1);
    const double scale = 1e6 / (c.mileScale * 0.3048 * 5280.0);
    int32_t x = 0, y = 0;
    ASSERT_EQ(p.ToMap(x, y, c.lat, c.lon), 1);
    const double tolerance = 0.025 * scale + 1.0;
    EXPECT_NEAR(x, c.eastMetres * scale + 1e9, tolerance);
    EXPECT_NEAR(y, c.northMetres * scale + 1e9, tolerance);
    double lat = 0, lon = 0;
    ASSERT_EQ(p.ToLatLong(x, y, lat, lon), 1);
    // One map unit is well below 1e-6 degree at scales 5.0 and 2.0.
    EXPECT_NEAR(lat, c.lat, 1e-6);
    EXPECT_NEAR(lon, c.lon, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Lambert, Cs2csTest,
    testing::Values(
        Cs2csCase{"Origin", 33, 45, 39, -95, 5.0, 39, -95, 0.0, 0.0},
        Cs2csCase{"Kansas", 33, 45, 39, -95, 5.0, 40, -94, 84938.9070, 110888.3915},
        Cs2csCase{"LosAngeles", 33, 45, 39, -95, 5.0, 34.05, -118.25, -2119762.0963, -274327.6773},
        Cs2csCase{"NewYork", 33, 45, 39, -95, 5.0, 40.75, -73.98, 1750580.1580, 396638.0156},
        Cs2csCase{"SanFrancisco", 33, 45, 39, -95, 5.0, 37.77, -122.42, -2367062.0370, 224049.5263},
        Cs2csCase{"Miami", 33, 45, 39, -95, 5.0, 25.77, -80.19, 1509135.9123, -1348599.5588},
        Cs2csCase{"Chicago", 33, 45, 39, -95, 5.0, 41.88, -87.63, 608495.6482, 342864.1534},
        Cs2csCase{"Denver", 33, 45, 39, -95, 5.0, 39.74, -104.99, -849998.8124, 128476.4139},
        Cs2csCase{"Seattle", 33, 45, 39, -95, 5.0, 47.61, -122.33, -2036421.1750, 1263475.0935},
        Cs2csCase{"Houston", 33, 45, 39, -95, 5.0, 29.76, -95.37, -36045.9071, -1023706.5316},
        Cs2csCase{"Maine", 33, 45, 39, -95, 5.0, 47.0, -69.0, 1959351.7527, 1168971.2235},
        Cs2csCase{"SanDiego", 33, 45, 39, -95, 5.0, 32.5, -117.0, -2049289.9887, -469534.3762},
        Cs2csCase{"NorthDakota", 33, 45, 39, -95, 5.0, 49.0, -100.0, -369477.3455, 1120916.7136},
        Cs2csCase{"SouthTexas", 33, 45, 39, -95, 5.0, 26.0, -97.5, -255133.5945, -1442350.5041},
        Cs2csCase{"NewOrleans", 33, 45, 39, -95, 5.0, 29.95, -90.07, 478903.1224, -989578.0149},
        Cs2csCase{"Atlanta", 33, 45, 39, -95, 5.0, 33.75, -84.39, 979625.5698, -522958.3675},
        // Another map's parameters: Albers-like parallels, origin 23 N 96 W, 2 miles per 1e6.
        Cs2csCase{"OtherOrigin", 29.5, 45.5, 23, -96, 2.0, 23, -96, 0.0, 0.0},
        Cs2csCase{"OtherLosAngeles", 29.5, 45.5, 23, -96, 2.0, 34.05, -118.25, -2019343.5968,
                  1470002.7959},
        Cs2csCase{"OtherNewYork", 29.5, 45.5, 23, -96, 2.0, 40.75, -73.98, 1827484.3295,
                  2181664.2849},
        Cs2csCase{"OtherMiami", 29.5, 45.5, 23, -96, 2.0, 25.77, -80.19, 1595502.6157, 446458.1816},
        Cs2csCase{"OtherSeattle", 29.5, 45.5, 23, -96, 2.0, 47.61, -122.33, -1965880.3758,
                  3004341.3998},
        Cs2csCase{"OtherMaine", 29.5, 45.5, 23, -96, 2.0, 47.0, -69.0, 2033884.7904, 2953191.4709},
        // A southern cone (n < 0): parallels 20 S and 40 S, origin 30 S 135 E.
        Cs2csCase{"SouthSydney", -20, -40, -30, 135, 5.0, -33.87, 151.21, 1475289.9232,
                  -527973.6323},
        Cs2csCase{"SouthPerth", -20, -40, -30, 135, 5.0, -31.95, 115.86, -1774723.3236,
                  -362290.5878},
        Cs2csCase{"SouthDarwin", -20, -40, -30, 135, 5.0, -12.46, 130.84, -466109.4026,
                  1934152.0968}),
    testing_support::CaseName());

// ---- Degree conversions and texts -----------------------------------------------------------

TEST(DegreeConversion, RadiansUseTheShortenedConstantAndReduceAbove360) {
    EXPECT_DOUBLE_EQ(LambertProjection::DegreesToRadians(180.0),
                     std::numbers::pi * 180.0 * 2.0 * 0.00277777777);
    EXPECT_LT(LambertProjection::DegreesToRadians(180.0), std::numbers::pi);
    EXPECT_NEAR(LambertProjection::DegreesToRadians(180.0), std::numbers::pi, 1e-8);
    EXPECT_DOUBLE_EQ(LambertProjection::DegreesToRadians(450.0),
                     LambertProjection::DegreesToRadians(90.0));
    EXPECT_DOUBLE_EQ(LambertProjection::DegreesToRadians(720.0),
                     LambertProjection::DegreesToRadians(360.0));
    EXPECT_LT(LambertProjection::DegreesToRadians(-450.0), -7.0);  // negatives stay
}

TEST(DegreeConversion, DegreesFromRadiansReduceAbove360Only) {
    EXPECT_DOUBLE_EQ(LambertProjection::RadiansToDegrees(std::numbers::pi), 180.0);
    EXPECT_NEAR(LambertProjection::RadiansToDegrees(3.0 * std::numbers::pi), 180.0, 1e-9);
    EXPECT_NEAR(LambertProjection::RadiansToDegrees(-3.0 * std::numbers::pi), -540.0, 1e-9);
}

TEST(DegreeConversion, DecimalToDmsKeepsTheSignOnTheDegrees) {
    double d = 0, m = 0, s = 0;
    LambertProjection::DecimalToDms(-118.25, d, m, s);
    EXPECT_EQ(d, -118.0);
    EXPECT_EQ(m, 15.0);
    EXPECT_NEAR(s, 0.0, 1e-9);
    LambertProjection::DecimalToDms(34.5125, d, m, s);
    EXPECT_EQ(d, 34.0);
    EXPECT_EQ(m, 30.0);
    EXPECT_NEAR(s, 45.0, 1e-6);
}

TEST(DegreeConversion, DmsToDecimalNegatesForNegativeDegrees) {
    double v = 0;
    LambertProjection::DmsToDecimal(-118, 15, 0, v);
    EXPECT_DOUBLE_EQ(v, -118.25);
    LambertProjection::DmsToDecimal(34, 30, 45, v);
    EXPECT_DOUBLE_EQ(v, 34.0 + 30.0 / 60.0 + 45.0 / 3600.0);
}

struct ParseCase {
    std::string name;
    const char* text;
    int16_t result;
    double value;
};

class ParseDegreesTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseDegreesTest, ReadsDecimalOrDmsText) {
    const ParseCase& c = GetParam();
    double v = 99.0;
    EXPECT_EQ(LambertProjection::ParseDegrees(c.text, v), c.result);
    EXPECT_DOUBLE_EQ(v, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Lambert, ParseDegreesTest,
    testing::Values(ParseCase{"Dms", "34:30:00", 1, 34.5},
                    ParseCase{"NegativeDms", "-118:15:00", 1, -118.25},
                    ParseCase{"Decimal", "-118.25", 1, -118.25},
                    ParseCase{"DecimalWithTrailingText", "34.5N", 1, 34.5},
                    // The sign is the text's: -0 degrees cannot carry it.
                    ParseCase{"NegativeZeroDegrees", "-0:30:00", 1, -0.5},
                    ParseCase{"NegativeZeroDegreesWithBlank", " -0:15:00", 1, -0.25},
                    ParseCase{"NotANumber", "abc", 0, 0.0}, ParseCase{"Empty", "", 0, 0.0},
                    ParseCase{"OnlyTwoParts", "34:30", 0, 0.0}),
    testing_support::CaseName());

}  // namespace
