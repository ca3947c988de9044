// The street name search: which names are listed, and the lines of the chosen one.
#include "search/name_search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "project/program_folders.h"
#include "search/highlight_list.h"
#include "tests/search/search_fixture.h"
#include "tests/support/case_name.h"

namespace {

using testing_support::MapContent;
using testing_support::NameFields;
using testing_support::Segment;

// Each street of Names lies on its own row, 1000 units north of the one before, so record i runs
// from (X0, Y0 + i*1000) to 500 units east of that point.
constexpr int32_t X0 = 1000000000;
constexpr int32_t Y0 = 1000000000;

// One short line per street or boundary name, in record order, plus a point name and a ZIP
// name that no search of names may list.
MapContent Names(const std::vector<std::pair<std::string, uint8_t>>& names) {
    MapContent map;
    for (size_t i = 0; i < names.size(); ++i) {
        const int32_t y = Y0 + static_cast<int32_t>(i) * 1000;
        // The fifth argument is the record index i, the same value the matching name gets as
        // firstItem just below.
        map.lines.push_back(Segment(X0, y, X0 + 500, y, static_cast<int32_t>(i), -1));
        // The name's box is exactly its one line's extent; firstItem i ties name record i to line
        // record i.
        map.names.push_back({.text = names[i].first,
                             .kind = names[i].second,
                             .firstItem = static_cast<int32_t>(i),
                             .minX = X0,
                             .minY = y,
                             .maxX = X0 + 500,
                             .maxY = y});
    }
    // These two names come after every line name, so they never take a listed record number; the
    // MAIN pattern cases still leave them out although both texts begin with MAIN.
    map.names.push_back({.text = "MAIN PARK", .kind = 1});
    map.names.push_back({.text = "MAIN", .kind = 3});
    testing_support::FitBounds(map);
    return map;
}

// Record numbers follow this order, MAIN being 0 and WB LAKE SHORE 7; the cases treat the two WB
// names as water, dropped unless includeWater is set.
const std::vector<std::pair<std::string, uint8_t>> kFirstMap = {
    {"MAIN", 0},    {"MAINE", 0},    {"MAINSAIL", 0},    {"WHITE OAK", 0},
    {"OAKLAND", 0}, {"WB RIVER", 0}, {"CITY LIMITS", 2}, {"WB LAKE SHORE", 2}};

// partial, kind and water go to SetPartial, nameKind and includeWater; by the cases, kind 0 lists
// streets and boundaries, 1 streets only and 2 boundaries only.
struct ListedCase {
    std::string name;
    std::string pattern;
    uint8_t partial;
    uint8_t kind;
    uint8_t water;
    std::vector<std::string> listed;  // "text@record/slot", in walk order
};

class NameSearchListing : public testing_support::SearchTest,
                          public testing::WithParamInterface<ListedCase> {};

// Every item must have x and y of 0, since name items carry no position; a " zip Z" tail is added
// only when the item's ZIP text is non-empty.
std::vector<std::string> Listed(NameSearch& search) {
    std::vector<std::string> listed;
    for (int32_t i = 0; i < search.results.Count(); ++i) {
        NameSearchItem item;
        EXPECT_EQ(search.results.ReadItem(i, &item), 1);
        EXPECT_EQ(int32_t{item.item.x}, 0);
        EXPECT_EQ(int32_t{item.item.y}, 0);
        listed.push_back(std::string(item.item.text) + "@" + std::to_string(item.record) + "/" +
                         std::to_string(item.slot) +
                         (item.zip[0] != '\0' ? " zip " + std::string(item.zip) : ""));
    }
    return listed;
}

TEST_P(NameSearchListing, ListsTheMatchingNames) {
    const ListedCase& c = GetParam();
    OpenMap(0, "first", Names(kFirstMap));
    // The second map is in slot 4, so its matches read /4; its MAIN is record 1 there and is
    // listed after all of the first map's matches.
    OpenMap(4, "second", Names({{"OAK", 0}, {"MAIN", 0}}));
    NameSearch search(set_);
    // The pattern reaches the search through the shared texts that SetNameSearchTexts fills, not
    // through the NameSearch object; the ZIP text is left empty here.
    SetNameSearchTexts(c.pattern.c_str(), "");
    search.namePattern.SetPartial(c.partial);
    search.nameKind = c.kind;
    search.includeWater = c.water;
    ASSERT_EQ(search.Search(), 1);
    EXPECT_EQ(Listed(search), c.listed);
    EXPECT_EQ(search.results.Title(), "--- Search: \"" + c.pattern + "\" ---");
}

// With partial 0 only whole names match, so MAIN alone is kept; "*OAK" also finds OAK after a
// space, as in WHITE OAK; the & pattern "MN" takes MAIN and MAINE but not MAINSAIL.
INSTANTIATE_TEST_SUITE_P(
    NameSearch, NameSearchListing,
    testing::Values(
        ListedCase{"PartialInTwoMaps",
                   "MAIN",
                   1,
                   0,
                   0,
                   {"MAIN@0/0", "MAINE@1/0", "MAINSAIL@2/0", "MAIN@1/4"}},
        ListedCase{"Whole", "MAIN", 0, 0, 0, {"MAIN@0/0", "MAIN@1/4"}},
        ListedCase{"MiddleOfWord", "*OAK", 1, 0, 0, {"WHITE OAK@3/0", "OAKLAND@4/0", "OAK@0/4"}},
        ListedCase{"WaterLeftOut", "W", 1, 0, 0, {"WHITE OAK@3/0"}},
        ListedCase{
            "WaterAskedFor", "W", 1, 0, 1, {"WHITE OAK@3/0", "WB RIVER@5/0", "WB LAKE SHORE@7/0"}},
        ListedCase{"StreetsOnly", "C", 1, 1, 0, {}},
        ListedCase{"BoundariesOnly", "", 1, 2, 1, {"CITY LIMITS@6/0", "WB LAKE SHORE@7/0"}},
        ListedCase{"SpellingInsensitive", "&MN", 0, 0, 0, {"MAIN@0/0", "MAINE@1/0", "MAIN@1/4"}}),
    testing_support::CaseName());

// ---- ZIP mode and the chosen name's lines ----

class NameSearchTest : public testing_support::SearchTest {};

// "PINE ST": three lines, ZIP 12345 on both sides of the first, 12345 left and 12399 right on
// the second, 12399 on both sides of the third.
MapContent PineStreet() {
    MapContent map;
    map.lines = {Segment(X0, Y0, X0 + 1000, Y0, 0, 1, 0),
                 Segment(X0 + 1000, Y0, X0 + 2000, Y0, 0, 2, 1),
                 Segment(X0 + 2000, Y0, X0 + 3000, Y0, 0, -1, 2)};
    map.names = {
        {.text = "PINE ST", .firstItem = 0, .minX = X0, .minY = Y0, .maxX = X0 + 3000, .maxY = Y0},
        {.text = "12345", .kind = 3},
        {.text = "12399", .kind = 3}};
    // leftZip and rightZip are name records, 1 being "12345" and 2 being "12399", which gives the
    // three ZIP pairs described above.
    map.blocks = {{.owner = 0, .leftFrom = 1, .leftTo = 9, .leftZip = 1, .rightZip = 1},
                  {.owner = 1, .leftFrom = 11, .leftTo = 19, .leftZip = 1, .rightZip = 2},
                  {.owner = 2, .leftFrom = 21, .leftTo = 29, .leftZip = 2, .rightZip = 2}};
    // One empty add-on entry for each of the three blocks.
    map.zip4 = {{}, {}, {}};
    testing_support::FitBounds(map);
    map.mp1.sortedCount = 3;
    return map;
}

TEST_F(NameSearchTest, ZipModeListsAStreetOncePerZipAndHighlightsOnlyItsLines) {
    OpenMap(0, "pine", PineStreet());
    NameSearch search(set_);
    SetNameSearchTexts("PINE", "123");
    search.withZip = 1;
    ASSERT_EQ(search.Search(), 1);
    EXPECT_EQ(Listed(search), (std::vector<std::string>{"PINE ST, 12345@0/0 zip 12345",
                                                        "PINE ST, 12399@0/0 zip 12399"}));
    EXPECT_EQ(search.results.Title(), "--- Search: \"PINE\", (123) ---");

    // Item 1 is the 12399 listing; its lines are the second, with 12399 on the right, and the
    // third, but not the first, which has 12345 on both sides.
    ASSERT_EQ(search.results.ReadItem(1, &search.chosen), 1);
    HighlightList list;
    ASSERT_EQ(list.Open(g_StartDir), 1);
    // A point is put in first; the count of 2 afterwards shows that HighlightChosen replaces the
    // list's contents instead of adding to them.
    list.AddPoint(5, 5, "before", -1, 0);
    search.HighlightChosen(list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.ListName(), "PINE ST");
    EXPECT_EQ(list.FoundText(), "PINE ST");
    HighlightItem item;
    ASSERT_EQ(list.ReadItem(0, item), 1);
    EXPECT_EQ((std::vector<int32_t>{item.x1, item.y1, item.x2, item.y2, item.record, item.slot,
                                    item.kind}),
              (std::vector<int32_t>{X0 + 1000, Y0, X0 + 2000, Y0, -1, 0, 0}));
    ASSERT_EQ(list.ReadItem(1, item), 1);
    EXPECT_EQ((std::vector<int32_t>{item.x1, item.y1, item.x2, item.y2, item.record, item.slot,
                                    item.kind}),
              (std::vector<int32_t>{X0 + 2000, Y0, X0 + 3000, Y0, -1, 0, 0}));
}

TEST_F(NameSearchTest, ANameInTwoMapsHighlightsTheLinesOfTheChosenMapOnly) {
    OpenMap(0, "pine", PineStreet());
    MapContent other = PineStreet();
    // Moving the copy 5000 north lets each highlighted line show which map it came from.
    for (auto& line : other.lines) {
        line.y1 += 5000;
        line.y2 += 5000;
    }
    testing_support::FitBounds(other);
    OpenMap(2, "pine2", other);
    NameSearch search(set_);
    SetNameSearchTexts("PINE ST", "");
    ASSERT_EQ(search.Search(), 1);
    ASSERT_EQ(search.results.Count(), 2);
    // The item read is the one whose lines lie at Y0 + 5000, the copy in slot 2, as the checks
    // below require.
    ASSERT_EQ(search.results.ReadItem(1, &search.chosen), 1);
    ASSERT_EQ(search.Choose(), 0) << "two items and no list window";
    HighlightList list;
    ASSERT_EQ(list.Open(g_StartDir), 1);
    search.HighlightChosen(list);
    ASSERT_EQ(list.Count(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        HighlightItem item;
        ASSERT_EQ(list.ReadItem(i, item), 1);
        EXPECT_EQ(int32_t{item.y1}, Y0 + 5000);
        EXPECT_EQ(int32_t{item.x1}, X0 + 1000 * i);
    }
    // The bounds span only the chosen map's three lines, X0 to X0 + 3000 at Y0 + 5000, with
    // nothing from the map in slot 0.
    const HighlightList::Bounds& b = list.GetBounds();
    EXPECT_EQ((std::vector<int32_t>{b.minX, b.minY, b.maxX, b.maxY}),
              (std::vector<int32_t>{X0, Y0 + 5000, X0 + 3000, Y0 + 5000}));
}

TEST_F(NameSearchTest, TheTypedZipIsCutTo15Characters) {
    // 70 N's keep 55, and the 19-digit ZIP keeps its first 15 digits.
    SetNameSearchTexts(std::string(70, 'N').c_str(), "1234567890123456789");
    EXPECT_EQ(std::string(g_NameSearchText), std::string(55, 'N'));
    EXPECT_EQ(std::string(g_NameSearchZip), "123456789012345");
}

}  // namespace
