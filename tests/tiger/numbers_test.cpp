// The house numbers that the converter writes: every number of a range lies on exactly one
// segment of its street and ZIP, and no segment holds a number of no range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/mapdata/import_text_records.h"
#include "tests/support/case_name.h"
#include "tiger/convert.h"

namespace {

using testing_support::ImportRecords;
using testing_support::RecordsHolding;

struct NumbersCase {
    const char* name;
    int from;
    int to;
    const char* parity;  // odd, even or all
    const char* geometry;
    size_t segments;
};

class TigerNumbersTest : public testing::TestWithParam<NumbersCase> {};

TEST_P(TigerNumbersTest, EveryNumberLiesOnOneSegment) {
    const NumbersCase& c = GetParam();
    const std::string csv = std::to_string(c.from) + ";" + std::to_string(c.to) + ";" + c.parity +
                            ";Crows Pass;Autauga;AL;36067;LINESTRING(" + c.geometry + ")\n";
    std::string out;
    tiger::Convert(csv, out);
    const auto records = ImportRecords(out);
    ASSERT_EQ(records.size(), c.segments);
    const int low = std::min(c.from, c.to), high = std::max(c.from, c.to);
    const bool all = std::string(c.parity) == "all";
    for (int n = low; n <= high; ++n) {
        if (!all && (n % 2) != (low % 2)) continue;
        EXPECT_EQ(RecordsHolding(records, "CROWS PASS", "36067", n), 1) << n;
    }
    // No segment holds a number outside the range, of either parity.
    for (const int n : {low - 2, low - 1, high + 1, high + 2}) {
        EXPECT_EQ(RecordsHolding(records, "CROWS PASS", "36067", n), 0) << n;
    }
}

// Three pieces zigzagging 1.1 km each; pieces of 100 m and one of 9 m (0.000096 degrees of
// longitude or 0.000081 of latitude at 32.5 N), turned enough to be kept.
constexpr const char* kZigzag = "-86.4 32.5,-86.401 32.51,-86.4 32.52,-86.401 32.53";
constexpr const char* kShortMiddle = "-86.4 32.5,-86.4 32.5009,-86.400096 32.5009,-86.400096 32.5";
constexpr const char* kShortLast =
    "-86.4 32.5,-86.4 32.5009,-86.401066 32.5009,-86.401066 32.500981";

INSTANTIATE_TEST_SUITE_P(
    Ranges, TigerNumbersTest,
    testing::Values(
        // Every number, odd and even, of an "all" range over three segments.
        NumbersCase{"all_over_three_segments", 2823, 2899, "all", kZigzag, 3},
        NumbersCase{"all_descending", 699, 601, "all", kZigzag, 3},
        // The middle piece's share holds no number: it has none, not its neighbour's.
        NumbersCase{"no_number_for_a_short_piece", 1319, 1321, "odd", kShortMiddle, 3},
        // The last piece's share holds no number: it has none, not the one after the range.
        NumbersCase{"none_past_the_range", 1311, 1323, "odd", kShortLast, 3}),
    testing_support::CaseName());

// A range given twice is one: the same text as given once.
TEST(TigerNumbers, ARangeGivenTwiceIsOne) {
    const std::string csv =
        "1311;1323;odd;Crows Pass;Autauga;AL;36067;LINESTRING(-86.4 32.5,-86.41 32.5)\r\n"
        "1310;1322;even;Crows Pass;Autauga;AL;36067;LINESTRING(-86.4 32.4998,-86.41 32.4998)\n";
    std::string once, twice;
    tiger::Convert(csv, once);
    const tiger::ConvertCounts counts = tiger::Convert(csv + csv, twice);
    EXPECT_EQ(twice, once);
    EXPECT_EQ(counts.duplicates, 2);
    EXPECT_EQ(counts.ranges, 2);
    EXPECT_EQ(counts.pairs, 1);
}

// A line of no length is no street: passed over, and no segment has its two ends at one point.
TEST(TigerNumbers, ALineOfNoLengthIsPassedOver) {
    const std::string csv =
        "600;600;all;Autauga County 121;Autauga;AL;36022;LINESTRING(-86.42781 32.652675,"
        "-86.4278104 32.6526749)\n";
    std::string out;
    const tiger::ConvertCounts counts = tiger::Convert(csv, out);
    EXPECT_EQ(counts.skipped, 1);
    EXPECT_EQ(out, "");
}

// A street text of any length keeps its range; its name is cut to 29 characters.
TEST(TigerNumbers, ALongStreetTextKeepsItsRange) {
    const std::string street(150, 'A');
    const std::string csv =
        "1;9;odd;" + street + " Rd;X;AL;36066;LINESTRING(-86.4 32.5,-86.41 32.5)\n";
    std::string out;
    const tiger::ConvertCounts counts = tiger::Convert(csv, out);
    EXPECT_EQ(counts.ranges, 1);
    const auto records = ImportRecords(out);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0][0], std::string(29, 'A'));
    EXPECT_EQ(records[0][13], "1");
    EXPECT_EQ(records[0][14], "9");
}

}  // namespace
