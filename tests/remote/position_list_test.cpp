// Position lists read from input files that the test writes: which points the GPS map holds
// afterwards (checked byte by byte against the map fixture writer), and the followed item.
#include "remote/position_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/remote/remote_fixture.h"
#include "tests/support/case_name.h"

namespace {

using namespace std::string_literals;
using testing_support::GpsPoint;
using testing_support::LatLongPoint;
using testing_support::WriteFileText;

// ---- One line split into its parts ----

struct SplitCase {
    const char* name;
    std::string line;
    bool split;
    std::string first = "", second = "", typeCode = "", itemName = "";
};

class SplitPositionLineTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitPositionLineTest, GivesTheWordsTheTypeCodeAndTheCleanedName) {
    const SplitCase& c = GetParam();
    const std::optional<PositionLine> parts = SplitPositionLine(c.line.c_str());
    ASSERT_EQ(parts.has_value(), c.split);
    if (!parts) return;
    EXPECT_EQ(parts->first, c.first);
    EXPECT_EQ(parts->second, c.second);
    EXPECT_EQ(parts->typeCode, c.typeCode);
    EXPECT_EQ(parts->itemName, c.itemName);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitPositionLineTest,
    testing::Values(
        SplitCase{"Blank", "\r\n", false}, SplitCase{"OneWord", "49.25\n", false},
        SplitCase{"TwoWords", "49.25 -123.10\n", true, "49.25", "-123.10", "", ""},
        SplitCase{"FleetorLine", "49.25 -123.12345 open 12\n", true, "49.25", "-123.12345", "open",
                  "12"},
        SplitCase{"KvthostLine", " 49.25458 -123.1141  1 unit1\r\n", true, "49.25458", "-123.1141",
                  "1", "unit1"},
        SplitCase{"TabsBetweenWords", "1\t2\ttruck\tBig Red\n", true, "1", "2", "truck", "Big Red"},
        SplitCase{"TypeCodeCutTo8", "1 2 abcdefghijk X\n", true, "1", "2", "abcdefgh", "X"},
        // Blanks and a tab inside the name stay; the trailing bell, CR and LF go; then the
        // name is cut to 29 characters (its blank at 29 included).
        SplitCase{"NameWithBlanksControlsAndMoreThan29",
                  "1 2 t Car 7\tof the north fleet and more words\a\r\n", true, "1", "2", "t",
                  "Car 7\tof the north fleet and "}),
    testing_support::CaseName());

// ---- Whole lists through the input file ----

// Points of an earlier list in the GPS map (written by the map fixture writer).
const std::vector<GpsPoint> kEarlier = {{5000000, 6000000, "OLD 1", "car"},
                                        {5000100, 6000100, "OLD 2", "car"}};

struct ListCase {
    const char* name;
    int32_t mode;                 // DisplayMode
    std::string list;             // the input file
    std::vector<GpsPoint> after;  // the points of the GPS map afterwards
    bool earlier = false;         // the GPS map holds kEarlier before the list
    std::string followed = "";    // ItemName
    int32_t itemX = 0, itemY = 0;
};

const GpsPoint kVancouver = LatLongPoint(49.25, -123.1, "X", "open");

class PositionListTest : public testing_support::RemoteFixture,
                         public testing::WithParamInterface<ListCase> {};

TEST_P(PositionListTest, LeavesTheGpsMapWithThePointsOfTheList) {
    const ListCase& c = GetParam();
    if (c.earlier) {
        std::filesystem::create_directory("gps");
        // Any case of the part files is found again.
        testing_support::WriteMap("gps/Gps", testing_support::GpsMapContent(kEarlier));
    }
    g_Project.remote.DisplayMode = c.mode;
    fixed_text::Set(g_Project.remote.ItemName, sizeof g_Project.remote.ItemName, c.followed, 29);
    WriteFileText("Vx32.TXT", c.list);

    EXPECT_EQ(Poll(), 1);
    EXPECT_FALSE(std::filesystem::exists("Vx32.TXT")) << "a list is deleted once read";
    EXPECT_EQ(GpsMapHolds(c.after), "");
    const int32_t itemX = g_Project.remote.ItemX;
    const int32_t itemY = g_Project.remote.ItemY;
    EXPECT_EQ(itemX, c.itemX);
    EXPECT_EQ(itemY, c.itemY);
    EXPECT_EQ(g_MapSet.Names().IsUsed(11), 1);
}

std::vector<GpsPoint> With(std::vector<GpsPoint> points, const std::vector<GpsPoint>& more) {
    points.insert(points.end(), more.begin(), more.end());
    return points;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PositionListTest,
    testing::Values(
        ListCase{"DecimalDegrees", 2, "49.25 -123.1 open X\n", {kVancouver}},
        ListCase{"DegreesMinutesSecondsGiveTheSamePoint",
                 2,
                 "49:15:00 -123:06:00 open X\n",
                 {kVancouver}},
        ListCase{
            "LatLonHeader", 2, "@GPS_LATLON anything\r\n49.25 -123.1 open X\r\n", {kVancouver}},
        ListCase{"SouthAndWestAreNegative",
                 2,
                 "-0.5 -94.5 a South\n",
                 {LatLongPoint(-0.5, -94.5, "South", "a")}},
        ListCase{"XyHeaderAnyCase",
                 2,
                 "@gps_xy\n1000000 2000000 car A\n",
                 {{1000000, 2000000, "A", "car"}}},
        ListCase{"XyHeaderAfterBlanks",
                 2,
                 "  \t@GPS_XY more words\n1000000 2000000 car A\n",
                 {{1000000, 2000000, "A", "car"}}},
        // A blank line, one word, a latitude that does not parse and one outside +-90 are
        // skipped; two words alone give a point without type code or name.
        ListCase{"BadLinesSkipped",
                 2,
                 "\n49.25\nnorth -123.1 x Y\n91 -123.1 x Z\n49.25 -123.1\n",
                 {LatLongPoint(49.25, -123.1, "no name", "none")}},
        ListCase{"XyNotAbove0Skipped",
                 2,
                 "@GPS_XY\n0 5000 a B\n5000 -1 a C\nxyz 5000 a D\n1000 2000 a E\n",
                 {{1000, 2000, "E", "a"}}},
        // Modes 0 and 1 use the first line whose coordinates were read, even when it gives no
        // point.
        ListCase{"XyZeroEndsMode0", 0, "@GPS_XY\n0 5000 a B\n1000 2000 a C\n", {}, true},
        ListCase{"XyZeroEndsMode1", 1, "@GPS_XY\n0 5000 a B\n1000 2000 a C\n", kEarlier, true},
        ListCase{"BadLatitudeDoesNotEndMode0",
                 0,
                 "north -123.1 x Y\n49.25 -123.1 open X\n",
                 {kVancouver}},
        ListCase{"Mode0KeepsTheFirstVehicleOnly",
                 0,
                 "@GPS_XY\n1000 2000 a ONE\n3000 4000 a TWO\n5000 6000 a THREE\n",
                 {{1000, 2000, "ONE", "a"}},
                 true},
        ListCase{"Mode1AddsTheFirstVehicleToTheTrail", 1,
                 "@GPS_XY\n1000 2000 a ONE\n3000 4000 a TWO\n",
                 With(kEarlier, {{1000, 2000, "ONE", "a"}}), true},
        ListCase{"Mode2ReplacesEveryPoint",
                 2,
                 "@GPS_XY\n1000 2000 a ONE\n3000 4000 b TWO\n5000 6000 c THREE\n",
                 {{1000, 2000, "ONE", "a"}, {3000, 4000, "TWO", "b"}, {5000, 6000, "THREE", "c"}},
                 true},
        // 79 characters are read at a time: the rest of a longer line is a line of its own.
        ListCase{"LongLineReadAsTwo",
                 2,
                 "@GPS_XY\n1000 2000 t " + std::string(67, 'x') + "3000 4000 u V\n",
                 {{1000, 2000, std::string(29, 'x'), "t"}, {3000, 4000, "V", "u"}}},
        ListCase{"FollowedItemNameIgnoresCase",
                 2,
                 "@GPS_XY\n1000 2000 a OTHER\n3000 4000 a Car 7\n",
                 {{1000, 2000, "OTHER", "a"}, {3000, 4000, "Car 7", "a"}},
                 false,
                 "CAR 7",
                 3000,
                 4000},
        ListCase{"FollowedItemWithoutAPositionIsNotStored",
                 2,
                 "@GPS_XY\n0 4000 a Car 7\n",
                 {},
                 false,
                 "Car 7"},
        // An emptied item name follows nothing: not the unnamed positions either.
        ListCase{"EmptyItemNameFollowsNothing",
                 2,
                 "@GPS_XY\n3000 4000\n",
                 {{3000, 4000, "no name", "none"}}}),
    testing_support::CaseName());

// ---- The result of LoadPositions ----

class LoadPositionsTest : public testing_support::RemoteFixture {
  protected:
    int32_t Load(const std::string& text, int16_t latLong) {
        WriteFileText("list.txt", text);
        FILE* f = std::fopen("list.txt", "r");
        EXPECT_NE(f, nullptr);
        const int32_t added = g_Project.remote.LoadPositions(f, latLong, g_Project, g_MapSet);
        std::fclose(f);
        return added;
    }
};

TEST_F(LoadPositionsTest, IsOneOnlyWhenAPointWasAdded) {
    EXPECT_EQ(Load("1000 2000 a A\n", 0), 1);
    EXPECT_EQ(Load("0 2000 a A\n", 0), 0);
    EXPECT_EQ(Load("", 1), 0);
    EXPECT_EQ(Load("49.25 -123.1\n", 1), 1);
    EXPECT_EQ(Load("91 0\n-90 -123.1\n49.25 360\n", 1), 0) << "no position inside the range";
}

TEST_F(LoadPositionsTest, RemoteSwitchOffAddsNothingAndMakesNoMap) {
    g_Project.remoteOn = 0;
    EXPECT_EQ(Load("1000 2000 a A\n", 0), 0);
    EXPECT_FALSE(std::filesystem::exists("GPS"));
    EXPECT_EQ(g_MapSet.Names().IsUsed(11), 0);
}

}  // namespace
