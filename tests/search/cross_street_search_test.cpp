// Cross streets: the lines of other streets that start or end where the chosen street's lines
// do.
#include "search/cross_street_search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/modal_seam.h"
#include "tests/search/search_fixture.h"

namespace {

using testing_support::MapContent;
using testing_support::Segment;

constexpr int32_t X0 = 1000000000;
constexpr int32_t Y0 = 1000000000;
constexpr int32_t AX = X0, BX = X0 + 10000, CX = X0 + 20000;  // the corners of MAIN ST

// "MAIN ST" (name 0) runs straight east through its corners A, B and C in two lines. "OAK AVE"
// meets it at A and at C, "BIRCH ST" ends at B, "ELM ST" passes through B without ending
// there, an unnamed line ends at C, and "FAR RD" ends outside the street's box.
MapContent MainStreetCorners() {
    MapContent map;
    map.lines = {Segment(AX, Y0, BX, Y0, 0, 1),
                 Segment(BX, Y0, CX, Y0, 0, -1),
                 Segment(AX, Y0 - 5000, AX, Y0, 1, 3),
                 Segment(CX, Y0, CX, Y0 + 5000, 1, -1),
                 Segment(BX, Y0, BX, Y0 + 5000, 2, -1),
                 Segment(BX, Y0 - 5000, BX, Y0 + 5000, 3, -1),
                 Segment(CX, Y0 - 5000, CX, Y0, -1, -1),
                 Segment(CX + 100, Y0 - 5000, CX + 100, Y0 + 5000, 4, -1)};
    map.names = {
        {.text = "MAIN ST", .firstItem = 0, .minX = AX, .minY = Y0, .maxX = CX, .maxY = Y0},
        {.text = "OAK AVE",
         .firstItem = 2,
         .minX = AX,
         .minY = Y0 - 5000,
         .maxX = CX,
         .maxY = Y0 + 5000},
        {.text = "BIRCH ST", .firstItem = 4, .minX = BX, .minY = Y0, .maxX = BX, .maxY = Y0 + 5000},
        {.text = "ELM ST",
         .firstItem = 5,
         .minX = BX,
         .minY = Y0 - 5000,
         .maxX = BX,
         .maxY = Y0 + 5000},
        {.text = "FAR RD",
         .firstItem = 7,
         .minX = CX + 100,
         .minY = Y0 - 5000,
         .maxX = CX + 100,
         .maxY = Y0 + 5000}};
    testing_support::FitBounds(map);
    return map;
}

// A second map whose name 0, "CEDAR ST", ends at B.
MapContent CedarStreet() {
    MapContent map;
    map.lines = {Segment(BX, Y0 - 3000, BX, Y0, 0, -1)};
    map.names = {{.text = "CEDAR ST",
                  .firstItem = 0,
                  .minX = BX,
                  .minY = Y0 - 3000,
                  .maxX = BX,
                  .maxY = Y0}};
    testing_support::FitBounds(map);
    return map;
}

class CrossStreetTest : public testing_support::SearchTest {
  protected:
    // Finds and chooses "MAIN ST" of slot 0, then its cross streets: "text@x,y/slot" items.
    std::vector<std::string> CrossStreets(CrossStreetSearch& cross) {
        NameSearch street(set_);
        SetNameSearchTexts("MAIN ST", "");
        street.namePattern.SetPartial(0);
        EXPECT_EQ(street.Search(), 1);
        EXPECT_EQ(street.results.Count(), 1);
        EXPECT_EQ(street.Choose(), 1);
        EXPECT_EQ(set_.SelectMap(static_cast<int16_t>(street.chosen.slot)), 1);
        cross.FindCrossStreets(street, street.chosen.record);
        std::vector<std::string> items;
        for (int32_t i = 0; i < cross.crossResults.Count(); ++i) {
            PickListItem item{};
            EXPECT_EQ(cross.crossResults.ReadItem(i, &item), 1);
            EXPECT_EQ(item.TailRecord(), -1);
            items.push_back(std::string(item.text) + "@" + std::to_string(item.x - X0) + "," +
                            std::to_string(item.y - Y0) + "/" + std::to_string(item.TailSlot()));
        }
        return items;
    }
};

TEST_F(CrossStreetTest, ListsEachNameOncePerCornerAndNeverTheStreetOrAPassThrough) {
    OpenMap(0, "main", MainStreetCorners());
    CrossStreetSearch cross(set_);
    EXPECT_EQ(CrossStreets(cross), (std::vector<std::string>{"OAK AVE@0,0/0", "OAK AVE@20000,0/0",
                                                             "BIRCH ST@10000,0/0", "@20000,0/0"}));
    EXPECT_EQ(cross.EndPointCount(), 3);
}

TEST_F(CrossStreetTest, AStreetOfAnotherMapWithTheSameNameRecordIsListed) {
    OpenMap(0, "main", MainStreetCorners());
    OpenMap(1, "cedar", CedarStreet());
    CrossStreetSearch cross(set_);
    EXPECT_EQ(CrossStreets(cross),
              (std::vector<std::string>{"OAK AVE@0,0/0", "OAK AVE@20000,0/0", "BIRCH ST@10000,0/0",
                                        "@20000,0/0", "CEDAR ST@10000,0/1"}));
}

TEST_F(CrossStreetTest, TheChosenCrossStreetGivesItsTextAndPoint) {
    OpenMap(0, "main", MainStreetCorners());
    CrossStreetSearch cross(set_);
    ASSERT_EQ(CrossStreets(cross).size(), 4u);
    // The list window, standing in: it takes the third item.
    std::string title;
    CPickListDlg::SetRunner([&title](CPickListDlg& list) {
        title = list.Title();
        list.SetChosen(2);
        return platform::IDOK;
    });
    std::string text;
    int32_t x = 0, y = 0;
    const int16_t chosen = cross.ChooseCrossStreet(text, x, y);
    CPickListDlg::SetRunner(nullptr);
    ASSERT_EQ(chosen, 1);
    EXPECT_EQ(title, "--- Cross Streets ---");
    EXPECT_EQ(text, "BIRCH ST");
    EXPECT_EQ(x, BX);
    EXPECT_EQ(y, Y0);

    cross.ResetCrossStreets();
    EXPECT_EQ(cross.crossResults.Count(), 0);
    EXPECT_EQ(cross.EndPointCount(), 0);
    EXPECT_EQ(cross.ChooseCrossStreet(text, x, y), 0);
}

}  // namespace
