// The converter on inputs that no county gives (the same range thousands of times, lines that
// cross each other thousands of times, thousands of short lines in a small box, lines across
// the world): it ends with a result whose size is of the order of its input, or refuses the
// input as over its bound, having done no more work than its budget allows
// (tiger/network.h). Its speed is measured in bench/tiger_convert_bench.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "tests/support/case_name.h"
#include "tests/tiger/inputs.h"
#include "tiger/convert.h"

namespace {

struct BoundCase {
    const char* name;
    std::function<std::string()> csv;
    int32_t ranges;      // usable ranges read
    int32_t duplicates;  // of them given again
    bool overBound;      // refused
};

class TigerBoundTest : public testing::TestWithParam<BoundCase> {};

TEST_P(TigerBoundTest, EndsWithinItsBudget) {
    const BoundCase& c = GetParam();
    const std::string csv = c.csv();
    std::string out;
    const tiger::ConvertCounts counts = tiger::Convert(csv, out);
    EXPECT_EQ(counts.ranges, c.ranges);
    EXPECT_EQ(counts.duplicates, c.duplicates);
    EXPECT_EQ(counts.overBound, c.overBound);
    // Points given, as the budget counts them.
    uint64_t points = 0;
    for (const char ch : csv) points += ch == ',' || ch == '(';
    EXPECT_LE(counts.network.work, tiger::kWorkBase + tiger::kWorkPerPoint * points);
    if (c.overBound) {
        EXPECT_EQ(out, "");
    } else {
        // No more segments than the points given and the crossings that the budget allows.
        EXPECT_LE(static_cast<uint64_t>(counts.segments),
                  2 * points + 2 * tiger::kWorkBase / tiger::kWorkPerCrossing);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, TigerBoundTest,
    testing::Values(
        // One range given 4,000 times is one range: one segment.
        BoundCase{"same_range_4000_times", [] { return testing_support::SameTigerRange(4000); }, 1,
                  3999, false},
        // Zigzags that cross each other at every vertex: more crossings than any street
        // network has.
        BoundCase{"zigzags_crossing_everywhere",
                  [] { return testing_support::TigerZigzags(10, 500); }, 10, 0, true},
        // 500 short lines in a box of 2 km, crossing at random: converted.
        BoundCase{"short_lines_in_a_box",
                  [] { return testing_support::ShortTigerLinesInABox(500); }, 500, 0, false},
        // 200 lines across a box of 150 km: about 10,000 crossings.
        BoundCase{"long_lines_crossing", [] { return testing_support::LongTigerLinesInABox(200); },
                  200, 0, true}),
    testing_support::CaseName());

}  // namespace
