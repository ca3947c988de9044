// Autoroute over small towns written byte by byte: the path records of the fastest path, one-way
// streets, bridges, stops on one line, equal stops and the failures with their messages.
#include "route/autoroute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "mapdata/map_set.h"
#include "platform/native_file.h"
#include "route/route_line_cache.h"
#include "route/travel_route.h"
#include "tests/route/route_fixture.h"
#include "tests/route/town_fixture.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::PathRecordFields;
using testing_support::Road;
using testing_support::StopRecordFields;
using testing_support::TownPoint;
using testing_support::TownStop;

constexpr uint8_t kOffStreet = 255;

// Runs one calculation of the route "R" over the set's maps; the route files are closed
// afterwards.
void CalculateOver(MapSet& set, int32_t capacity = Autoroute::kLineCapacity) {
    TravelRoute route;
    ASSERT_EQ(route.OpenFiles("R.RT1", platform::GENERIC_READ | platform::GENERIC_WRITE,
                              platform::FILE_SHARE_READ),
              1);
    Autoroute autoroute(capacity);
    autoroute.Init(route, set);
    autoroute.CalculateAllLegs();
}

// Runs one calculation over the town "town" for the stops, with the route header's speeds
// (types 0..) when given.
void Calculate(const std::vector<StopRecordFields>& stops, const std::vector<uint16_t>& speeds = {},
               int32_t capacity = Autoroute::kLineCapacity) {
    testing_support::WriteRouteFiles("R", {}, stops, speeds);
    MapSet set;
    char name[256] = "town";
    ASSERT_EQ(set.OpenMap(0, name), 1);
    CalculateOver(set, capacity);
}

std::vector<uint8_t> Reached() {
    std::vector<uint8_t> reached;
    for (const auto& stop : testing_support::ReadStopRecords("R")) reached.push_back(stop.reached);
    return reached;
}

bool StatusShown(const testing_support::RecordingSeam& seam, const std::string& text) {
    const auto& history = seam.StatusHistory();
    return std::find(history.begin(), history.end(), text) != history.end();
}

// A 4 x 4 grid, 1000 units apart. The top row is slow (type 5, 10 mph here), the rows below
// fast (type 0, 55 mph); the avenues are type 3 (30 mph), A AVE with grade 2.
std::vector<Road> GridTown() {
    const char* rows[4] = {"FOURTH ST", "THIRD ST", "SECOND ST", "FIRST ST"};
    const char* avenues[4] = {"A AVE", "B AVE", "C AVE", "D AVE"};
    std::vector<Road> roads;
    for (int32_t j = 0; j < 4; ++j) {
        for (int32_t i = 0; i < 3; ++i) {
            roads.push_back({.type = static_cast<int8_t>(j == 3 ? 5 : 0),
                             .x1 = 1000 * i,
                             .y1 = 1000 * j,
                             .x2 = 1000 * (i + 1),
                             .y2 = 1000 * j,
                             .name = rows[j]});
        }
    }
    for (int32_t i = 0; i < 4; ++i) {
        for (int32_t j = 0; j < 3; ++j) {
            roads.push_back({.type = 3,
                             .x1 = 1000 * i,
                             .y1 = 1000 * j,
                             .x2 = 1000 * i,
                             .y2 = 1000 * (j + 1),
                             .name = avenues[i],
                             .grade = i == 0 ? 2u : 0u});
        }
    }
    return roads;
}

const std::vector<uint16_t> kSlowTopRow = {55, 50, 45, 30, 20, 10};

// 24 lines less the two nearest lines, which come in two pieces each, and two connectors make
// 28 lines in the graph. Along the top row the leg takes 240; down A AVE, along SECOND ST and up D
// AVE about 184.
TEST(Autoroute, GridTownTakesTheFastestPath) {
    testing_support::RecordingSeam seam;
    testing_support::WriteTown("town", GridTown());
    Calculate({TownStop(300, 3200, 1, "HOME"), TownStop(2700, 3200, 0, "WORK")}, kSlowTopRow);

    const std::vector<PathRecordFields> expected = {
        TownPoint(300, 3200, kOffStreet, 0, 0, ""),   TownPoint(300, 3000, 5, 0, -1, "FIRST ST"),
        TownPoint(0, 3000, 3, 2, -1, "A AVE"),        TownPoint(0, 2000, 0, 0, -1, "SECOND ST"),
        TownPoint(1000, 2000, 0, 0, -1, "SECOND ST"), TownPoint(2000, 2000, 0, 0, -1, "SECOND ST"),
        TownPoint(3000, 2000, 3, 0, -1, "D AVE"),     TownPoint(3000, 3000, 5, 0, -1, "FIRST ST"),
        TownPoint(2700, 3000, kOffStreet, 0, -1, ""), TownPoint(2700, 3200, kOffStreet, 0, 1, ""),
    };
    EXPECT_EQ(testing_support::ReadPathRecords("R"), expected);
    EXPECT_EQ(Reached(), (std::vector<uint8_t>{1, 1}));
    EXPECT_TRUE(StatusShown(seam, "Calculating route... (28)"));
    EXPECT_EQ(seam.Status(0), "Saving route...");

    // The last stop is reached: a second calculation leaves the route as it is.
    const auto before = testing_support::ReadFileBytes("R.RT1");
    {
        MapSet set;
        char name[256] = "town";
        ASSERT_EQ(set.OpenMap(0, name), 1);
        CalculateOver(set);
    }
    EXPECT_EQ(testing_support::ReadFileBytes("R.RT1"), before);
}

// From A to B, 200,000 units apart, HILL RD runs straight at grade 10 and VALLEY RD goes round
// through (100,000, 50,000), its first half flat and its second at grade 2; both are type 3
// (30 mph: factor 1/30). Travel time = factor x length x (1 + 0.05 x grade):
//   HILL RD    200,000 x 1.5 / 30                                 = 10,000
//   VALLEY RD  111,803.4 x 1.0 / 30 + 111,803.4 x 1.1 / 30 = 3,726.8 + 4,099.5 = 7,826.2
// so the leg goes round by the valley. Without the grade the hill (6,666.7) would beat the
// valley (7,453.6). Both stops lie on the roads' shared ends: no connector.
TEST(Autoroute, TheGradeOfALineLengthensItsTravelTime) {
    testing_support::RecordingSeam seam;
    testing_support::WriteTown(
        "town",
        {{.x1 = 0, .y1 = 0, .x2 = 200000, .y2 = 0, .name = "HILL RD", .grade = 10},
         {.x1 = 0, .y1 = 0, .x2 = 100000, .y2 = 50000, .name = "VALLEY RD"},
         {.x1 = 100000, .y1 = 50000, .x2 = 200000, .y2 = 0, .name = "VALLEY RD", .grade = 2}});
    Calculate({TownStop(0, 0, 1, "A"), TownStop(200000, 0, 0, "B")});
    const std::vector<PathRecordFields> expected = {
        TownPoint(0, 0, 3, 0, 0, "VALLEY RD"),
        TownPoint(100000, 50000, 3, 2, -1, "VALLEY RD"),
        TownPoint(200000, 0, 3, 2, 1, "VALLEY RD"),
    };
    EXPECT_EQ(testing_support::ReadPathRecords("R"), expected);
    EXPECT_EQ(Reached(), (std::vector<uint8_t>{1, 1}));
}

// With the default speeds the top row (20 mph) is the faster way.
TEST(Autoroute, SpeedsOfTheRouteHeaderDecide) {
    testing_support::RecordingSeam seam;
    testing_support::WriteTown("town", GridTown());
    Calculate({TownStop(300, 3200, 1, "HOME"), TownStop(2700, 3200, 0, "WORK")});
    const std::vector<PathRecordFields> expected = {
        TownPoint(300, 3200, kOffStreet, 0, 0, ""),   TownPoint(300, 3000, 5, 0, -1, "FIRST ST"),
        TownPoint(1000, 3000, 5, 0, -1, "FIRST ST"),  TownPoint(2000, 3000, 5, 0, -1, "FIRST ST"),
        TownPoint(2700, 3000, kOffStreet, 0, -1, ""), TownPoint(2700, 3200, kOffStreet, 0, 1, ""),
    };
    EXPECT_EQ(testing_support::ReadPathRecords("R"), expected);
}

// The leg to a stop at the position of the stop before it is skipped; that stop stays
// unreached, and the next leg starts there. A route whose last stop is reached is left alone.
TEST(Autoroute, EqualConsecutiveStopsSkipTheirLeg) {
    testing_support::RecordingSeam seam;
    testing_support::WriteTown("town", GridTown());
    Calculate({TownStop(300, 3200, 1, "HOME"), TownStop(300, 3200, 0, "AGAIN"),
               TownStop(2700, 3200, 0, "WORK")},
              kSlowTopRow);
    const auto path = testing_support::ReadPathRecords("R");
    ASSERT_EQ(path.size(), 10U);
    EXPECT_EQ(path.front().stop, 1);
    EXPECT_EQ(path.back().stop, 2);
    EXPECT_EQ(Reached(), (std::vector<uint8_t>{1, 0, 1}));
}

// The one-way street runs from x 0 to x 1000 along y 0, the other sides of the square are two
// way. Both stops lie beside the one-way street, so it enters the graph in three pieces.
std::vector<Road> OneWaySquare() {
    return {{.x1 = 0, .y1 = 0, .x2 = 1000, .y2 = 0, .name = "ONE WAY", .traffic = 1},
            {.x1 = 1000, .y1 = 0, .x2 = 1000, .y2 = 1000, .name = "EAST ST"},
            {.x1 = 1000, .y1 = 1000, .x2 = 0, .y2 = 1000, .name = "NORTH ST"},
            {.x1 = 0, .y1 = 1000, .x2 = 0, .y2 = 0, .name = "WEST ST"}};
}

// One way along x 0 .. 3000 on y 0, in three lines, and nothing else.
std::vector<Road> OneWayChain() {
    return {{.x1 = 0, .y1 = 0, .x2 = 1000, .y2 = 0, .name = "DIVIDED HWY", .traffic = 1},
            {.x1 = 1000, .y1 = 0, .x2 = 2000, .y2 = 0, .name = "DIVIDED HWY", .traffic = 1},
            {.x1 = 2000, .y1 = 0, .x2 = 3000, .y2 = 0, .name = "DIVIDED HWY", .traffic = 1}};
}

// BRIDGE reaches x 1000 at exit level 1, over LOW ST, which starts there at level 0; HILL RD
// goes over the top.
std::vector<Road> BridgeTown() {
    return {{.x1 = 0, .y1 = 0, .x2 = 1000, .y2 = 0, .name = "BRIDGE", .level2 = 1},
            {.x1 = 1000, .y1 = 0, .x2 = 2000, .y2 = 0, .name = "LOW ST"},
            {.x1 = 0, .y1 = 0, .x2 = 1000, .y2 = 1000, .name = "HILL RD"},
            {.x1 = 1000, .y1 = 1000, .x2 = 2000, .y2 = 0, .name = "HILL RD"}};
}

// HILL RD climbs from (0, 0) to the dead end (0, 1000); EAST RD comes in from (2000, 0) and
// ends at HILL RD's foot. Each line is measured for the nearest-line search at its first end
// only, so a stop at the dead end is never compared with HILL RD, whose first end lies at the
// other stop, and EAST RD's nearest point to it is the foot of the hill.
std::vector<Road> DeadEndHill() {
    return {{.x1 = 0, .y1 = 0, .x2 = 0, .y2 = 1000, .name = "HILL RD"},
            {.x1 = 2000, .y1 = 0, .x2 = 0, .y2 = 0, .name = "EAST RD"}};
}

struct PathCase {
    std::string name;
    std::vector<Road> town;
    std::vector<StopRecordFields> stops;
    std::vector<PathRecordFields> path;
};

class AutoroutePathTest : public testing::TestWithParam<PathCase> {};

TEST_P(AutoroutePathTest, SavesThePathAndMarksTheStopReached) {
    const PathCase& c = GetParam();
    testing_support::RecordingSeam seam;
    testing_support::WriteTown("town", c.town);
    Calculate(c.stops);
    EXPECT_EQ(testing_support::ReadPathRecords("R"), c.path);
    EXPECT_EQ(Reached(), (std::vector<uint8_t>{1, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Autoroute, AutoroutePathTest,
    testing::Values(
        PathCase{
            "OneWayStreetAgainstItsDirectionGoesAround",
            OneWaySquare(),
            {TownStop(900, -100, 1, "S"), TownStop(100, -100, 0, "E")},
            {TownPoint(900, -100, kOffStreet, 0, 0, ""), TownPoint(900, 0, 3, 0, -1, "ONE WAY"),
             TownPoint(1000, 0, 3, 0, -1, "EAST ST"), TownPoint(1000, 1000, 3, 0, -1, "NORTH ST"),
             TownPoint(0, 1000, 3, 0, -1, "WEST ST"), TownPoint(0, 0, 3, 0, -1, "ONE WAY"),
             TownPoint(100, 0, kOffStreet, 0, -1, ""), TownPoint(100, -100, kOffStreet, 0, 1, "")}},
        // Both stops on one line: the piece between their projections joins them.
        PathCase{
            "BothStopsOnOneLineInItsDirection",
            OneWaySquare(),
            {TownStop(100, -100, 1, "S"), TownStop(900, -100, 0, "E")},
            {TownPoint(100, -100, kOffStreet, 0, 0, ""), TownPoint(100, 0, 3, 0, -1, "ONE WAY"),
             TownPoint(900, 0, kOffStreet, 0, -1, ""), TownPoint(900, -100, kOffStreet, 0, 1, "")}},
        // Each node of the chain is left by a line that may only be travelled away from it.
        PathCase{
            "OneWayChainInItsDirection",
            OneWayChain(),
            {TownStop(500, -100, 1, "S"), TownStop(2500, -100, 0, "E")},
            {TownPoint(500, -100, kOffStreet, 0, 0, ""), TownPoint(500, 0, 3, 0, -1, "DIVIDED HWY"),
             TownPoint(1000, 0, 3, 0, -1, "DIVIDED HWY"),
             TownPoint(2000, 0, 3, 0, -1, "DIVIDED HWY"), TownPoint(2500, 0, kOffStreet, 0, -1, ""),
             TownPoint(2500, -100, kOffStreet, 0, 1, "")}},
        // Stops lying on the chain's lines and at its ends need no connectors.
        PathCase{
            "OneWayChainFromEndToEnd",
            OneWayChain(),
            {TownStop(0, 0, 1, "S"), TownStop(3000, 0, 0, "E")},
            {TownPoint(0, 0, 3, 0, 0, "DIVIDED HWY"), TownPoint(1000, 0, 3, 0, -1, "DIVIDED HWY"),
             TownPoint(2000, 0, 3, 0, -1, "DIVIDED HWY"),
             TownPoint(3000, 0, 3, 0, 1, "DIVIDED HWY")}},
        // A stop on a line's end point takes that line whole, without a connector: the path
        // is one step along the street, both ways.
        PathCase{"UpToADeadEndAlongTheStreet",
                 DeadEndHill(),
                 {TownStop(0, 0, 1, "S"), TownStop(0, 1000, 0, "E")},
                 {TownPoint(0, 0, 3, 0, 0, "HILL RD"), TownPoint(0, 1000, 3, 0, 1, "HILL RD")}},
        PathCase{"DownFromADeadEndAlongTheStreet",
                 DeadEndHill(),
                 {TownStop(0, 1000, 1, "S"), TownStop(0, 0, 0, "E")},
                 {TownPoint(0, 1000, 3, 0, 0, "HILL RD"), TownPoint(0, 0, 3, 0, 1, "HILL RD")}},
        PathCase{"BridgeEndDoesNotMeetTheStreetBelow",
                 BridgeTown(),
                 {TownStop(200, -100, 1, "S"), TownStop(1800, -100, 0, "E")},
                 {TownPoint(200, -100, kOffStreet, 0, 0, ""), TownPoint(200, 0, 3, 0, -1, "BRIDGE"),
                  TownPoint(0, 0, 3, 0, -1, "HILL RD"), TownPoint(1000, 1000, 3, 0, -1, "HILL RD"),
                  TownPoint(2000, 0, 3, 0, -1, "LOW ST"), TownPoint(1800, 0, kOffStreet, 0, -1, ""),
                  TownPoint(1800, -100, kOffStreet, 0, 1, "")}}),
    testing_support::CaseName());

struct FailureCase {
    std::string name;
    std::vector<Road> town;
    std::vector<StopRecordFields> stops;
    int32_t capacity;
    std::vector<std::string> boxes;
    std::string retryStatus;
    size_t pathRecords;
    std::vector<uint8_t> reached;
};

class AutorouteFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(AutorouteFailureTest, GivesTheMessagesAfterTheRetries) {
    const FailureCase& c = GetParam();
    testing_support::RecordingSeam seam;
    testing_support::WriteTown("town", c.town);
    Calculate(c.stops, {}, c.capacity);
    EXPECT_EQ(seam.TakeBoxTexts(), c.boxes);
    EXPECT_TRUE(StatusShown(seam, c.retryStatus)) << c.retryStatus;
    EXPECT_EQ(testing_support::ReadPathRecords("R").size(), c.pathRecords);
    EXPECT_EQ(Reached(), c.reached);
}

std::vector<Road> GridWithIsland() {
    std::vector<Road> roads = GridTown();
    roads.push_back({.x1 = 20000, .y1 = 0, .x2 = 21000, .y2 = 0, .name = "ISLAND RD"});
    return roads;
}

std::vector<Road> LongRow(int32_t lines) {
    std::vector<Road> roads;
    for (int32_t i = 0; i < lines; ++i) {
        roads.push_back(
            {.type = 0, .x1 = 100 * i, .y1 = 0, .x2 = 100 * (i + 1), .y2 = 0, .name = "LONG RD"});
    }
    return roads;
}

INSTANTIATE_TEST_SUITE_P(
    Autoroute, AutorouteFailureTest,
    testing::Values(
        FailureCase{"DisconnectedStop",
                    GridWithIsland(),
                    {TownStop(300, 3200, 1, "S"), TownStop(20500, -100, 0, "E")},
                    Autoroute::kLineCapacity,
                    {"* Can't find complete travel path."},
                    "Trying larger search area...",
                    0,
                    {1, 0}},
        FailureCase{"OneWayChainAgainstItsDirection",
                    OneWayChain(),
                    {TownStop(2500, -100, 1, "S"), TownStop(500, -100, 0, "E")},
                    Autoroute::kLineCapacity,
                    {"* Can't find complete travel path."},
                    "Trying larger search area...",
                    0,
                    {1, 0}},
        // The second leg's end has no line anywhere near: its leg must not borrow the first
        // leg's nearest line.
        FailureCase{"NoLineNearTheSecondLegsEnd",
                    GridTown(),
                    {TownStop(300, 3200, 1, "S"), TownStop(2700, 3200, 0, "E"),
                     TownStop(1000000, 3200, 0, "FAR")},
                    Autoroute::kLineCapacity,
                    {"* Can't find complete travel path."},
                    "Trying larger search area...",
                    6,
                    {1, 1, 0}},
        // The start lies where a ramp meets an overpass, both raised: no node at level 0.
        FailureCase{"StopOnARaisedEnd",
                    {{.x1 = 0, .y1 = 0, .x2 = 1000, .y2 = 0, .name = "RAMP", .level2 = 1},
                     {.x1 = 1000,
                      .y1 = 0,
                      .x2 = 2000,
                      .y2 = 0,
                      .name = "OVERPASS",
                      .level1 = 1,
                      .level2 = 1},
                     {.x1 = 2000, .y1 = 0, .x2 = 3000, .y2 = 0, .name = "EXIT", .level1 = 1}},
                    {TownStop(1000, 0, 1, "S"), TownStop(3000, -100, 0, "E")},
                    Autoroute::kLineCapacity,
                    {"* Can't find starting node.", "* Can't find starting node.",
                     "* Can't find complete travel path."},
                    "Trying larger search area...",
                    0,
                    {1, 0}},
        FailureCase{"AreaOverCapacity",
                    LongRow(150),
                    {TownStop(100, -100, 1, "S"), TownStop(14000, -100, 0, "E")},
                    100,
                    {"* Route area too large for memory..."},
                    "Trying smaller search area...",
                    0,
                    {1, 0}}),
    testing_support::CaseName());

// ---- Calculations on the maps as they stand ----

// Against the one-way street the way goes around the square; with the street open both ways
// it is one step along it.
const std::vector<PathRecordFields> kAroundTheSquare = {
    TownPoint(900, -100, kOffStreet, 0, 0, ""), TownPoint(900, 0, 3, 0, -1, "ONE WAY"),
    TownPoint(1000, 0, 3, 0, -1, "EAST ST"),    TownPoint(1000, 1000, 3, 0, -1, "NORTH ST"),
    TownPoint(0, 1000, 3, 0, -1, "WEST ST"),    TownPoint(0, 0, 3, 0, -1, "ONE WAY"),
    TownPoint(100, 0, kOffStreet, 0, -1, ""),   TownPoint(100, -100, kOffStreet, 0, 1, "")};
const std::vector<PathRecordFields> kAlongTheOpenStreet = {
    TownPoint(900, -100, kOffStreet, 0, 0, ""), TownPoint(900, 0, 3, 0, -1, "ONE WAY"),
    TownPoint(100, 0, kOffStreet, 0, -1, ""), TownPoint(100, -100, kOffStreet, 0, 1, "")};

struct MapChangeCase {
    std::string name;
    // Opens the one-way street to both ways, with the town's map set in slot 0 (or closed).
    std::function<void(MapSet&)> change;
};

class AutorouteMapChangeTest : public testing::TestWithParam<MapChangeCase> {};

// The line cache keeps the town's lines after the first calculation; the change must reach the
// second one.
TEST_P(AutorouteMapChangeTest, AMapChangedBetweenTwoCalculationsGivesTheNewRoute) {
    testing_support::RecordingSeam seam;
    testing_support::WriteTown("town", OneWaySquare());
    const std::vector<StopRecordFields> stops = {TownStop(900, -100, 1, "S"),
                                                 TownStop(100, -100, 0, "E")};
    MapSet set;
    char name[256] = "town";
    ASSERT_EQ(set.OpenMap(0, name), 1);
    const auto calculate = [&] {
        testing_support::WriteRouteFiles("R", {}, stops);
        CalculateOver(set);
    };
    calculate();
    EXPECT_EQ(testing_support::ReadPathRecords("R"), kAroundTheSquare);
    GetParam().change(set);
    calculate();
    EXPECT_EQ(testing_support::ReadPathRecords("R"), kAlongTheOpenStreet);
}

// The one-way street opened by a line written here, within the clock tick of the first
// calculation: the file's time does not tell.
void OpenByALineWrittenHere(MapSet& set) {
    ASSERT_EQ(set.SelectMap(0), 1);
    LineRecord line;
    ASSERT_EQ(set.Mp1().Read(0, line), 1);
    line.flags |= LineRecord::TRAFFIC_TWO_WAY << LineRecord::TRAFFIC_SHIFT;
    const auto before = std::filesystem::last_write_time("town.mp1");
    ASSERT_EQ(set.Mp1().Write(0, line), 1);
    std::filesystem::last_write_time("town.mp1", before);
}

// The map closed, its files written anew by another program (the street open, and one more
// street far off) and opened again in the same slot.
void OpenByItsFilesWrittenAnew(MapSet& set) {
    set.CloseMap(0);
    std::vector<Road> town = OneWaySquare();
    town[0].traffic = 3;
    town.push_back({.x1 = 50000, .y1 = 0, .x2 = 51000, .y2 = 0, .name = "FAR RD"});
    testing_support::WriteTown("town", town);
    char again[256] = "town";
    ASSERT_EQ(set.OpenMap(0, again), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Autoroute, AutorouteMapChangeTest,
    testing::Values(MapChangeCase{"ByALineWrittenHere", OpenByALineWrittenHere},
                    MapChangeCase{"ByItsFilesWrittenAnew", OpenByItsFilesWrittenAnew}),
    testing_support::CaseName());

// Three stops: around the square to the second, then along the one-way street and up EAST ST to
// the third. The second leg takes other lines whole and in pieces than the first, over the
// same part of the line cache: its graph is its own, its nodes numbered afresh.
TEST(Autoroute, LegsOfOneCalculationEachGetTheirOwnGraph) {
    testing_support::RecordingSeam seam;
    testing_support::WriteTown("town", OneWaySquare());
    Calculate(
        {TownStop(900, -100, 1, "S"), TownStop(100, -100, 0, "M"), TownStop(1100, 500, 0, "E")});
    std::vector<PathRecordFields> expected = kAroundTheSquare;
    expected.push_back(TownPoint(100, 0, 3, 0, -1, "ONE WAY"));
    expected.push_back(TownPoint(1000, 0, 3, 0, -1, "EAST ST"));
    expected.push_back(TownPoint(1000, 500, kOffStreet, 0, -1, ""));
    expected.push_back(TownPoint(1100, 500, kOffStreet, 0, 2, ""));
    EXPECT_EQ(testing_support::ReadPathRecords("R"), expected);
    EXPECT_EQ(Reached(), (std::vector<uint8_t>{1, 1, 1}));
}

// A second calculation on maps that have not changed reads none of them: the first reads the
// maps into the set's line cache once, and the second finds them there. (The set's cache may
// come from an earlier set at the same address, so the count is taken before the first.)
TEST(Autoroute, ASecondCalculationOnUnchangedMapsReadsNoMap) {
    testing_support::RecordingSeam seam;
    testing_support::WriteTown("town", GridTown());
    MapSet set;
    char name[256] = "town";
    ASSERT_EQ(set.OpenMap(0, name), 1);
    const uint64_t before = RouteLinesOf(set).Reads();
    for (int calculation = 0; calculation < 2; ++calculation) {
        testing_support::WriteRouteFiles(
            "R", {}, {TownStop(300, 3200, 1, "HOME"), TownStop(2700, 3200, 0, "WORK")});
        CalculateOver(set);
        EXPECT_EQ(testing_support::ReadPathRecords("R").size(), 6U);
        EXPECT_EQ(RouteLinesOf(set).Reads(), before + 1) << "after calculation " << calculation;
    }
}

}  // namespace
