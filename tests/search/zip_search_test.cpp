// The zip code search: ZIP names found, the chosen one's lines and its street list.
#include "search/zip_search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "project/program_folders.h"
#include "report/report_file.h"
#include "search/highlight_list.h"
#include "tests/search/search_fixture.h"
#include "tests/support/byte_writer.h"

namespace {

using testing_support::MapContent;
using testing_support::Segment;

// Item and highlight coordinates are printed relative to this origin, so expectations read as
// small offsets.
constexpr int32_t X0 = 1000000000;
constexpr int32_t Y0 = 1000000000;

// ZIP names 12345 (name 2), 12399 (3), 54321 (4) and 12377 (5, used by no block). "ASH ST"
// (line 0) has 12345 on both sides, add-ons 1111 and 2222; "BAY RD" (line 1, name in its second
// slot) 12345 left, 12399 right; line 2, also "ASH ST", is deleted and in 12345; line 3 is
// "ASH ST" in 54321.
MapContent ZipMap() {
    MapContent map;
    map.lines = {Segment(X0, Y0, X0 + 1000, Y0, 0, 2, 0),
                 Segment(X0, Y0 + 1000, X0 + 1000, Y0 + 1000, -1, -1, 1),
                 Segment(X0 + 1000, Y0, X0 + 2000, Y0, 0, 3, 2),
                 Segment(X0 + 2000, Y0, X0 + 3000, Y0, 0, -1, 3)};
    map.lines[1].name2 = 1;
    map.lines[2].flags |= 1u << 18;
    // Box centres come from integer halves: 12345 spans 0..2001 by 0..1001, giving (1000, 500);
    // 12377's box is a single point, giving (0, 0).
    map.names = {
        {.text = "ASH ST", .firstItem = 0, .minX = X0, .minY = Y0, .maxX = X0 + 3000, .maxY = Y0},
        {.text = "BAY RD",
         .firstItem = 1,
         .minX = X0,
         .minY = Y0 + 1000,
         .maxX = X0 + 1000,
         .maxY = Y0 + 1000},
        {.text = "12345", .kind = 3, .minX = X0, .minY = Y0, .maxX = X0 + 2001, .maxY = Y0 + 1001},
        {.text = "12399",
         .kind = 3,
         .minX = X0,
         .minY = Y0 + 1000,
         .maxX = X0 + 1000,
         .maxY = Y0 + 1000},
        {.text = "54321", .kind = 3, .minX = X0 + 2000, .minY = Y0, .maxX = X0 + 3000, .maxY = Y0},
        {.text = "12377", .kind = 3, .minX = X0, .minY = Y0, .maxX = X0, .maxY = Y0}};
    // Block 1 is split, 12345 on the left and 12399 on the right, and block 3 lies wholly in
    // 54321.
    map.blocks = {{.owner = 0,
                   .leftFrom = 101,
                   .leftTo = 199,
                   .rightFrom = 100,
                   .rightTo = 198,
                   .leftZip = 2,
                   .rightZip = 2},
                  {.owner = 1,
                   .leftFrom = 1,
                   .leftTo = 99,
                   .rightFrom = 2,
                   .rightTo = 98,
                   .leftZip = 2,
                   .rightZip = 3},
                  {.owner = 2, .leftFrom = 201, .leftTo = 299, .leftZip = 2, .rightZip = 2},
                  {.owner = 3, .leftFrom = 301, .leftTo = 399, .leftZip = 4, .rightZip = 4}};
    // Only block 0 has add-ons: 1111 on the left and 2222 on the right.
    map.zip4 = {{.left = "1111", .right = "2222"}, {}, {}, {}};
    testing_support::FitBounds(map);
    return map;
}

class ZipSearchTest : public testing_support::SearchTest {
  protected:
    // The base setup runs first, so PATH and the viewer setting are in place before the map is
    // opened and the list is opened in the start folder.
    void SetUp() override {
        SearchTest::SetUp();
        OpenMap(0, "zips", ZipMap());
        ASSERT_EQ(list_.Open(g_StartDir), 1);
    }
    // "text@record/slot x,y" of each item.
    std::vector<std::string> Items(ZipSearch& search) {
        std::vector<std::string> items;
        for (int32_t i = 0; i < search.Count(); ++i) {
            PickListItem item{};
            EXPECT_EQ(search.ReadItem(i, &item), 1);
            items.push_back(std::string(item.text) + "@" + std::to_string(item.TailRecord()) + "/" +
                            std::to_string(item.TailSlot()) + " " + std::to_string(item.x - X0) +
                            "," + std::to_string(item.y - Y0));
        }
        return items;
    }
    // Finds and takes the one ZIP name of the text.
    void Choose(ZipSearch& search, const char* text) {
        // Choose is only reached after exactly one name matches.
        ASSERT_EQ(search.Find(text), 1);
        ASSERT_EQ(search.Count(), 1);
        ASSERT_EQ(search.Choose(), 1);
    }
    std::vector<std::vector<int32_t>> Highlighted() {
        std::vector<std::vector<int32_t>> items;
        for (int32_t i = 0; i < list_.Count(); ++i) {
            HighlightItem item;
            EXPECT_EQ(list_.ReadItem(i, item), 1);
            items.push_back({item.x1 - X0, item.y1 - Y0, item.x2 - X0, item.y2 - Y0, item.record,
                             item.slot, item.kind});
        }
        return items;
    }

    HighlightList list_;
};

// The three 123 names come in name order 2, 3 and 5; 54321 is left out.
TEST_F(ZipSearchTest, ABeginningListsEveryZipNameWithTheCentreOfItsBox) {
    ZipSearch search(set_);
    ASSERT_EQ(search.Find("123"), 1);
    EXPECT_EQ(Items(search), (std::vector<std::string>{"12345@2/0 1000,500", "12399@3/0 500,1000",
                                                       "12377@5/0 0,0"}));
    // The expected status text is the last of the three names listed.
    EXPECT_EQ(seam_.Status(0), "12377");
}

TEST_F(ZipSearchTest, AWholeNameIsFoundWhenPartialIsOff) {
    ZipSearch search(set_);
    search.partial = 0;
    // With partial off, a beginning alone finds nothing.
    EXPECT_EQ(search.Find("123"), 0);
    ZipSearch whole(set_);
    whole.partial = 0;
    // The spaces around the text do not stop a whole-name match.
    ASSERT_EQ(whole.Find(" 12399 "), 1);
    EXPECT_EQ(Items(whole), (std::vector<std::string>{"12399@3/0 500,1000"}));
}

TEST_F(ZipSearchTest, NoMatchingNameIsReportedByName) {
    ZipSearch search(set_);
    EXPECT_EQ(search.Find("999"), 0);
    // Choose after a failed Find gives 0, and the box quotes the searched text.
    EXPECT_EQ(search.Choose(), 0);
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"* Zip \"999\" not found."});
}

TEST_F(ZipSearchTest, TheChosenZipHighlightsItsLiveLines) {
    ZipSearch search(set_);
    Choose(search, "12345");
    ASSERT_EQ(search.HighlightChosen(list_), 1);
    EXPECT_EQ(Highlighted(), (std::vector<std::vector<int32_t>>{{0, 0, 1000, 0, -1, 0, 0},
                                                                {0, 1000, 1000, 1000, -1, 0, 0}}));
}

TEST_F(ZipSearchTest, AnAddOnKeepsTheBlocksThatBeginWithIt) {
    ZipSearch search(set_);
    // "12345-22" splits into zip 12345 and add-on "22".
    Choose(search, "12345-22");
    EXPECT_EQ(std::string(search.zip), "12345");
    EXPECT_EQ(std::string(search.zip4), "22");
    ASSERT_EQ(search.HighlightChosen(list_), 1);
    EXPECT_EQ(Highlighted(), (std::vector<std::vector<int32_t>>{{0, 0, 1000, 0, -1, 0, 0}}));
}

TEST_F(ZipSearchTest, AnAddOnNoBlockHasIsNotFound) {
    ZipSearch search(set_);
    // No block's add-on begins with 3333, so nothing reaches the list.
    Choose(search, "12345-3333");
    EXPECT_EQ(search.HighlightChosen(list_), 0);
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"Zip+4 code not found"});
    EXPECT_EQ(list_.Count(), 0);
}

TEST_F(ZipSearchTest, AZipNameNoLineUsesIsAnUnusedName) {
    ZipSearch search(set_);
    // No block refers to name 5.
    Choose(search, "12377");
    EXPECT_EQ(search.HighlightChosen(list_), 0);
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"Zip code not found (unused name)"});
}

TEST_F(ZipSearchTest, TheStreetListGivesTheRangesOfTheZipAndTheTitleLast) {
    ZipSearch search(set_);
    Choose(search, "12345");
    ReportFile report;
    ASSERT_EQ(report.Open(), 1);
    ASSERT_EQ(search.ListStreets(report), 1);
    EXPECT_EQ(testing_support::ReadFileText(report.FileName()),
              "ASH ST (101-199) (100-198)\r\n"
              "BAY RD (1-99)\r\n"
              "--- Street list for zip code 12345 ---\r\n");
    EXPECT_EQ(report.Title(), "--- Street list for zip code 12345 ---");
}

// An add-on must equal a block's add-on: 2222 is not "22", so no street is listed. "12399-" gives
// an empty add-on, which matches block 1's right side.
TEST_F(ZipSearchTest, TheStreetListOfAnAddOnTakesOnlyBlocksWithExactlyIt) {
    ZipSearch search(set_);
    Choose(search, "12345-22");
    ReportFile report;
    ASSERT_EQ(report.Open(), 1);
    ASSERT_EQ(search.ListStreets(report), 1);
    EXPECT_EQ(testing_support::ReadFileText(report.FileName()),
              "--- Street list for zip code 12345 ---\r\n");

    ZipSearch exact(set_);
    Choose(exact, "12399-");
    ASSERT_EQ(exact.ListStreets(report), 1);
    // The second listing into the same report replaces the first.
    EXPECT_EQ(testing_support::ReadFileText(report.FileName()),
              "BAY RD (2-98)\r\n--- Street list for zip code 12399 ---\r\n");
}

}  // namespace
