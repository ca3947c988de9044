// Geocoding on small maps: exact hits, the relaxation steps and the outcome texts.
#include "search/address_search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mapdata/tools.h"
#include "project/units.h"
#include "tests/search/search_fixture.h"
#include "tests/support/case_name.h"

namespace {

using testing_support::MapContent;
using testing_support::Segment;

// 50 feet at 5 miles per 1,000,000 map units, truncated.
constexpr int32_t kOffset = 1893;

// A pick-list item as the tests compare it: its text, the record and map slot from its tail, and
// its point.
struct Hit {
    std::string text;
    int32_t record;
    uint16_t slot;
    int32_t x, y;
    friend bool operator==(const Hit&, const Hit&) = default;
};

// Prints a hit in the same brace form used in the expectations, so a failing comparison can be
// read.
void PrintTo(const Hit& h, std::ostream* os) {
    *os << "{\"" << h.text << "\", " << h.record << ", " << h.slot << ", " << h.x << ", " << h.y
        << "}";
}

// Reads every item of the last search in order. Each text is taken up to its NUL, and at most
// kRecordOffset characters.
std::vector<Hit> Hits(AddressSearch& search) {
    std::vector<Hit> hits;
    for (int32_t i = 0; i < search.Count(); ++i) {
        PickListItem item{};
        EXPECT_EQ(search.ReadItem(i, &item), 1);
        hits.push_back({std::string(item.text, strnlen(item.text, PickListItem::kRecordOffset)),
                        item.TailRecord(), item.TailSlot(), item.x, item.y});
    }
    return hits;
}

// Parses the address text into its parts, then copies the ZIP, bounded by the field's size.
AddressRecord Address(const char* text, const char* zip) {
    AddressRecord address;
    address.Parse(text);
    Tools::CopyN(address.zip, zip, sizeof address.zip);
    return address;
}

// Two chained "ELM ST" segments, (1000020000, 1000000000) to (1000030000, 1000000000) and on
// to (1000040000, 1000000000), each numbered 100..198 on the right in ZIP "12345": the first
// with prefix N and right add-on "1111", the second with prefix S and add-on "2222".
MapContent ElmStreet() {
    // Both segments lie on y 1000000000, so any hit's y of 999998107 is exactly kOffset below the
    // line.
    MapContent map;
    map.lines = {Segment(1000020000, 1000000000, 1000030000, 1000000000, 0, 1, 0),
                 Segment(1000030000, 1000000000, 1000040000, 1000000000, 0, -1, 1)};
    map.names = {{.text = "ELM ST",
                  .firstItem = 0,
                  .minX = 1000020000,
                  .minY = 1000000000,
                  .maxX = 1000040000,
                  .maxY = 1000000000},
                 {.text = "12345", .kind = 3}};
    map.blocks = {{.owner = 0, .rightFrom = 100, .rightTo = 198, .rightZip = 1, .prefix = "N"},
                  {.owner = 1, .rightFrom = 100, .rightTo = 198, .rightZip = 1, .prefix = "S"}};
    map.zip4 = {{.right = "1111"}, {.right = "2222"}};
    testing_support::FitBounds(map);
    // Marks both lines as sorted, which the search fixture's maps declare through this count.
    map.mp1.sortedCount = 2;
    return map;
}

class AddressSearchTest : public testing_support::SearchTest {
  protected:
    // g_AutoSearch is global and the tests switch it off, so it is set back to 1 before the base
    // teardown.
    void TearDown() override {
        g_AutoSearch = 1;
        SearchTest::TearDown();
    }
    // Searches and keeps the outcome text.
    int16_t Run(AddressRecord& address, AddressSearch& search) {
        // Search fills flags_, and DescribeResult then turns the same flags into the outcome text.
        const int16_t found = search.Search(address, flags_);
        outcome_ = AddressSearch::DescribeResult(address, flags_);
        return found;
    }

    MatchFlags flags_;
    std::string outcome_;
};

TEST(AddressOffset, FiftyFeetAtTheDefaultScale) {
    Units units;
    EXPECT_EQ(AddressSearch::AddressOffset(50.0, units), kOffset);
}

// ---- The one-street map, with and without a point of the same name ----

struct OakCase {
    // autoSearch sets g_AutoSearch for the run. exact is checked only when the address is found,
    // and outcome only when it is not.
    std::string name;
    std::string address;
    std::string zip;
    uint8_t autoSearch;
    int16_t found;
    std::vector<Hit> hits;
    uint8_t exact;
    std::string outcome;
};

void PrintTo(const OakCase& c, std::ostream* os) {
    *os << c.name;
}

class OakStreetSearch : public AddressSearchTest,
                        public testing::WithParamInterface<std::tuple<OakCase, bool>> {};

// Each case also runs with a point of the street's name in the map, and it must give the same
// results both ways.
TEST_P(OakStreetSearch, FindsTheAddressPointOrSaysWhatIsMissing) {
    const auto& [c, withPoint] = GetParam();
    OpenMap(0, "oak", testing_support::OneStreetOak(withPoint));
    g_AutoSearch = c.autoSearch;
    AddressSearch search(set_, kOffset);
    AddressRecord address = Address(c.address.c_str(), c.zip.c_str());
    EXPECT_EQ(Run(address, search), c.found);
    EXPECT_EQ(Hits(search), c.hits);
    if (c.found) {
        EXPECT_EQ(search.exactMatch, c.exact);
    }
    // A found address is picked, not described.
    if (!c.found) {
        EXPECT_EQ(outcome_, c.outcome);
    }
    if (!c.hits.empty()) {
        // The last hit's text is the first status line shown.
        EXPECT_EQ(seam_.Status(0), c.hits.back().text);
    }
}

// Record 0 in slot 0. Its y is 1000000000 + kOffset.
const Hit kOak123{"123 OAK ST , 12345", 0, 0, 1000002796, 1000001893};

// With auto search on, a wrong type or ZIP is dropped and the hit is still flagged exact, while a
// street-name prefix is accepted but not exact. Number 250 falls back to 198, the range's end,
// with exact 0, but 305 is too far and fails. With auto search off, the wrong type fails on the
// name instead.
INSTANTIATE_TEST_SUITE_P(
    AddressSearch, OakStreetSearch,
    testing::Combine(
        testing::Values(
            OakCase{"Exact", "123 OAK ST", "12345", 1, 1, {kOak123}, 1, ""},
            OakCase{"WrongTypeDropped", "123 OAK AVE", "", 1, 1, {kOak123}, 1, ""},
            OakCase{"ClosestNumber",
                    "250 OAK ST",
                    "",
                    1,
                    1,
                    {{"198 OAK ST , 12345", 0, 0, 1000009000, 999998107}},
                    0,
                    ""},
            OakCase{"NumberTooFar",
                    "305 OAK ST",
                    "",
                    1,
                    0,
                    {},
                    0,
                    "* Can't find matching address number."},
            OakCase{"WrongZipDropped", "123 OAK ST", "54321", 1, 1, {kOak123}, 0, ""},
            OakCase{"BeginningOfTheName", "123 OA", "", 1, 1, {kOak123}, 0, ""},
            OakCase{"AutoSearchOffWrongType",
                    "123 OAK AVE",
                    "",
                    0,
                    0,
                    {},
                    0,
                    "* Can't find name \"OAK AV\"."},
            OakCase{"AutoSearchOffWrongNumber",
                    "305 OAK ST",
                    "",
                    0,
                    0,
                    {},
                    0,
                    "* Can't find matching address number."},
            OakCase{
                "UnknownStreet", "123 PINE ST", "", 1, 0, {}, 0, "* Can't find name \"PINE \"."}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<OakCase, bool>>& param) {
        // Each name is the case name plus a suffix when the map has the point.
        return std::get<0>(param.param).name +
               (std::get<1>(param.param) ? "WithAPointOfThatName" : "");
    });

// ---- The end of the relaxation ----

TEST_F(AddressSearchTest, AFailedAddOnWithEveryFlagSetEndsByDroppingTheAddOn) {
    // Add-on 3333 matches neither 1111 nor 2222. With every flag set, the relaxation ends by
    // cutting address.zip back to "12345", which leaves the N segment and its 1111 as the only
    // hit, with exactMatch 0.
    OpenMap(0, "elm", ElmStreet());
    AddressSearch search(set_, kOffset);
    AddressRecord address = Address("150 N ELM ST", "12345-3333");
    ASSERT_EQ(Run(address, search), 1);
    EXPECT_EQ(Hits(search),
              (std::vector<Hit>{{"150 N ELM ST , 12345-1111", 0, 0, 1000025082, 999998107}}));
    EXPECT_EQ(search.exactMatch, 0);
    EXPECT_EQ(std::string(address.zip), "12345");
}

TEST_F(AddressSearchTest, WithoutAutoSearchAFailedAddOnIsAZipCodeMiss) {
    OpenMap(0, "elm", ElmStreet());
    g_AutoSearch = 0;
    AddressSearch search(set_, kOffset);
    AddressRecord address = Address("150 N ELM ST", "12345-3333");
    EXPECT_EQ(Run(address, search), 0);
    EXPECT_EQ(search.Count(), 0);
    EXPECT_EQ(flags_.zip, 0);
    EXPECT_EQ(outcome_, "* Can't find matching zip code.");
}

// The S segment is record 1. Its hit lies 10000 units further in x than the N segment's hit for
// the same number, which matches the segments' 10000-unit offset.
TEST_F(AddressSearchTest, TheRightAddOnIsFoundExactly) {
    OpenMap(0, "elm", ElmStreet());
    AddressSearch search(set_, kOffset);
    AddressRecord address = Address("150 S ELM ST", "12345-2222");
    ASSERT_EQ(Run(address, search), 1);
    EXPECT_EQ(Hits(search),
              (std::vector<Hit>{{"150 S ELM ST , 12345-2222", 1, 0, 1000035082, 999998107}}));
    EXPECT_EQ(search.exactMatch, 1);
    EXPECT_EQ(outcome_, "Found: 150 S ELM ST , 12345-2222");
}

// Prefix E matches neither segment, so it is removed from the address and both segments answer,
// still flagged exact.
TEST_F(AddressSearchTest, AWrongPrefixIsDroppedAndBothSegmentsAnswer) {
    OpenMap(0, "elm", ElmStreet());
    AddressSearch search(set_, kOffset);
    AddressRecord address = Address("150 E ELM ST", "");
    ASSERT_EQ(Run(address, search), 1);
    EXPECT_EQ(Hits(search),
              (std::vector<Hit>{{"150 N ELM ST , 12345-1111", 0, 0, 1000025082, 999998107},
                                {"150 S ELM ST , 12345-2222", 1, 0, 1000035082, 999998107}}));
    EXPECT_EQ(search.exactMatch, 1);
    EXPECT_EQ(std::string(address.prefix), "");
}

// Slots 0 and 3 both hold the street, so the items differ only in slot, and the set is left on
// slot 3.
TEST_F(AddressSearchTest, AStreetInTwoMapsGivesAnItemForEach) {
    OpenMap(0, "oak", testing_support::OneStreetOak(false));
    OpenMap(3, "oak2", testing_support::OneStreetOak(true));
    AddressSearch search(set_, kOffset);
    AddressRecord address = Address("123 OAK ST", "");
    ASSERT_EQ(Run(address, search), 1);
    Hit second = kOak123;
    second.slot = 3;
    EXPECT_EQ(Hits(search), (std::vector<Hit>{kOak123, second}));
    EXPECT_EQ(set_.CurrentSlot(), 3);
}

TEST_F(AddressSearchTest, ARenamedStreetIsFoundByItsNewNameOnly) {
    OpenMap(0, "oak", testing_support::OneStreetOak(false));
    AddressSearch search(set_, kOffset);
    AddressRecord oak = Address("123 OAK ST", "");
    ASSERT_EQ(Run(oak, search), 1);
    // The name record is rewritten in map 0's name file, so the next search sees only the new
    // text.
    ASSERT_EQ(set_.SelectMap(0), 1);
    NameRecord name;
    ASSERT_EQ(set_.Mp3().Read(0, name), 1);
    name.SetText("ELM ST");
    ASSERT_EQ(set_.Mp3().Write(0, name), 1);

    AddressRecord elm = Address("123 ELM ST", "");
    ASSERT_EQ(Run(elm, search), 1);
    EXPECT_EQ(Hits(search),
              (std::vector<Hit>{{"123 ELM ST , 12345", 0, 0, 1000002796, 1000001893}}));
    oak = Address("123 OAK ST", "");
    EXPECT_EQ(Run(oak, search), 0);
    EXPECT_EQ(outcome_, "* Can't find name \"OAK \".");
}

// The stop flag outranks every part. With name, number, ZIP and suffix set, the prefix is named.
// Setting the prefix and clearing the suffix moves the message to the suffix.
TEST_F(AddressSearchTest, DescribeResultNamesTheFirstMissingPart) {
    AddressRecord address = Address("123 N OAK ST E", "12345");
    MatchFlags flags;
    flags.stop = 1;
    EXPECT_EQ(AddressSearch::DescribeResult(address, flags), "ESC key pressed or other error.");
    flags = MatchFlags{};
    flags.name = flags.number = flags.zip = flags.suffix = 1;
    EXPECT_EQ(AddressSearch::DescribeResult(address, flags),
              "* Can't find matching street prefix N,S,E,W,...");
    flags.prefix = 1;
    flags.suffix = 0;
    EXPECT_EQ(AddressSearch::DescribeResult(address, flags),
              "* Can't find matching street suffix N,S,E,W,...");
}

}  // namespace
