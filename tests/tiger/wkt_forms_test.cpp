// MULTILINESTRINGs as GIS tools write them: parts in any order and direction, joined where their
// ends meet; a fork keeps its branches apart, a ring is one line. (The keywords' forms are rows
// of the geometry table in input_test.cpp.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tiger/convert.h"

namespace {

using tiger::LineFault;

// ---- MULTILINESTRING parts in any order and direction ----

// A street 101-199 along 32.4 N: P0 to P1 to P2 to P3 westward, 0.01 degrees (940 m) apart.
const std::string P0 = "-86.40 32.4", P1 = "-86.41 32.4", P2 = "-86.42 32.4", P3 = "-86.43 32.4";
std::string Part(const std::string& a, const std::string& b) {
    return "(" + a + ", " + b + ")";
}

struct ChainCase {
    const char* name;
    std::string multi;
    std::string same;  // the geometry whose import text it gives
};

class TigerPartChainTest : public testing::TestWithParam<ChainCase> {};

std::string ImportText(const std::string& geometry, tiger::ConvertCounts& counts) {
    std::string out;
    counts = tiger::Convert("101;199;odd;Oak St;X;AL;36066;" + geometry + "\n", out);
    return out;
}

TEST_P(TigerPartChainTest, GivesTheImportTextOfOneLine) {
    tiger::ConvertCounts expected, counts;
    const std::string text = ImportText(GetParam().same, expected);
    ASSERT_EQ(expected.ranges, 1);
    EXPECT_EQ(ImportText(GetParam().multi, counts), text);
    EXPECT_EQ(counts.ranges, 1);
    EXPECT_EQ(counts.skipped, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Multi, TigerPartChainTest,
    testing::Values(
        ChainCase{"in_order", "MULTILINESTRING(" + Part(P0, P1) + "," + Part(P1, P2) + ")",
                  "LINESTRING(" + P0 + "," + P1 + "," + P2 + ")"},
        ChainCase{"last_part_first", "MULTILINESTRING(" + Part(P1, P2) + "," + Part(P0, P1) + ")",
                  "LINESTRING(" + P0 + "," + P1 + "," + P2 + ")"},
        ChainCase{"second_part_reversed",
                  "MULTILINESTRING(" + Part(P0, P1) + "," + Part(P2, P1) + ")",
                  "LINESTRING(" + P0 + "," + P1 + "," + P2 + ")"},
        // The line runs the way its first part does.
        ChainCase{"first_part_reversed",
                  "MULTILINESTRING(" + Part(P1, P0) + "," + Part(P1, P2) + ")",
                  "LINESTRING(" + P2 + "," + P1 + "," + P0 + ")"},
        ChainCase{"reversed_and_last_first",
                  "MULTILINESTRING(" + Part(P2, P1) + "," + Part(P1, P0) + ")",
                  "LINESTRING(" + P2 + "," + P1 + "," + P0 + ")"},
        ChainCase{"three_parts_shuffled",
                  "MULTILINESTRING(" + Part(P2, P3) + "," + Part(P1, P0) + "," + Part(P1, P2) + ")",
                  "LINESTRING(" + P0 + "," + P1 + "," + P2 + "," + P3 + ")"},
        ChainCase{"middle_part_first_reversed",
                  "MULTILINESTRING(" + Part(P2, P1) + "," + Part(P3, P2) + "," + Part(P0, P1) + ")",
                  "LINESTRING(" + P3 + "," + P2 + "," + P1 + "," + P0 + ")"},
        // Parts that meet at both ends: one line round, ending where it starts.
        ChainCase{"ring",
                  "MULTILINESTRING((-86.41 32.41, -86.40 32.4), " + Part(P0, P1) + ", " +
                      Part(P1, "-86.41 32.41") + ")",
                  "LINESTRING(-86.41 32.41, " + P0 + ", " + P1 + ", -86.41 32.41)"}),
    testing_support::CaseName());

// The range's first and last numbers at the street's two ends: with its last part first, 101
// and 199 are the ends, not the middle.
TEST(TigerPartChain, TheNumbersRunFromEndToEndWhateverThePartsOrder) {
    std::vector<tiger::Range> ranges;
    ASSERT_EQ(tiger::ReadRanges("101;199;odd;Oak St;X;AL;36066;MULTILINESTRING(" + Part(P1, P2) +
                                    "," + Part(P0, P1) + ")",
                                tiger::Columns{}, ranges),
              LineFault::kNone);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].from, 101);
    EXPECT_EQ(ranges[0].to, 199);
    ASSERT_EQ(ranges[0].points.size(), 3u);
    EXPECT_DOUBLE_EQ(ranges[0].points.front().lon, -86.40);
    EXPECT_DOUBLE_EQ(ranges[0].points.back().lon, -86.42);
}

// Three parts whose ends meet at one point cannot be one line: each is a range of its own, in
// the order and direction given, with its share of the numbers.
TEST(TigerPartChain, AForkKeepsItsBranchesApart) {
    const std::string north = "-86.41 32.41";
    for (const std::string& multi :
         {"MULTILINESTRING(" + Part(P0, P1) + "," + Part(P1, P2) + "," + Part(P1, north) + ")",
          "MULTILINESTRING(" + Part(P1, north) + "," + Part(P2, P1) + "," + Part(P0, P1) + ")"}) {
        SCOPED_TRACE(multi);
        std::vector<tiger::Range> ranges;
        ASSERT_EQ(
            tiger::ReadRanges("101;199;odd;Oak St;X;AL;36066;" + multi, tiger::Columns{}, ranges),
            LineFault::kNone);
        ASSERT_EQ(ranges.size(), 3u);
        for (const tiger::Range& r : ranges) EXPECT_EQ(r.points.size(), 2u);
        EXPECT_EQ(ranges[0].from, 101);
        EXPECT_EQ(ranges[2].to, 199);
    }
}

// A fork beside a line of two parts that meet: the two are joined, the branches are not.
TEST(TigerPartChain, PartsJoinAwayFromAFork) {
    const std::string north = "-86.41 32.41", far = "-86.41 32.42";
    std::vector<tiger::Range> ranges;
    ASSERT_EQ(
        tiger::ReadRanges("101;199;odd;Oak St;X;AL;36066;MULTILINESTRING(" + Part(north, far) +
                              "," + Part(P0, P1) + "," + Part(P1, P2) + "," + Part(north, P1) + ")",
                          tiger::Columns{}, ranges),
        LineFault::kNone);
    std::vector<size_t> points;
    for (const tiger::Range& r : ranges) points.push_back(r.points.size());
    // far-north-P1 is one line; P0-P1 and P1-P2 end at the fork P1.
    EXPECT_EQ(points, (std::vector<size_t>{3, 2, 2}));
    ASSERT_FALSE(ranges.empty());
    // It runs the way its first part given does, north to far.
    EXPECT_DOUBLE_EQ(ranges[0].points.front().lat, 32.4);
    EXPECT_DOUBLE_EQ(ranges[0].points.back().lat, 32.42);
}

}  // namespace
