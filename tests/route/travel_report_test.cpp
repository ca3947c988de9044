// The travel report on route files written byte by byte: exact lines of both layouts in the
// normal and detailed forms, the directions and turns, totals, and a refused line.
#include "route/travel_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/native_file.h"
#include "route/travel_route.h"
#include "tests/route/route_fixture.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::PathRecordFields;
using testing_support::StopRecordFields;

// Collects the lines; refuses every line from `refuseFrom` on (0-based) when it is set.
class CapturedReport : public TravelReport {
  public:
    int16_t WriteLine(std::string_view text) override {
        if (refuseFrom >= 0 && static_cast<int>(lines.size()) >= refuseFrom) return 0;
        lines.emplace_back(text);
        return 1;
    }
    std::vector<std::string> lines;
    int refuseFrom = -1;
};

// The lines of the report of the route "TOWN", its options set by `set`.
std::vector<std::string> ReportOfTown(const std::function<void(CapturedReport&)>& set) {
    TravelRoute route;
    EXPECT_EQ(route.OpenFiles("TOWN.RT1", platform::GENERIC_READ | platform::GENERIC_WRITE,
                              platform::FILE_SHARE_READ),
              1);
    CapturedReport report;
    report.route = &route;
    set(report);
    report.Build();
    return report.lines;
}

// Puts miles per gallon and cost per mile into the path header (bytes 178 and 186).
void SetFuelAndCost(const std::string& pathFile, double milesPerGallon, double costPerMile) {
    std::vector<uint8_t> bytes = testing_support::ReadFileBytes(pathFile);
    const auto mpg = testing_support::ByteWriter().F64(milesPerGallon).Bytes();
    const auto cost = testing_support::ByteWriter().F64(costPerMile).Bytes();
    std::copy(mpg.begin(), mpg.end(), bytes.begin() + 178);
    std::copy(cost.begin(), cost.end(), bytes.begin() + 186);
    testing_support::ByteWriter().Raw(std::string(bytes.begin(), bytes.end())).WriteTo(pathFile);
}

// A route from "Depot" to "Shop" at 5.0 miles per 1,000,000 units (200,000 units a mile): a
// 200-unit connection north to OAK AVE (type 3, 30 mph), 0.5 and 0.75 mile north on it, 1 mile
// east on ELM ROAD (type 0, 55 mph), a 200-unit connection south to the stop (off-street 10 mph).
void WriteTownRoute() {
    testing_support::WriteRouteFiles("TOWN",
                                     {PathRecordFields{1000000, 1000000, 255, 0, 0, ""},
                                      PathRecordFields{1000000, 1000200, 3, 0, -1, "OAK AVE"},
                                      PathRecordFields{1000000, 1100200, 3, 0, -1, "OAK AVE"},
                                      PathRecordFields{1000000, 1250200, 0, 0, -1, "ELM ROAD"},
                                      PathRecordFields{1200000, 1250200, 255, 0, -1, ""},
                                      PathRecordFields{1200000, 1250000, 255, 0, 1, ""}},
                                     {StopRecordFields{1000000, 1000000, 1, "Depot"},
                                      StopRecordFields{1200000, 1250000, 1, "Shop"}});
    SetFuelAndCost("TOWN.RT1", 20.0, 0.4);
}

struct ReportCase {
    std::string name;
    uint8_t columns, detailed, offRoad, subtotals;
    uint8_t turn = 1, speed = 1;
    std::vector<std::string> lines;
};

std::vector<std::string> Total(const std::string& name, const std::string& distance,
                               const std::string& time, const std::string& fuel,
                               const std::string& cost) {
    return {"---  Travel Total: " + name + " ---",
            "Distance: " + distance + "  mile(s).",
            time,
            "Fuel Usage: " + fuel,
            "Cost:    $" + cost,
            "--------------------------"};
}

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// 1.25 mile at 30 mph and 1 mile at 55 mph: 0.0598485 hours; 2.25 miles at 20 mpg and $0.40.
const std::vector<std::string> kTotal =
    Total("", "2.250", "Time:     0 hr(s), 3.59 min. ( = 0.060 hrs)",
          "0.11 gallons = 0.43 liter(s).", "0.90");
const std::string kHeader = "Turn:\t Dir:\t Dist:\t Sp:\t Street:\t";

class TravelReportTest : public testing::TestWithParam<ReportCase> {};

TEST_P(TravelReportTest, GivesTheLinesOfItsLayout) {
    const ReportCase& c = GetParam();
    testing_support::RecordingSeam seam;
    WriteTownRoute();
    TravelRoute route;
    ASSERT_EQ(route.OpenFiles("TOWN.RT1", platform::GENERIC_READ | platform::GENERIC_WRITE,
                              platform::FILE_SHARE_READ),
              1);
    CapturedReport report;
    report.route = &route;
    report.columns = c.columns;
    report.detailed = c.detailed;
    report.offRoad = c.offRoad;
    report.subtotals = c.subtotals;
    report.turn = c.turn;
    report.speed = c.speed;
    report.Build();
    EXPECT_EQ(report.lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    TravelReport, TravelReportTest,
    testing::Values(
        ReportCase{"ColumnsNormal", 1, 0, 0, 0, 1, 1,
                   Join({{"START: Depot", kHeader, "\t N\t 1.250\t 30\t OAK AVE\t",
                          "R\t E\t 1.000\t 55\t ELM ROAD\t", "STOP: Shop"},
                         kTotal,
                         {" "}})},
        ReportCase{"ColumnsDetailed", 1, 1, 0, 0, 1, 1,
                   Join({{"START: Depot", kHeader, "\t N\t 0.500\t 30\t OAK AVE\t",
                          "-\t N\t 0.750\t 30\t OAK AVE\t", "R\t E\t 1.000\t 55\t ELM ROAD\t",
                          "STOP: Shop"},
                         kTotal,
                         {" "}})},
        ReportCase{
            "SentencesNormal", 0, 0, 0, 0, 1, 1,
            Join({{"START: Depot", "Go north, 1.250 mile(s) ( 30 mph) on OAK AVE.",
                   "Turn right, Go east, 1.000 mile(s) ( 55 mph) on ELM ROAD.", "STOP: Shop"},
                  kTotal,
                  {" "}})},
        ReportCase{
            "SentencesDetailed", 0, 1, 0, 0, 1, 1,
            Join({{"START: Depot", "Go north, 0.500 mile(s) ( 30 mph) on OAK AVE.",
                   "Continue, Go north, 0.750 mile(s) ( 30 mph) on OAK AVE.",
                   "Turn right, Go east, 1.000 mile(s) ( 55 mph) on ELM ROAD.", "STOP: Shop"},
                  kTotal,
                  {" "}})},
        // The connections become lines with an empty street field; they count in the totals.
        ReportCase{
            "ColumnsOffRoad", 1, 0, 1, 0, 1, 1,
            Join({{"START: Depot", kHeader, "\t N\t 0.001\t 10\t", "-\t N\t 1.250\t 30\t OAK AVE\t",
                   "R\t E\t 1.000\t 55\t ELM ROAD\t", "R\t S\t 0.001\t 10\t  Shop"},
                  Total("", "2.252", "Time:     0 hr(s), 3.60 min. ( = 0.060 hrs)",
                        "0.11 gallons = 0.43 liter(s).", "0.90"),
                  {" "}})},
        ReportCase{"SentencesOffRoadNamesTheStop", 0, 0, 1, 0, 1, 1,
                   Join({{"START: Depot", "Go north, 0.001 mile(s) ( 10 mph)",
                          "Continue, Go north, 1.250 mile(s) ( 30 mph) on OAK AVE.",
                          "Turn right, Go east, 1.000 mile(s) ( 55 mph) on ELM ROAD.",
                          "Turn right, Go south, 0.001 mile(s) ( 10 mph) Stop: Shop"},
                         Total("", "2.252", "Time:     0 hr(s), 3.60 min. ( = 0.060 hrs)",
                               "0.11 gallons = 0.43 liter(s).", "0.90"),
                         {" "}})},
        ReportCase{"SubtotalAtEachStop", 1, 0, 0, 1, 1, 1,
                   Join({{"START: Depot", kHeader, "\t N\t 1.250\t 30\t OAK AVE\t",
                          "R\t E\t 1.000\t 55\t ELM ROAD\t", "STOP: Shop"},
                         Total("Shop", "2.250", "Time:     0 hr(s), 3.59 min. ( = 0.060 hrs)",
                               "0.11 gallons = 0.43 liter(s).", "0.90"),
                         kTotal,
                         {" "}})},
        // A switched-off turn leaves only its tab in the header and the lines.
        ReportCase{"ColumnsWithoutTurnAndSpeed", 1, 0, 0, 0, 0, 0,
                   Join({{"START: Depot", "\t Dir:\t Dist:\t  Street:\t",
                          "\t N\t 1.250\t  OAK AVE\t", "\t E\t 1.000\t  ELM ROAD\t", "STOP: Shop"},
                         kTotal,
                         {" "}})}),
    testing_support::CaseName());

TEST(TravelReport, RouteWithoutPathGivesStartHeaderAndZeroTotals) {
    testing_support::RecordingSeam seam;
    testing_support::WriteRouteFiles("TOWN", {}, {StopRecordFields{5, 6, 1, "Home"}});
    EXPECT_EQ(ReportOfTown([](CapturedReport&) {}),
              Join({{"START: Home", kHeader},
                    Total("", "0.000", "Time:     0 hr(s), 0.00 min. ( = 0.000 hrs)",
                          "0.00 gallons = 0.00 liter(s).", "0.00"),
                    {" "}}));
}

// 45 miles (9,000,000 units) east at 30 mph, then 2 miles on a street type whose speed is 0:
// its distance counts, its time does not; no miles per gallon gives no fuel.
TEST(TravelReport, SpeedZeroAddsDistanceButNoTime) {
    testing_support::RecordingSeam seam;
    testing_support::WriteRouteFiles(
        "TOWN",
        {PathRecordFields{1000000, 1000000, 3, 0, 0, "LONG RD"},
         PathRecordFields{10000000, 1000000, 6, 0, -1, "TRAIL"},
         PathRecordFields{10400000, 1000000, 255, 0, 1, ""}},
        {StopRecordFields{1000000, 1000000, 1, "A"}, StopRecordFields{10400000, 1000000, 1, "B"}});
    SetFuelAndCost("TOWN.RT1", 0.0, 1.0);
    EXPECT_EQ(ReportOfTown([](CapturedReport& report) { report.columns = 0; }),
              Join({{"START: A", "Go east, 45.000 mile(s) ( 30 mph) on LONG RD.",
                     "Continue, Go east, 2.000 mile(s) ( 0 mph) on TRAIL. Stop: B"},
                    Total("", "47.000", "Time:     1 hr(s), 30.00 min. ( = 1.500 hrs)",
                          "0.00 gallons = 0.00 liter(s).", "47.00"),
                    {" "}}));
}

// A grade lengthens the distance of the step it is on by 5 % a grade step. From A up VALLEY RD
// (type 3, 30 mph) to its top and down to B, 100,000 units across and 50,000 up or down each:
//   each step is sqrt(100,000^2 + 50,000^2) = 111,803.4 units = 0.559017 mile (5.0 a million);
//   the first at grade 0 stays 0.559, the second at grade 2 is 0.559017 x 1.1 = 0.614919;
//   total 1.173936 miles; at 30 mph 0.0391312 hours = 2.35 minutes;
//   at 30 miles a gallon 0.0391 gallons (x 3.7853 = 0.148 liters); at $0.25 a mile $0.29.
// Directions: atan(-50,000 / 100,000) x 16 / 2 pi = -1.18, east of the start: northeast; then
// +1.18: southeast, two compass steps clockwise: "Turn right".
TEST(TravelReport, AGradeLengthensTheStepItIsOn) {
    testing_support::RecordingSeam seam;
    testing_support::WriteRouteFiles(
        "TOWN",
        {PathRecordFields{1000000, 1000000, 3, 0, 0, "VALLEY RD"},
         PathRecordFields{1100000, 1050000, 3, 2, -1, "VALLEY RD"},
         PathRecordFields{1200000, 1000000, 3, 2, 1, "VALLEY RD"}},
        {StopRecordFields{1000000, 1000000, 1, "A"}, StopRecordFields{1200000, 1000000, 1, "B"}});
    EXPECT_EQ(ReportOfTown([](CapturedReport& report) {
                  report.columns = 0;
                  report.detailed = 1;
              }),
              Join({{"START: A", "Go northeast, 0.559 mile(s) ( 30 mph) on VALLEY RD.",
                     "Turn right, Go southeast, 0.615 mile(s) ( 30 mph) on VALLEY RD. Stop: B"},
                    Total("", "1.174", "Time:     0 hr(s), 2.35 min. ( = 0.039 hrs)",
                          "0.04 gallons = 0.15 liter(s).", "0.29"),
                    {" "}}));
}

TEST(TravelReport, RefusedLineEndsTheReport) {
    testing_support::RecordingSeam seam;
    WriteTownRoute();
    TravelRoute route;
    ASSERT_EQ(route.OpenFiles("TOWN.RT1", platform::GENERIC_READ | platform::GENERIC_WRITE,
                              platform::FILE_SHARE_READ),
              1);
    CapturedReport report;
    report.route = &route;
    report.refuseFrom = 3;  // START, header and the first step line are taken
    report.Build();
    EXPECT_EQ(report.lines,
              (std::vector<std::string>{"START: Depot", kHeader, "\t N\t 1.250\t 30\t OAK AVE\t"}));
}

struct DirectionCase {
    std::string name;
    int32_t x2, y2;
    int16_t index;
    std::string shortWord, longWord;
};

class DirectionTest : public testing::TestWithParam<DirectionCase> {};

TEST_P(DirectionTest, GivesTheCompassPointFromTheOrigin) {
    const DirectionCase& c = GetParam();
    const auto shortForm = TravelReport::Direction(0, 0, c.x2, c.y2, true);
    const auto longForm = TravelReport::Direction(0, 0, c.x2, c.y2, false);
    EXPECT_EQ(shortForm.index, c.index);
    EXPECT_EQ(longForm.index, c.index);
    EXPECT_STREQ(shortForm.word, c.shortWord.c_str());
    EXPECT_STREQ(longForm.word, c.longWord.c_str());
}

INSTANTIATE_TEST_SUITE_P(TravelReport, DirectionTest,
                         testing::Values(DirectionCase{"North", 0, 10, 0, "N", "north"},
                                         DirectionCase{"NorthEast", 10, 10, 1, "NE", "northeast"},
                                         DirectionCase{"East", 10, 0, 2, "E", "east"},
                                         DirectionCase{"SouthEast", 10, -10, 3, "SE", "southeast"},
                                         DirectionCase{"South", 0, -10, 4, "S", "south"},
                                         DirectionCase{"SouthWest", -10, -10, 5, "SW", "southwest"},
                                         DirectionCase{"West", -10, 0, 6, "W", "west"},
                                         DirectionCase{"NorthWest", -10, 10, 7, "NW", "northwest"}),
                         testing_support::CaseName());

struct TurnCase {
    std::string name;
    int16_t next, previous;
    std::string shortWord, longWord;
};

class TurnTest : public testing::TestWithParam<TurnCase> {};

TEST_P(TurnTest, GivesTheTurnBetweenDirections) {
    const TurnCase& c = GetParam();
    EXPECT_STREQ(TravelReport::Turn(c.next, c.previous, true), c.shortWord.c_str());
    EXPECT_STREQ(TravelReport::Turn(c.next, c.previous, false), c.longWord.c_str());
}

INSTANTIATE_TEST_SUITE_P(TravelReport, TurnTest,
                         testing::Values(TurnCase{"NoPreviousDirection", 2, -1, "", ""},
                                         TurnCase{"HardRight", 3, 0, "HR", "Hard turn right"},
                                         TurnCase{"Right", 2, 0, "R", "Turn right"},
                                         TurnCase{"SlightRight", 1, 0, "SR", "Slight turn right"},
                                         TurnCase{"Straight", 6, 6, "-", "Continue"},
                                         TurnCase{"SlightLeft", 7, 0, "SL", "Slight turn left"},
                                         TurnCase{"Left", 6, 0, "L", "Turn left"},
                                         TurnCase{"HardLeft", 5, 0, "HL", "Hard turn left"},
                                         TurnCase{"Reverse", 4, 0, "180", "Turn 180"},
                                         TurnCase{"RightAcrossNorth", 1, 7, "R", "Turn right"}),
                         testing_support::CaseName());

}  // namespace
