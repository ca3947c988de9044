// The converter on inputs that no county gives (the same range thousands of times, lines that
// cross each other thousands of times, thousands of short lines in a small box, lines across
// the world): it ends with a result whose size is of the order of its input, or refuses the
// input as over its bound, having done no more work than its budget allows
// (mapdata/tiger_network.h). Its speed is measured in bench/tiger_convert_bench.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "mapdata/tiger_convert.h"
#include "tests/support/case_name.h"

namespace {

constexpr const char* kRange = "1;99;all;A St;X;AL;36066;LINESTRING(-86.4 32.5,-86.401 32.5)\n";

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// `lines` lines of `points` vertices each, 11 m apart, zigzagging 33 m north and back every 2 m
// east: each crosses its neighbours at every vertex.
std::string Zigzags(int lines, int points) {
    std::string csv;
    char pair[64];
    for (int i = 0; i < lines; ++i) {
        csv += "1;99;all;Z" + std::to_string(i) + " St;X;AL;36066;LINESTRING(";
        for (int k = 0; k < points; ++k) {
            std::snprintf(pair, sizeof pair, "%s%.6f %.6f", k ? "," : "", -86.5 + 0.00002 * k,
                          32.5 + 0.0001 * i + (k % 2 ? 0.0003 : 0.0));
            csv += pair;
        }
        csv += ")\n";
    }
    return csv;
}

// `count` seeded short lines (33 m) in a box of 2 km.
std::string ShortLinesInABox(int count) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::string csv;
    char line[160];
    for (int i = 0; i < count; ++i) {
        const double x = -86.5 + 0.021 * unit(random), y = 32.5 + 0.018 * unit(random);
        const double a = 6.283 * unit(random);
        std::snprintf(line, sizeof line,
                      "1;99;all;R%d St;X;AL;36066;LINESTRING(%.6f %.6f,%.6f %.6f)\n", i % 50, x, y,
                      x + 0.0003 * std::cos(a), y + 0.0003 * std::sin(a));
        csv += line;
    }
    return csv;
}

// `count` seeded lines of 150 km in a box of 150 km, each crossing about half of the others.
std::string LongLinesInABox(int count) {
    std::mt19937 random(8);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::string csv;
    char line[160];
    for (int i = 0; i < count; ++i) {
        const double y = 32.0 + 1.3 * unit(random), y2 = 32.0 + 1.3 * unit(random);
        std::snprintf(line, sizeof line,
                      "1;99;all;L%d St;X;AL;36066;LINESTRING(-87.5 %.6f,-86.0 %.6f)\n", i, y, y2);
        csv += line;
    }
    return csv;
}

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
        BoundCase{"same_range_4000_times", [] { return Repeat(kRange, 4000); }, 1, 3999, false},
        // Zigzags that cross each other at every vertex: more crossings than any street
        // network has.
        BoundCase{"zigzags_crossing_everywhere", [] { return Zigzags(10, 500); }, 10, 0, true},
        // 500 short lines in a box of 2 km, crossing at random: converted.
        BoundCase{"short_lines_in_a_box", [] { return ShortLinesInABox(500); }, 500, 0, false},
        // 200 lines across a box of 150 km: about 10,000 crossings.
        BoundCase{"long_lines_crossing", [] { return LongLinesInABox(200); }, 200, 0, true}),
    testing_support::CaseName());

}  // namespace
