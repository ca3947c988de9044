/*
 * Checks that ReadGgaPosition gives degrees only for a whole GGA sentence with a nonzero fix
 * quality and coordinates in range, and that DegreesFromNmea splits NMEA's degrees-and-minutes
 * number. Each case is built by Gga from its five fields, wrapped by Sentence and ended with CRLF.
 * The refused cases cover out-of-range, overflowing, empty and garbled fields. Their latitude and
 * longitude are never compared.
 */
#include "serialhost/gga_position.h"

#include <gtest/gtest.h>

#include "tests/serialhost/nmea_text.h"
#include "tests/support/case_name.h"

namespace {

using testing_support::Sentence;

struct GgaCase {
    std::string name;
    std::string sentence;
    bool hasFix;
    float latitude;
    float longitude;
};

class GgaPositionTest : public testing::TestWithParam<GgaCase> {};

TEST_P(GgaPositionTest, ReadsDegreesOrRefusesTheSentence) {
    const auto& c = GetParam();
    const auto p = ReadGgaPosition(c.sentence);
    ASSERT_EQ(p.has_value(), c.hasFix) << c.sentence;
    if (!p) return;
    EXPECT_FLOAT_EQ(p->latitude, c.latitude);
    EXPECT_FLOAT_EQ(p->longitude, c.longitude);
}

// Quality defaults to "1", so only the cases that name it test the fix check; the fields after
// quality are the same in every case.
std::string Gga(const std::string& lat, const std::string& ns, const std::string& lon,
                const std::string& ew, const std::string& quality = "1") {
    return Sentence("GPGGA,123519," + lat + "," + ns + "," + lon + "," + ew + "," + quality +
                    ",08,0.9,545.4,M,46.9,M,,") +
           "\r\n";
}

// Worked numbers: 4807.038 gives 48 + 7.038/60 = 48.1173, and 01131.000 gives 11 + 31/60 =
// 11.516667. 9000.600 gives 90.01, just over 90. "Truncated" stops before the quality field and
// has no CRLF.
INSTANTIATE_TEST_SUITE_P(
    Cases, GgaPositionTest,
    testing::Values(
        GgaCase{"NorthEast", testing_support::kMunichGga, true, 48.1173f, 11.516667f},
        GgaCase{"SouthWest", Gga("4807.038", "S", "01131.000", "W"), true, -48.1173f, -11.516667f},
        GgaCase{"ThreeDigitDegrees", Gga("4915.275", "N", "12306.846", "W"), true, 49.25458f,
                -123.1141f},
        GgaCase{"Ninety", Gga("9000.000", "N", "18000.000", "E"), true, 90.0f, 180.0f},
        GgaCase{"LatitudeAbove90", Gga("9130.000", "N", "01131.000", "E"), false, 0, 0},
        GgaCase{"LatitudeJustAbove90", Gga("9000.600", "N", "01131.000", "E"), false, 0, 0},
        GgaCase{"LongitudeAbove180", Gga("4807.038", "N", "18100.000", "E"), false, 0, 0},
        // Finite as a double, infinite as a float: NaN degrees must not pass the range check.
        GgaCase{"LongitudeOf46Digits",
                Gga("4807.038", "N", "1000000000000000000000000000000000000000000000", "W"), false,
                0, 0},
        GgaCase{"LatitudeOf46Digits",
                Gga("9999999999999999999999999999999999999999999999", "S", "01131.000", "E"), false,
                0, 0},
        GgaCase{"LongitudeBeyondDouble", Gga("4807.038", "N", "1" + std::string(400, '0'), "E"),
                false, 0, 0},
        GgaCase{"QualityZero", Gga("4807.038", "N", "01131.000", "E", "0"), false, 0, 0},
        GgaCase{"QualityEmpty", Gga("4807.038", "N", "01131.000", "E", ""), false, 0, 0},
        GgaCase{"NoPosition", Gga("", "", "", "", "0"), false, 0, 0},
        GgaCase{"EmptyLatitude", Gga("", "N", "01131.000", "E"), false, 0, 0},
        GgaCase{"EmptyHemisphere", Gga("4807.038", "", "01131.000", "E"), false, 0, 0},
        GgaCase{"Garbled", Gga("48O7.038", "N", "01131.000", "E"), false, 0, 0},
        GgaCase{"Truncated", "$GPGGA,123519,4807.038,N,01131.000,E", false, 0, 0}),
    testing_support::CaseName());

// The whole hundreds are degrees and the rest is minutes: 4830 gives 48 + 30/60 = 48.5, and 12345
// gives 123 + 45/60 = 123.75.
TEST(DegreesFromNmeaTest, TakesTheRestAsMinutes) {
    EXPECT_FLOAT_EQ(DegreesFromNmea(4830.0), 48.5f);
    EXPECT_FLOAT_EQ(DegreesFromNmea(12345.0), 123.75f);
    EXPECT_FLOAT_EQ(DegreesFromNmea(0.0), 0.0f);
}

}  // namespace
