// The converter of TIGER address ranges into the import text: names, line types, pairing of
// the odd and even sides, one segment per vertex pair and the house numbers along them.
#include "tiger/convert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/mapdata/import_text_records.h"
#include "tests/support/case_name.h"

namespace {

using testing_support::End1;
using testing_support::End2;

std::vector<std::vector<std::string>> Records(const std::string& text) {
    return testing_support::ImportRecords(text);
}

struct RangeCase {
    const char* name;
    std::string line;
    bool usable;
};

class TigerRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(TigerRangeTest, AcceptsOnlyWholeRanges) {
    const RangeCase& c = GetParam();
    tiger::Range r;
    EXPECT_EQ(tiger::ParseRange(c.line, r), c.usable);
}

const std::string kGood =
    "199;101;odd;Glenbrooke Ln;Autauga;AL;36066;LINESTRING(-86.418881 32.490945,-86.420629 "
    "32.490954)";

INSTANTIATE_TEST_SUITE_P(
    Lines, TigerRangeTest,
    testing::Values(
        RangeCase{"whole_range", kGood, true}, RangeCase{"with_cr", kGood + "\r", true},
        RangeCase{"header", "from;to;interpolation;street;city;state;postcode;geometry", false},
        RangeCase{"cut_line", kGood.substr(0, 60), false},
        RangeCase{"no_geometry", "199;101;odd;Glenbrooke Ln;Autauga;AL;36066;", false},
        RangeCase{"one_point", "1;3;odd;A St;Autauga;AL;36066;LINESTRING(-86.4 32.4)", false},
        RangeCase{"huge_number",
                  "99999999999999999999;101;odd;A St;X;AL;36066;LINESTRING(-86.4 "
                  "32.4,-86.5 32.5)",
                  false},
        RangeCase{"negative_number", "-5;101;odd;A St;X;AL;36066;LINESTRING(-86.4 32.4,-86.5 32.5)",
                  false},
        RangeCase{"latitude_out_of_range",
                  "1;3;odd;A St;X;AL;36066;LINESTRING(-86.4 132.4,-86.5 32.5)", false},
        RangeCase{"unknown_interpolation",
                  "1;3;some;A St;X;AL;36066;LINESTRING(-86.4 32.4,-86.5 32.5)", false},
        RangeCase{"nine_fields", "1;3;odd;A St;X;AL;36066;;LINESTRING(-86.4 32.4,-86.5 32.5)",
                  false},
        RangeCase{"empty_street", "1;3;odd;;X;AL;36066;LINESTRING(-86.4 32.4,-86.5 32.5)", false},
        RangeCase{"nan_coordinate", "1;3;odd;A St;X;AL;36066;LINESTRING(nan 32.4,-86.5 32.5)",
                  false}),
    testing_support::CaseName());

TEST(TigerConvert, PairsTheOddAndEvenSidesIntoOneCentreLine) {
    // The even side runs the other way: its numbers are turned to the odd side's direction.
    const std::string csv =
        "from;to;interpolation;street;city;state;postcode;geometry\n"
        "199;101;odd;Glenbrooke Ln;Autauga;AL;36066;LINESTRING(-86.4 32.5002,-86.42 32.5002)\n"
        "100;198;even;Glenbrooke Ln;Autauga;AL;36066;LINESTRING(-86.42 32.4998,-86.4 32.4998)\n";
    std::string out;
    const tiger::ConvertCounts counts = tiger::Convert(csv, out);
    EXPECT_EQ(counts.ranges, 2);
    EXPECT_EQ(counts.skipped, 0);  // the header is read as the header
    EXPECT_EQ(counts.pairs, 1);
    ASSERT_EQ(counts.segments, 1);
    const auto records = Records(out);
    ASSERT_EQ(records.size(), 1u);
    const std::vector<std::string>& r = records[0];
    ASSERT_EQ(r.size(), 25u);
    EXPECT_EQ(r[0], "GLENBROOKE LANE");
    EXPECT_EQ(r[6], "3");
    EXPECT_EQ(r[10], "3");  // two way
    // Westward, the odd side (north) is on the right.
    EXPECT_EQ(r[11], "198");
    EXPECT_EQ(r[12], "100");
    EXPECT_EQ(r[13], "199");
    EXPECT_EQ(r[14], "101");
    EXPECT_EQ(r[17], "36066");
    EXPECT_EQ(r[18], "36066");
    EXPECT_EQ(r[19], "32.500000");
    EXPECT_EQ(r[20], "-86.400000");
    EXPECT_EQ(r[21], "32.500000");
    EXPECT_EQ(r[22], "-86.420000");
}

TEST(TigerConvert, KeepsSidesApartWhenTheGeometryDiffers) {
    const std::string csv =
        "1;9;odd;Oak St;X;AL;36066;LINESTRING(-86.4 32.5,-86.41 32.5)\n"
        "2;10;even;Oak St;X;AL;36067;LINESTRING(-86.5 32.5,-86.51 32.5)\n";
    std::string out;
    const tiger::ConvertCounts counts = tiger::Convert(csv, out);
    EXPECT_EQ(counts.pairs, 0);
    const auto records = Records(out);
    ASSERT_EQ(records.size(), 2u);
    // A side of its own has its numbers on the right and its ZIP on both sides.
    EXPECT_EQ(records[0][11], "0");
    EXPECT_EQ(records[0][12], "0");
    EXPECT_EQ(records[0][13], "1");
    EXPECT_EQ(records[0][14], "9");
    EXPECT_EQ(records[0][17], "36066");
    EXPECT_EQ(records[1][18], "36067");
}

TEST(TigerConvert, MakesOneSegmentPerVertexPairWithTheNumbersSharedOut) {
    // Three equal pieces zigzagging 94 m east and back; odd numbers 1 to 11 keep their parity.
    const std::string csv =
        "1;11;odd;Elm St;X;AL;36066;LINESTRING(-86.4 32.5,-86.401 32.51,-86.4 32.52,-86.401 "
        "32.53)\n";
    std::string out;
    tiger::Convert(csv, out);
    const auto records = Records(out);
    ASSERT_EQ(records.size(), 3u);
    const char* const expected[3][2] = {{"1", "3"}, {"5", "7"}, {"9", "11"}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i][13], expected[i][0]);
        EXPECT_EQ(records[i][14], expected[i][1]);
        // Each segment starts where the one before ends.
        if (i > 0) {
            EXPECT_EQ(records[i][19], records[i - 1][21]);
        }
    }
}

// A vertex within 8 m of the straight line between its neighbours is left out: one segment.
TEST(TigerConvert, LeavesOutAVertexNearTheStraightLine) {
    const std::string csv =
        "1;11;odd;Elm St;X;AL;36066;LINESTRING(-86.4 32.5,-86.40005 32.51,-86.4 32.52)\n";
    std::string out;
    const tiger::ConvertCounts counts = tiger::Convert(csv, out);
    const auto records = Records(out);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(counts.network.dropped, 1);
    EXPECT_EQ(records[0][13], "1");
    EXPECT_EQ(records[0][14], "11");
    EXPECT_EQ(records[0][21], "32.520000");
}

// ---- The street network ----

// The number of record ends at a point written "lat,lon".
int EndsAt(const std::vector<std::vector<std::string>>& records, const std::string& point) {
    int count = 0;
    for (const auto& r : records) count += (End1(r) == point) + (End2(r) == point);
    return count;
}

// Two streets that stop 19 m short of each other (0.0002 degrees of longitude at 32.5 N),
// in line: both ends move to one point, half way.
TEST(TigerNetwork, EndsNearEachOtherShareOnePoint) {
    const std::string csv =
        "1;99;all;Ash St;X;AL;36066;LINESTRING(-86.4 32.5,-86.41 32.5)\n"
        "101;199;all;Birch St;X;AL;36066;LINESTRING(-86.4102 32.5,-86.42 32.5)\n";
    std::string out;
    const tiger::ConvertCounts counts = tiger::Convert(csv, out);
    EXPECT_EQ(counts.network.junctions, 1);
    EXPECT_EQ(counts.network.joinedEnds, 2);
    EXPECT_EQ(counts.network.gaps + counts.network.detours, 0);
    const auto records = Records(out);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(End1(records[0]), "32.500000,-86.400000");
    EXPECT_EQ(End2(records[0]), "32.500000,-86.410100");
    EXPECT_EQ(End1(records[1]), "32.500000,-86.410100");
    EXPECT_EQ(End2(records[1]), "32.500000,-86.420000");
}

// Two dead ends side by side, both pointing north, 19 m apart: their shared point would lie
// beside them, not ahead of them, so they stay apart.
TEST(TigerNetwork, DeadEndsSideBySideStayApart) {
    const std::string csv =
        "1;99;all;Ash St;X;AL;36066;LINESTRING(-86.41 32.49,-86.41 32.5)\n"
        "101;199;all;Birch St;X;AL;36066;LINESTRING(-86.4102 32.49,-86.4102 32.5)\n";
    std::string out;
    const tiger::ConvertCounts counts = tiger::Convert(csv, out);
    EXPECT_EQ(counts.network.junctions, 0);
    const auto records = Records(out);
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(End2(records[0]), "32.500000,-86.410000");
    EXPECT_EQ(End2(records[1]), "32.500000,-86.410200");
}

// A street that stops 22 m south of another's line (0.0002 degrees of latitude), pointing at
// it: its end moves onto that line, which is split there; the odd numbers 101 to 199 of its
// right side are shared out by length, half to each piece.
TEST(TigerNetwork, AnEndShortOfAStreetIsJoinedToItAndTheStreetSplitWithItsNumbers) {
    const std::string csv =
        "101;199;odd;Main St;X;AL;36066;LINESTRING(-86.4 32.5,-86.42 32.5)\n"
        "1;99;all;Oak St;X;AL;36066;LINESTRING(-86.41 32.49,-86.41 32.4998)\n";
    std::string out;
    const tiger::ConvertCounts counts = tiger::Convert(csv, out);
    EXPECT_EQ(counts.network.tJunctions, 1);
    const auto records = Records(out);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0][0], "MAIN ST");
    EXPECT_EQ(records[1][0], "MAIN ST");
    EXPECT_EQ(End2(records[0]), "32.500000,-86.410000");
    EXPECT_EQ(End1(records[1]), "32.500000,-86.410000");
    EXPECT_EQ(records[0][13], "101");
    EXPECT_EQ(records[0][14], "149");
    EXPECT_EQ(records[1][13], "151");
    EXPECT_EQ(records[1][14], "199");
    EXPECT_EQ(records[2][0], "OAK ST");
    EXPECT_EQ(End1(records[2]), "32.490000,-86.410000");
    EXPECT_EQ(End2(records[2]), "32.500000,-86.410000");
}

struct CrossingCase {
    const char* name;
    const char* street;  // the street running west to east
    int segments;        // records written
    int crossings;       // crossings split
    int overpasses;      // crossings left alone
};

class TigerCrossingTest : public testing::TestWithParam<CrossingCase> {};

// A street running west to east crossed by one running south to north in the middle of both.
TEST_P(TigerCrossingTest, SplitsBothStreetsOrLeavesAnOverpass) {
    const CrossingCase& c = GetParam();
    const std::string csv = std::string("101;199;all;") + c.street +
                            ";X;AL;36066;LINESTRING(-86.4 32.5,-86.42 32.5)\n"
                            "1;99;all;Oak St;X;AL;36066;LINESTRING(-86.41 32.49,-86.41 32.51)\n";
    std::string out;
    const tiger::ConvertCounts counts = tiger::Convert(csv, out);
    EXPECT_EQ(counts.network.crossings, c.crossings);
    EXPECT_EQ(counts.network.overpasses, c.overpasses);
    EXPECT_EQ(counts.network.gaps + counts.network.detours, 0);
    const auto records = Records(out);
    ASSERT_EQ(records.size(), static_cast<size_t>(c.segments));
    EXPECT_EQ(EndsAt(records, "32.500000,-86.410000"), c.crossings ? 4 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Network, TigerCrossingTest,
    testing::Values(CrossingCase{"two_streets_meet", "Main St", 4, 1, 0},
                    // Interstates have no crossings at grade, whichever way
                    // they are spelled.
                    CrossingCase{"interstate_overpass", "I- 65", 2, 0, 1},
                    CrossingCase{"interstate_spelled_out", "Interstate 65", 2, 0, 1},
                    CrossingCase{"interstate_run_together", "I-65", 2, 0, 1},
                    // A local street named after the interstate it leads to
                    // meets the streets it crosses at grade.
                    CrossingCase{"interstate_drive", "Interstate Dr", 4, 1, 0},
                    CrossingCase{"interstate_boulevard", "Interstate Blvd", 4, 1, 0},
                    CrossingCase{"interstate_commerce_drive", "Interstate Commerce Dr", 4, 1, 0}),
    testing_support::CaseName());

// A street that runs on, in a straight line of one degree north to one degree east (145 km), to
// the other side of the state (a damaged or odd file): it still crosses the street it passes
// over, without a grid cell for every 200 m of its box. A step longer than 200 km (40 degrees
// north and east) is no street: passed over.
TEST(TigerNetwork, AStreetAcrossTheStateCrossesTheStreetItPassesOver) {
    const std::string main = "101;199;all;Main St;X;AL;36066;LINESTRING(-86.4 32.5,-86.42 32.5)\n";
    std::string out;
    tiger::ConvertCounts counts = tiger::Convert(
        main + "1;99;all;Oak St;X;AL;36066;LINESTRING(-86.42 32.49,-85.42 33.49)\n", out);
    EXPECT_EQ(counts.network.crossings, 1);
    const auto records = Records(out);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(EndsAt(records, "32.500000,-86.410000"), 4);

    out.clear();
    counts = tiger::Convert(
        main + "1;99;all;Oak St;X;AL;36066;LINESTRING(-86.42 32.49,-46.42 72.49)\n", out);
    EXPECT_EQ(counts.skipped, 1);
    EXPECT_EQ(Records(out).size(), 1u);
}

// Two streets 300 m apart in line, each a part of its own: a gap line of the first street's
// name and line type, without numbers, joins its end to the second.
TEST(TigerNetwork, APartIsJoinedToTheNearestPartByAGapLine) {
    const std::string csv =
        "1;99;all;Ash St;X;AL;36066;LINESTRING(-86.4 32.5,-86.41 32.5)\n"
        "101;199;all;Birch St;X;AL;36066;LINESTRING(-86.4132 32.5,-86.42 32.5)\n";
    std::string out;
    const tiger::ConvertCounts counts = tiger::Convert(csv, out);
    EXPECT_EQ(counts.network.gaps, 1);
    const auto records = Records(out);
    ASSERT_EQ(records.size(), 3u);
    const auto& gap = records[2];
    EXPECT_EQ(gap[0], "ASH ST");
    EXPECT_EQ(gap[6], "3");
    for (int i = 11; i <= 14; ++i) EXPECT_EQ(gap[static_cast<size_t>(i)], "0") << i;
    EXPECT_EQ(End1(gap), "32.500000,-86.410000");
    EXPECT_EQ(End2(gap), "32.500000,-86.413200");
}

}  // namespace
