/*
 * Tests VtgSpeedKmh, which reads the knots field of a VTG sentence and converts it to whole km/h,
 * and SpeedClass, which maps km/h to class 0, 1 or 2.
 */
#include "serialhost/vtg_speed.h"

#include <gtest/gtest.h>

#include "tests/serialhost/nmea_text.h"
#include "tests/support/case_name.h"

namespace {

using testing_support::Vtg;

struct SpeedCase {
    std::string name;
    std::string sentence;
    int32_t kmh;
    int32_t speedClass;
};

class VtgSpeedTest : public testing::TestWithParam<SpeedCase> {};

// For example, 27.5 knots times 1.852 is 50.93, rounded to 51, class 2; 27.0 knots give 50.004, so
// 50, class 1. Halves go to the even neighbour: 231.5 becomes 232 and 694.5 becomes 694. An empty
// field or a short sentence gives 0.
TEST_P(VtgSpeedTest, KnotsTimes1852RoundedHalfToEven) {
    EXPECT_EQ(VtgSpeedKmh(GetParam().sentence), GetParam().kmh);
    EXPECT_EQ(SpeedClass(GetParam().kmh), GetParam().speedClass);
}

INSTANTIATE_TEST_SUITE_P(Cases, VtgSpeedTest,
                         testing::Values(SpeedCase{"Standing", Vtg("000.0"), 0, 0},
                                         SpeedCase{"JustUnder5", Vtg("002.7"), 5, 0},      // 5.0004
                                         SpeedCase{"Above5", Vtg("003.0"), 6, 1},          // 5.556
                                         SpeedCase{"Exactly50", Vtg("027.0"), 50, 1},      // 50.004
                                         SpeedCase{"Above50", Vtg("027.5"), 51, 2},        // 50.93
                                         SpeedCase{"HalfUpToEven", Vtg("125"), 232, 2},    // 231.5
                                         SpeedCase{"HalfDownToEven", Vtg("375"), 694, 2},  // 694.5
                                         SpeedCase{"Fraction", Vtg("005.5"), 10, 1},       // 10.186
                                         SpeedCase{"EmptyField", Vtg(""), 0, 0},
                                         SpeedCase{"ShortSentence", "$GPVTG,054.7,T*00", 0, 0}),
                         testing_support::CaseName());

}  // namespace
