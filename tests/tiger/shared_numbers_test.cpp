// House numbers that TIGER gives under two names of one road: the map writes both names alike
// ("Autauga County 70" and "Co Rd 70" are both "CO-70"), and each number of a street and ZIP
// lies on one line of it, so that a search for it finds one place, not two alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/mapdata/import_text_records.h"
#include "tests/support/case_name.h"
#include "tiger/convert.h"

namespace {

using testing_support::ImportRecords;
using testing_support::RecordsHolding;

struct Held {
    const char* street;
    int from;
    int to;
    const char* parity;  // odd, even or all
};

struct SharedNumbersCase {
    const char* name;
    Held first;   // on a line bent north from -86.40 to -86.41, 32.5 N
    Held second;  // on from there to -86.42
    const char* mapName;
    bool sameName;  // a name that holds a number twice: two streets, each keeps it
};

bool Holds(const Held& h, int n) {
    const std::string parity = h.parity;
    if (parity != "all" && (n % 2 == 1) != (parity == "odd")) return false;
    return n >= std::min(h.from, h.to) && n <= std::max(h.from, h.to);
}

std::string Line(const Held& h, const char* geometry) {
    return std::to_string(h.from) + ";" + std::to_string(h.to) + ";" + h.parity + ";" + h.street +
           ";Autauga;AL;36022;LINESTRING(" + geometry + ")\n";
}

class TigerSharedNumbersTest : public testing::TestWithParam<SharedNumbersCase> {};

TEST_P(TigerSharedNumbersTest, EachNumberOfTheMapsStreetAndZipLiesOnOneLine) {
    const SharedNumbersCase& c = GetParam();
    const std::string csv = Line(c.first, "-86.40 32.5,-86.405 32.502,-86.41 32.5") +
                            Line(c.second, "-86.41 32.5,-86.415 32.502,-86.42 32.5");
    std::string out;
    tiger::Convert(csv, out);
    const auto records = ImportRecords(out);
    ASSERT_EQ(records.size(), 4u);
    const int low = std::min({c.first.from, c.first.to, c.second.from, c.second.to});
    const int high = std::max({c.first.from, c.first.to, c.second.from, c.second.to});
    for (int n = low - 2; n <= high + 2; ++n) {
        const int given = Holds(c.first, n) + Holds(c.second, n);
        const int expected = c.sameName ? given : std::min(given, 1);
        EXPECT_EQ(RecordsHolding(records, c.mapName, "36022", n), expected) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, TigerSharedNumbersTest,
    testing::Values(
        // The county's own: 408 on both lines, "408 CO-70" two solutions alike.
        SharedNumbersCase{"one_inside_the_other",
                          {"Autauga County 70", 459, 407, "all"},
                          {"Co Rd 70", 400, 498, "all"},
                          "CO-70",
                          false},
        SharedNumbersCase{"overlapping_at_an_end",
                          {"Alt Rte Route Cord 39", 1699, 1601, "odd"},
                          {"Autauga County 39", 1689, 1799, "odd"},
                          "CO-39",
                          false},
        SharedNumbersCase{"the_same_numbers",
                          {"Co Rd 7", 100, 198, "even"},
                          {"County Road 7", 198, 100, "even"},
                          "CO-7",
                          false},
        SharedNumbersCase{"sides_of_other_parity_apart",
                          {"Co Rd 7", 101, 199, "odd"},
                          {"County Road 7", 100, 198, "even"},
                          "CO-7",
                          false},
        SharedNumbersCase{"one_name_twice",
                          {"Co Rd 7", 101, 199, "odd"},
                          {"Co Rd 7", 151, 251, "odd"},
                          "CO-7",
                          true}),
    testing_support::CaseName());

}  // namespace
