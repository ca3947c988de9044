// The GPS map in slot 11: made when missing, found again, emptied by "Clear data", and a
// street map that the map list put into slot 11 instead.
#include "remote/gps_map.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/remote/remote_fixture.h"
#include "tests/support/byte_reader.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ByteReader;
using testing_support::GpsPoint;
using testing_support::ReadFileBytes;
using testing_support::WriteFileText;

// Written into the map before most tests here; GpsMapContent gives ONE name index 0 and TWO index
// 1, and the box becomes 998..3002 in X and 1998..4002 in Y.
const std::vector<GpsPoint> kTwo = {{1000, 2000, "ONE", "a"}, {3000, 4000, "TWO", "b"}};

class GpsMapTest : public testing_support::RemoteFixture {
  protected:
    // Puts back the access mode that MakeGpsMapReadOnly sets to 1, before the base tear-down
    // closes every map, so that later tests open maps in mode 0 again.
    void TearDown() override {
        SetMapAccessMode(0);
        RemoteFixture::TearDown();
    }
    // The GPS map's .MP1 loses its write bit, and maps open by their permission, so that the
    // map opens read-only.
    static void MakeGpsMapReadOnly() {
        // The map that OpenGpsMap opened is closed first, so its next use opens the files again
        // and meets the new permission.
        g_MapSet.Close();
        ASSERT_EQ(::chmod("GPS/GPS.mp1", 0444), 0);
        SetMapAccessMode(1);
    }
    // Uses the upper-case folder and base name, which the open is expected to find again.
    static void WriteGpsMap(const std::vector<GpsPoint>& points) {
        fs::create_directory("GPS");
        testing_support::WriteMap("GPS/GPS", testing_support::GpsMapContent(points));
    }
};

TEST_F(GpsMapTest, OpenGpsMapFindsTheMapInAnyCaseAndTakesAnEmptySlotOnly) {
    fs::create_directory("gps");
    testing_support::WriteMap("gps/gps", testing_support::GpsMapContent(kTwo));
    g_Project.remote.OpenGpsMap(g_Project, g_MapSet);
    // Slot 11 takes the program's own spelling with a backslash, not the lower-case names found on
    // disk.
    EXPECT_EQ(std::string(g_MapSet.Names().Name(11)), ProgramPath("GPS\\GPS"));
    EXPECT_FALSE(fs::exists("GPS")) << "no second folder";
    EXPECT_EQ(GpsMapHolds(kTwo), "") << "the map is kept as it is";

    // A slot 11 that names a map keeps it.
    g_MapSet.Names().Set(11, "elsewhere/other");
    // A second open while slot 11 is in use changes nothing.
    g_Project.remote.OpenGpsMap(g_Project, g_MapSet);
    EXPECT_EQ(std::string(g_MapSet.Names().Name(11)), "elsewhere/other");
}

TEST_F(GpsMapTest, OpenGpsMapDoesNothingWhileTheRemoteInterfaceIsOff) {
    g_Project.remoteOn = 0;
    g_Project.remote.OpenGpsMap(g_Project, g_MapSet);
    EXPECT_FALSE(fs::exists("GPS"));
    // IsUsed gives 0, so the open put no map into the slot.
    EXPECT_EQ(g_MapSet.Names().IsUsed(11), 0);
}

TEST_F(GpsMapTest, ClearDataEmptiesTheGpsMap) {
    WriteGpsMap(kTwo);
    g_Project.remote.OpenGpsMap(g_Project, g_MapSet);
    g_Project.remote.ClearGpsData(g_MapSet);
    // The emptied map must match the fixture's map of no points from its first byte on; records
    // past its counts may remain.
    EXPECT_EQ(GpsMapHolds({}), "");
}

TEST_F(GpsMapTest, ClearDataOnAReadOnlyMapSaysSoAndKeepsIt) {
    WriteGpsMap(kTwo);
    g_Project.remote.OpenGpsMap(g_Project, g_MapSet);
    MakeGpsMapReadOnly();
    g_Project.remote.ClearGpsData(g_MapSet);
    // Exactly one message box is shown, and the map still matches kTwo.
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"* File is EDIT protected."});
    EXPECT_EQ(GpsMapHolds(kTwo), "");
}

TEST_F(GpsMapTest, AReadOnlyGpsMapTakesNoPointsAndTheListIsStillDeleted) {
    WriteGpsMap(kTwo);
    g_Project.remote.OpenGpsMap(g_Project, g_MapSet);
    MakeGpsMapReadOnly();
    WriteFileText("Vx32.TXT", "@GPS_XY\n5000 6000 c NEW\n");
    // The poll still reports 1 and deletes the list, although no point could be written.
    EXPECT_EQ(Poll(), 1);
    EXPECT_FALSE(fs::exists("Vx32.TXT"));
    EXPECT_EQ(GpsMapHolds(kTwo), "");
}

TEST_F(GpsMapTest, SlotOfMissingFilesTakesNoPointsAndTheListIsStillDeleted) {
    // Slot 11 names files that do not exist, and the poll does not replace that name with the GPS
    // map.
    g_MapSet.Names().Set(11, "elsewhere/missing");
    WriteFileText("Vx32.TXT", "@GPS_XY\n5000 6000 c NEW\n");
    EXPECT_EQ(Poll(), 1);
    EXPECT_FALSE(fs::exists("Vx32.TXT"));
    EXPECT_EQ(std::string(g_MapSet.Names().Name(11)), "elsewhere/missing");
}

// A street map in slot 11 takes the points of a list but is never emptied: emptying its names
// would lose every street name.
TEST_F(GpsMapTest, AStreetMapInSlot11TakesPointsButIsNeverEmptied) {
    testing_support::MapContent streets;
    // The box spans 900..9000, so the point 5000,6000 added below lies inside it; the edges
    // checked later, 900 and 9000, show that it was not widened.
    streets.mp1.minX = 900;
    streets.mp1.minY = 900;
    streets.mp1.maxX = 9000;
    streets.mp1.maxY = 9000;
    streets.lines = {{.x1 = 1000, .y1 = 1000, .x2 = 8000, .y2 = 8000, .name1 = 0}};
    streets.names = {{.text = "OAK ST",
                      .kind = 0,
                      .firstItem = 0,
                      .minX = 1000,
                      .minY = 1000,
                      .maxX = 8000,
                      .maxY = 8000}};
    testing_support::WriteMap("town", streets);
    g_MapSet.Names().Set(11, ProgramPath("town").c_str());
    // In PositionListTest, mode 2 replaces the points of the GPS map; here the street's line and
    // name must survive it.
    g_Project.remote.DisplayMode = 2;

    WriteFileText("Vx32.TXT", "@GPS_XY\n5000 6000 c NEW\n");
    EXPECT_EQ(Poll(), 1);
    g_Project.remote.ClearGpsData(g_MapSet);
    g_MapSet.Close();

    const ByteReader mp1(ReadFileBytes("town.mp1"));
    EXPECT_EQ(mp1.I32(124), 1) << "the line stays";
    EXPECT_EQ(mp1.I32(168), 900);
    EXPECT_EQ(mp1.I32(180), 9000);
    const ByteReader mp3(ReadFileBytes("town.mp3"));
    // Name records are 56 bytes apart, each with a 30-byte text field; the street keeps index 0
    // and the point's name becomes index 1.
    ASSERT_EQ(mp3.I32(50), 2) << "the street name and the point's name";
    EXPECT_EQ(mp3.Text(128, 30), "OAK ST");
    EXPECT_EQ(mp3.Text(128 + 56, 30), "NEW");
    const ByteReader mp4(ReadFileBytes("town.mp4"));
    ASSERT_EQ(mp4.I32(50), 1);
    EXPECT_EQ(mp4.I32(64), 5000);
    EXPECT_EQ(mp4.I32(68), 6000);
    // The point refers to name 1, "NEW", and its type code "c" sits in an 8-byte field.
    EXPECT_EQ(mp4.I32(72), 1);
    EXPECT_EQ(mp4.Text(84, 8), "c");
    EXPECT_EQ(std::string(g_MapSet.Names().Name(11)), ProgramPath("town"))
        << "the map in slot 11 is not replaced";
}

}  // namespace
