// The point search and the point group search with its criteria, outputs and stops.
#include "search/point_search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mapdata/fixed_text.h"
#include "mapdata/tools.h"
#include "project/program_folders.h"
#include "project/settings_record.h"
#include "report/report_file.h"
#include "search/highlight_list.h"
#include "tests/search/search_fixture.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"

namespace {

using testing_support::MapContent;
using testing_support::PointFields;
using testing_support::Segment;

constexpr int32_t X0 = 1000000000;
constexpr int32_t Y0 = 1000000000;

struct NamedPoint {
    std::string name;
    std::string type;
    int32_t x, y;  // offsets from (X0, Y0); 0, 0 is a lost point
};

// The points in record order, each with its own point name, then the square boundary
// "PARK AREA" from (X0 - 500, Y0 - 500) to (X0 + 2500, Y0 + 2500).
MapContent Points(const std::vector<NamedPoint>& points, bool park) {
    MapContent map;
    for (size_t i = 0; i < points.size(); ++i) {
        const NamedPoint& p = points[i];
        // A point with both offsets 0 is stored at 0, 0 and counts as lost; Items prints it as
        // 0,0.
        const bool lost = p.x == 0 && p.y == 0;
        map.names.push_back({.text = p.name, .kind = 1, .firstItem = static_cast<int32_t>(i)});
        map.points.push_back({.x = lost ? 0 : X0 + p.x,
                              .y = lost ? 0 : Y0 + p.y,
                              .name = static_cast<int32_t>(i),
                              .typeCode = p.type});
    }
    // The square's name record n comes right after the point names, which makes it 5 for
    // kMapPoints (kParkRecord); the four sides link in a loop that closes with -1.
    if (park) {
        const int32_t n = static_cast<int32_t>(map.names.size());
        const int32_t lo = -500, hi = 2500;
        map.lines = {Segment(X0 + lo, Y0 + lo, X0 + hi, Y0 + lo, n, 1),
                     Segment(X0 + hi, Y0 + lo, X0 + hi, Y0 + hi, n, 2),
                     Segment(X0 + hi, Y0 + hi, X0 + lo, Y0 + hi, n, 3),
                     Segment(X0 + lo, Y0 + hi, X0 + lo, Y0 + lo, n, -1)};
        map.names.push_back({.text = "PARK AREA",
                             .kind = 2,
                             .firstItem = 0,
                             .minX = X0 + lo,
                             .minY = Y0 + lo,
                             .maxX = X0 + hi,
                             .maxY = Y0 + hi});
        map.mp3.at58 = n;
    }
    testing_support::FitBounds(map);
    return map;
}

const std::vector<NamedPoint> kMapPoints = {{"SCHOOL", "SCHOOL", 2000, 2000},
                                            {"HOSPITAL SOUTH", "HOSP", 1000, 1000},
                                            {"HOSPITAL NORTH", "HOSPGEN", 3000, 4000},
                                            {"HOSPITAL OLD", "HOSP", 0, 0},
                                            {"AMBULANCE", "HOSPVAN", 6000, 100}};
// The park's name record follows the five point names of kMapPoints.
constexpr int32_t kParkRecord = 5;

class PointSearchTest : public testing_support::SearchTest {
  protected:
    void SetUp() override {
        SearchTest::SetUp();
        OpenMap(0, "pois", Points(kMapPoints, true));
        // The map in slot 11 holds one point at (500, 500), 707 from the origin and inside the
        // park square, though the square belongs to slot 0.
        OpenMap(11, "gps", Points({{"HOSPITAL GPS", "GPS", 500, 500}}, false));
        // The group criteria are shared globals that the cases set directly, so they are cleared
        // before each test and again after it; otherwise a circle or boundary from one case would
        // carry into the next.
        PointGroupSearch::ClearCriteria();
    }
    void TearDown() override {
        PointGroupSearch::ClearCriteria();
        SearchTest::TearDown();
    }

    // "name@record/slot x,y" (offsets; a lost point as 0,0).
    static std::vector<std::string> Items(CPickListDlg& results) {
        std::vector<std::string> items;
        for (int32_t i = 0; i < results.Count(); ++i) {
            PickListItem item{};
            EXPECT_EQ(results.ReadItem(i, &item), 1);
            // A point counts as lost if either coordinate is 0, which prints it as 0,0 instead of
            // large negative offsets.
            const bool lost = item.x == 0 || item.y == 0;
            items.push_back(std::string(item.text) + "@" + std::to_string(item.TailRecord()) + "/" +
                            std::to_string(item.TailSlot()) + " " +
                            std::to_string(lost ? 0 : item.x - X0) + "," +
                            std::to_string(lost ? 0 : item.y - Y0));
        }
        return items;
    }
};

// ---- PointSearch ----

TEST_F(PointSearchTest, APartialNameFindsThePointsOfEveryMapTheLostOnesIncluded) {
    PointSearch search(set_);
    // A partial name match takes the lost HOSPITAL OLD and the slot 11 point (shown as /11) as
    // well, in map order and then record order.
    ASSERT_EQ(search.Find("HOSP", ""), 1);
    EXPECT_EQ(
        Items(search.results),
        (std::vector<std::string>{"HOSPITAL SOUTH@1/0 1000,1000", "HOSPITAL NORTH@2/0 3000,4000",
                                  "HOSPITAL OLD@3/0 0,0", "HOSPITAL GPS@0/11 500,500"}));
    EXPECT_EQ(search.results.Title(), "--- Search: \"HOSP\" ---");
}

TEST_F(PointSearchTest, LostOnlyFindsOnlyPointsWithoutAPosition) {
    PointSearch search(set_);
    search.lostOnly = 1;
    ASSERT_EQ(search.Find("", ""), 1);
    EXPECT_EQ(Items(search.results), (std::vector<std::string>{"HOSPITAL OLD@3/0 0,0"}));
}

TEST_F(PointSearchTest, ATypeWithAStarMatchesItsBeginningAndWithoutOneTheWholeCode) {
    PointSearch search(set_);
    // With the star, HOSPVAN and HOSPGEN count; without it, only the exact code HOSP does, which
    // leaves HOSPITAL SOUTH and the lost HOSPITAL OLD.
    ASSERT_EQ(search.Find("", "HOSP*"), 1);
    EXPECT_EQ(
        Items(search.results),
        (std::vector<std::string>{"HOSPITAL SOUTH@1/0 1000,1000", "HOSPITAL NORTH@2/0 3000,4000",
                                  "HOSPITAL OLD@3/0 0,0", "AMBULANCE@4/0 6000,100"}));
    EXPECT_EQ(search.results.Title(), "--- Search: \"\", (HOSP*) ---");
    // Reset runs between finds so the second search starts from an empty list.
    search.Reset();
    ASSERT_EQ(search.Find("", "HOSP"), 1);
    EXPECT_EQ(Items(search.results),
              (std::vector<std::string>{"HOSPITAL SOUTH@1/0 1000,1000", "HOSPITAL OLD@3/0 0,0"}));
    // A find with no match returns 0 and leaves the list empty.
    EXPECT_EQ(search.Find("NOTHING", ""), 0);
    EXPECT_EQ(search.results.Count(), 0);
}

// ---- PointGroupSearch ----

struct GroupCase {
    std::string name;
    std::string pointName;
    std::string type;
    int32_t circleX, circleY, radius;  // offsets from (X0, Y0)
    // -1 searches every map, 0 only the slot 0 map and 11 only the GPS map; a radius of 0 sets no
    // circle, and park adds the square boundary.
    int16_t slot;
    bool park;
    std::vector<std::string> found;  // in walk order
};

class PointGroupCriteria : public PointSearchTest, public testing::WithParamInterface<GroupCase> {};

TEST_P(PointGroupCriteria, KeepThePointsThatMeetThemAll) {
    const GroupCase& c = GetParam();
    Tools::CopyN(g_GroupPointName, c.pointName.c_str(), sizeof g_GroupPointName);
    Tools::CopyN(g_GroupPointType, c.type.c_str(), sizeof g_GroupPointType);
    if (c.radius > 0) {
        g_GroupCircleX = X0 + c.circleX;
        g_GroupCircleY = Y0 + c.circleY;
        g_GroupCircleRadius = c.radius;
    }
    g_GroupMapSlot = c.slot;
    if (c.park) {
        Tools::CopyN(g_GroupBoundaryName, "PARK AREA", sizeof g_GroupBoundaryName);
        g_GroupBoundaryRecord = kParkRecord;
        g_GroupBoundarySlot = 0;
    }
    PointGroupSearch search(set_);
    ReportFile report;
    ASSERT_EQ(report.Open(), 1);
    ASSERT_EQ(search.Search(report), 1);
    std::vector<std::string> names;
    // The report is expected to hold the search title followed by one line per found name, in the
    // same order as the results.
    std::string expectedReport = search.title + "\r\n";
    for (const std::string& item : Items(search.results)) {
        names.push_back(item.substr(0, item.find('@')));
        expectedReport += names.back() + "\r\n";
        // Group items all read as slot 0, even the one from slot 11.
        EXPECT_NE(item.find("/0 "), std::string::npos) << "group items carry no slot: " << item;
    }
    EXPECT_EQ(names, c.found);
    report.Show();
    EXPECT_EQ(testing_support::ReadFileText(report.FileName()), expectedReport);
}

// Group search drops the lost point even when its name matches. The circle keeps a point at
// exactly the radius (NORTH at 5000) but loses it at 4999. The square keeps SCHOOL, SOUTH and the
// slot 11 point at (500, 500), and leaves out NORTH at (3000, 4000). With all criteria combined,
// only HOSPITAL SOUTH is left.
INSTANTIATE_TEST_SUITE_P(
    PointGroupSearch, PointGroupCriteria,
    testing::Values(GroupCase{"NameNeverLost",
                              "HOSP",
                              "",
                              0,
                              0,
                              0,
                              -1,
                              false,
                              {"HOSPITAL SOUTH", "HOSPITAL NORTH", "HOSPITAL GPS"}},
                    GroupCase{"CircleEdgeIncluded",
                              "",
                              "",
                              0,
                              0,
                              5000,
                              -1,
                              false,
                              {"SCHOOL", "HOSPITAL SOUTH", "HOSPITAL NORTH", "HOSPITAL GPS"}},
                    GroupCase{"CircleJustShort",
                              "",
                              "",
                              0,
                              0,
                              4999,
                              -1,
                              false,
                              {"SCHOOL", "HOSPITAL SOUTH", "HOSPITAL GPS"}},
                    GroupCase{"SlotWithoutTheGpsMap",
                              "HOSP",
                              "",
                              0,
                              0,
                              0,
                              0,
                              false,
                              {"HOSPITAL SOUTH", "HOSPITAL NORTH"}},
                    GroupCase{"OnlyTheGpsMap", "HOSP", "", 0, 0, 0, 11, false, {"HOSPITAL GPS"}},
                    GroupCase{"TypeBeginning",
                              "",
                              "HOSP*",
                              0,
                              0,
                              0,
                              -1,
                              false,
                              {"HOSPITAL SOUTH", "HOSPITAL NORTH", "AMBULANCE"}},
                    GroupCase{"TypeWhole", "", "HOSP", 0, 0, 0, -1, false, {"HOSPITAL SOUTH"}},
                    GroupCase{"SquareBoundary",
                              "",
                              "",
                              0,
                              0,
                              0,
                              -1,
                              true,
                              {"SCHOOL", "HOSPITAL SOUTH", "HOSPITAL GPS"}},
                    GroupCase{
                        "AllTogether", "H", "HOSP*", 0, 0, 5000, 0, true, {"HOSPITAL SOUTH"}}),
    testing_support::CaseName());

TEST_F(PointSearchTest, NothingFoundIsReported) {
    Tools::CopyN(g_GroupPointName, "NOTHING", sizeof g_GroupPointName);
    PointGroupSearch search(set_);
    ReportFile report;
    ASSERT_EQ(report.Open(), 1);
    // A search with no match returns 0 and shows the box; ListResults on the same empty result
    // shows the same box again.
    EXPECT_EQ(search.Search(report), 0);
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"* Point(s) not found."});
    search.ListResults(report);
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"* Point(s) not found."});
}

TEST_F(PointSearchTest, TheReportIsSortedWhileTheHighlightKeepsTheWalkOrder) {
    // The type, a 5000 circle and slot 0 leave SOUTH and NORTH; AMBULANCE lies 6000.8 away and OLD
    // is lost.
    Tools::CopyN(g_GroupPointType, "HOSP*", sizeof g_GroupPointType);
    g_GroupCircleX = X0;
    g_GroupCircleY = Y0;
    g_GroupCircleRadius = 5000;
    g_GroupMapSlot = 0;
    PointGroupSearch search(set_);
    ReportFile report;
    ASSERT_EQ(report.Open(), 1);
    ASSERT_EQ(search.Search(report), 1);

    HighlightList list;
    ASSERT_EQ(list.Open(g_StartDir), 1);
    search.HighlightResults(list);
    EXPECT_EQ(seam_.Status(1), "Found 2 matche(s).");
    ASSERT_EQ(list.Count(), 2);
    HighlightItem item;
    ASSERT_EQ(list.ReadItem(0, item), 1);
    EXPECT_EQ(item.Name(), "HOSPITAL SOUTH");
    // A point highlight has its position in x1, y1, zeros in x2, y2, record -1, slot 0 and kind 1.
    EXPECT_EQ((std::vector<int32_t>{item.x1, item.y1, item.x2, item.y2, item.record, item.slot,
                                    item.kind}),
              (std::vector<int32_t>{X0 + 1000, Y0 + 1000, 0, 0, -1, 0, 1}));
    ASSERT_EQ(list.ReadItem(1, item), 1);
    EXPECT_EQ(item.Name(), "HOSPITAL NORTH");

    // After ListResults the report holds the count heading and the names sorted, NORTH before
    // SOUTH, while the highlight kept the walk order with SOUTH first.
    search.ListResults(report);
    EXPECT_EQ(testing_support::ReadFileText(report.FileName()),
              "--- Found 2 matche(s) ---\r\nHOSPITAL NORTH\r\nHOSPITAL SOUTH\r\n");
}

// The results are appended to the project's route (".RT2" beside the project: a 64-byte
// header with the stop count at 38, then stops of 40 bytes: x, y, reached at 8, the name at 10).
constexpr size_t kStopHeader = 64;
constexpr size_t kStopCountAt = 38;
constexpr size_t kStopSize = 40;

TEST_F(PointSearchTest, TheFirstStopOfAnEmptyRouteIsReachedAndTheOthersAreNot) {
    Tools::CopyN(g_GroupPointName, "HOSPITAL", sizeof g_GroupPointName);
    g_GroupMapSlot = 0;
    // The route file is named from the project path, so "trip.PJ1" leads to "trip.RT2".
    fixed_text::Set(g_Settings.projectPath, sizeof g_Settings.projectPath, "trip.PJ1",
                    sizeof g_Settings.projectPath - 1);
    PointGroupSearch search(set_);
    ReportFile report;
    ASSERT_EQ(report.Open(), 1);
    ASSERT_EQ(search.Search(report), 1);
    EXPECT_EQ(search.AddResultsAsStops(), 2);
    // The second call appends two more stops, so the count reaches 4 and the names repeat.
    EXPECT_EQ(search.AddResultsAsStops(), 2);
    // The project path is emptied again so that later tests do not write to this route.
    fixed_text::Set(g_Settings.projectPath, sizeof g_Settings.projectPath, "", 0);

    const testing_support::ByteReader stops(testing_support::ReadFileBytes("trip.RT2"));
    ASSERT_GE(stops.Size(), kStopHeader);
    ASSERT_EQ(stops.I32(kStopCountAt), 4);
    ASSERT_EQ(stops.Size(), kStopHeader + 4 * kStopSize);
    const std::vector<std::string> names = {"HOSPITAL SOUTH", "HOSPITAL NORTH", "HOSPITAL SOUTH",
                                            "HOSPITAL NORTH"};
    const std::vector<int32_t> xs = {X0 + 1000, X0 + 3000, X0 + 1000, X0 + 3000};
    for (size_t i = 0; i < 4; ++i) {
        const size_t at = kStopHeader + i * kStopSize;
        // The name fills the 30 bytes from offset 10 to the end of the 40-byte stop.
        EXPECT_EQ(stops.Text(at + 10, 30), names[i]) << i;
        EXPECT_EQ(stops.I32(at), xs[i]) << i;
        // Only the very first stop is marked reached; the second call's first stop finds the route
        // non-empty and gets 0.
        EXPECT_EQ(stops.U8(at + 8), i == 0 ? 1 : 0) << i;
    }
}

}  // namespace
