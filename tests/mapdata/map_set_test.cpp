// Slots of the map set: selection, opening and closing, the access modes and the exclusive
// share of a current map, on maps written byte by byte.
#include "mapdata/map_set.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/native_file.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_seam.h"
#include "tests/support/special_file.h"

namespace {

using testing_support::ByteWriter;
using testing_support::MapContent;

// A map of one line at (x, y) .. (x + 1000, y) whose bounding box is that line.
MapContent OneLineMap(int32_t x, int32_t y) {
    MapContent c;
    c.mp1.minX = x;
    c.mp1.minY = y;
    c.mp1.maxX = x + 1000;
    c.mp1.maxY = y;
    c.lines.push_back({.x1 = x, .y1 = y, .x2 = x + 1000, .y2 = y});
    return c;
}

// Opens a map into a slot; the buffer is the one OpenMap makes the base name in.
int16_t Open(MapSet& set, int16_t slot, const std::string& name) {
    char buffer[256] = {};
    name.copy(buffer, 255);
    return set.OpenMap(slot, buffer);
}

size_t OpenDescriptors() {
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++n;
    }
    return n;
}

TEST(MapSet, OpenMapStoresTheBaseNameAndLeavesNoSlotCurrent) {
    testing_support::WriteMap("city", OneLineMap(1000000000, 1000000000));
    MapSet set;
    EXPECT_EQ(Open(set, 3, "city.MP1"), 1);
    EXPECT_STREQ(set.Names().Name(3), "city");
    EXPECT_EQ(set.CurrentSlot(), -1);
    EXPECT_EQ(set.SelectMap(3), 1);
    EXPECT_EQ(set.CurrentSlot(), 3);
    EXPECT_EQ(set.Mp1().Count(), 1);

    EXPECT_EQ(Open(set, 12, "city"), 0);
    EXPECT_EQ(Open(set, 4, "none"), 0);
    EXPECT_EQ(set.Names().IsUsed(4), 0);
}

TEST(MapSet, SelectingTheCurrentSlotAgainDoesNotTouchThePartFiles) {
    testing_support::WriteMap("city", OneLineMap(1000000000, 1000000000));
    MapSet set;
    ASSERT_EQ(Open(set, 3, "city"), 1);
    ASSERT_EQ(set.SelectMap(3), 1);
    std::filesystem::rename("city.mp1", "moved.mp1");  // a reopen would now fail
    EXPECT_EQ(set.SelectMap(3), 1);
    EXPECT_EQ(set.CurrentSlot(), 3);
}

// Another map copied over the current map's files in place (as cp does): selecting the slot
// again goes on with what was read of the old files; selecting it anew reads the new ones.
TEST(MapSet, SelectingTheCurrentSlotAnewReadsItsFilesAsTheyNowAre) {
    MapContent city = OneLineMap(1000000000, 1000000000);
    city.lines[0].name1 = 0;
    city.names = {{.text = "OAK ST"}};
    testing_support::WriteMap("city", city);
    MapContent update = OneLineMap(1000000000, 1000000000);
    update.lines.push_back(
        {.x1 = 1000001000, .y1 = 1000000000, .x2 = 1000002000, .y2 = 1000000000, .name1 = 1});
    update.names = {{.text = "ELM ST"}, {.text = "CUT RD"}};
    MapSet set;
    ASSERT_EQ(Open(set, 3, "city"), 1);
    ASSERT_EQ(set.SelectMap(3), 1);
    NameRecord name;
    ASSERT_EQ(set.Mp3().ReadCached(0, name), 1);
    EXPECT_EQ(name.Text(), "OAK ST");

    testing_support::WriteMap("city", update);
    ASSERT_EQ(set.SelectMap(3), 1);
    EXPECT_EQ(set.Mp1().Count(), 1);
    ASSERT_EQ(set.SelectMapAnew(3), 1);
    EXPECT_EQ(set.CurrentSlot(), 3);
    EXPECT_EQ(set.Mp1().Count(), 2);
    EXPECT_EQ(set.Mp3().Count(), 2);
    ASSERT_EQ(set.Mp3().ReadCached(0, name), 1);
    EXPECT_EQ(name.Text(), "ELM ST");
    LineRecord line;
    ASSERT_EQ(set.Mp1().Read(1, line), 1);
    char display[31] = {};
    set.LineDisplayName(line, display);
    EXPECT_STREQ(display, "CUT RD");
}

TEST(MapSet, ASlotWhoseLineFileIsMissingKeepsItsNameSilently) {
    testing_support::RecordingSeam seam;  // fails the test on any box
    MapSet set;
    set.Names().Set(4, "gone");
    EXPECT_EQ(set.SelectMap(4), 0);
    EXPECT_EQ(set.Names().IsUsed(4), 1);
    EXPECT_EQ(set.SelectMap(5), 0);   // empty slot
    EXPECT_EQ(set.SelectMap(12), 0);  // outside the table
    EXPECT_EQ(set.SelectMap(-1), 0);
}

TEST(MapSet, AReadOnlyMapUnderAccessModeZeroIsEmptiedWithAMessage) {
    testing_support::RecordingSeam seam;
    testing_support::WriteMap("city", OneLineMap(1000000000, 1000000000));
    chmod("city.mp1", 0444);
    MapSet set;
    set.Names().Set(2, "city");
    EXPECT_EQ(set.SelectMap(2), 0);
    EXPECT_EQ(seam.TakeBoxTexts(), std::vector<std::string>{"* Can't open file: city.mp1"});
    EXPECT_EQ(set.Names().IsUsed(2), 0);
    EXPECT_EQ(set.CurrentSlot(), -1);
}

// A map part file that is a device, a pipe, a socket or a folder: one box naming it, the slot
// emptied, nothing read (a pipe would keep the header read waiting for ever).
class MapPartSpecialTest : public testing::TestWithParam<testing_support::SpecialKindCase> {};

TEST_P(MapPartSpecialTest, EmptiesTheSlotAndSaysSo) {
    testing_support::RecordingSeam seam;
    testing_support::WriteMap("city", OneLineMap(1000000000, 1000000000));
    std::filesystem::remove("city.mp2");
    ASSERT_TRUE(testing_support::MakeSpecialFile(GetParam().kind, "city.mp2"));
    MapSet set;
    set.Names().Set(2, "city");
    EXPECT_EQ(set.SelectMap(2), 0);
    EXPECT_EQ(seam.TakeBoxTexts(),
              std::vector<std::string>{testing_support::NotRegularBox("city.mp2")});
    EXPECT_EQ(set.Names().IsUsed(2), 0);
    EXPECT_EQ(set.CurrentSlot(), -1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MapPartSpecialTest,
                         testing::ValuesIn(testing_support::SpecialKinds()),
                         testing_support::CaseName());

TEST(MapSet, OtherAccessModesOpenAReadOnlyMapForReading) {
    testing_support::WriteMap("city", OneLineMap(1000000000, 1000000000));
    testing_support::WriteMap("town", OneLineMap(1000000000, 1000000000));
    chmod("city.mp1", 0444);
    for (const int16_t mode : {int16_t{-1}, int16_t{2}}) {
        SetMapAccessMode(mode);
        MapSet set;
        set.Names().Set(0, "city");
        set.Names().Set(1, "town");
        EXPECT_EQ(set.SelectMap(0), 1) << mode;
        EXPECT_EQ(set.IsReadOnly(), 1) << mode;
        EXPECT_EQ(set.IsMapReadOnly(1), 0) << mode;
        EXPECT_EQ(set.CurrentSlot(), 1) << mode;
    }
    SetMapAccessMode(0);
}

TEST(MapSet, ACurrentMapCannotBeOpenedByASecondMapSet) {
    testing_support::RecordingSeam seam;
    testing_support::WriteMap("city", OneLineMap(1000000000, 1000000000));
    testing_support::WriteMap("town", OneLineMap(1000000000, 1000000000));
    MapSet first;
    ASSERT_EQ(Open(first, 0, "city"), 1);
    ASSERT_EQ(Open(first, 1, "town"), 1);
    ASSERT_EQ(first.SelectMap(0), 1);

    MapSet second;  // stands for a second program on the same folder
    EXPECT_EQ(Open(second, 5, "city"), 0);
    EXPECT_EQ(seam.TakeBoxTexts(), std::vector<std::string>{"* Can't open file: city.mp1"});
    EXPECT_EQ(second.Names().IsUsed(5), 0);

    // Once the first set has moved to another map, the city map is free.
    ASSERT_EQ(first.SelectMap(1), 1);
    EXPECT_EQ(Open(second, 5, "city"), 1);
    EXPECT_EQ(second.SelectMap(5), 1);
    EXPECT_EQ(first.SelectMap(0), 0);
    EXPECT_EQ(seam.TakeBoxTexts(), std::vector<std::string>{"* Can't open file: city.mp1"});
    EXPECT_EQ(first.Names().IsUsed(0), 0);
}

TEST(MapSet, SwitchingSlotsClosesThePreviousMapsPartFiles) {
    testing_support::WriteMap("city", OneLineMap(1000000000, 1000000000));
    testing_support::WriteMap("town", OneLineMap(1000000000, 1000000000));
    MapSet set;
    ASSERT_EQ(Open(set, 0, "city"), 1);
    ASSERT_EQ(Open(set, 7, "town"), 1);
    ASSERT_EQ(set.SelectMap(0), 1);
    ASSERT_EQ(set.SelectMap(7), 1);
    const size_t before = OpenDescriptors();
    for (int k = 0; k < 100; ++k) {
        ASSERT_EQ(set.SelectMap(k % 2 == 0 ? 0 : 7), 1);
        LineRecord line;
        ASSERT_EQ(set.Mp1().ReadCached(0, line), 1);
    }
    EXPECT_EQ(OpenDescriptors(), before);
    set.CloseAll();
    EXPECT_EQ(OpenDescriptors(), before - 5);
    EXPECT_EQ(set.Names().IsUsed(0) + set.Names().IsUsed(7), 0);
}

// Creating, opening or closing a whole file set rebinds the part files; the current slot must
// not keep pointing at them, or its next selection would read and write the other map.
TEST(MapSet, RebindingThePartFilesLeavesNoSlotCurrent) {
    testing_support::WriteMap("alpha", OneLineMap(1000000000, 1000000000));
    MapContent other = OneLineMap(1000000000, 1000000000);
    other.lines.push_back(other.lines[0]);
    testing_support::WriteMap("other", other);
    const uint32_t readWrite = platform::GENERIC_READ | platform::GENERIC_WRITE;
    MapSet set;
    ASSERT_EQ(Open(set, 0, "alpha"), 1);

    ASSERT_EQ(set.SelectMap(0), 1);
    char beta[256] = "beta";
    ASSERT_EQ(set.Create(beta), 1);
    EXPECT_EQ(set.CurrentSlot(), -1);
    ASSERT_EQ(set.SelectMap(0), 1);
    EXPECT_EQ(set.Mp1().Path(), "alpha.mp1");
    EXPECT_EQ(set.Mp1().Count(), 1);
    std::string name = "HALL";
    std::string type = "X";
    EXPECT_EQ(set.AddPoint(1000000500, 1000000000, name, type, 0), 0);  // alpha's first point

    char otherName[256] = "other";
    ASSERT_EQ(set.Open(otherName, readWrite, 0), 1);
    EXPECT_EQ(set.CurrentSlot(), -1);
    ASSERT_EQ(set.SelectMap(0), 1);
    EXPECT_EQ(set.Mp1().Count(), 1);
    EXPECT_EQ(set.Mp4().Count(), 1);

    set.Close();
    EXPECT_EQ(set.CurrentSlot(), -1);
    ASSERT_EQ(set.SelectMap(0), 1);
    EXPECT_EQ(set.Mp1().Count(), 1);
    set.CloseAll();
    EXPECT_EQ(std::filesystem::file_size("beta.mp4"), std::filesystem::file_size("other.mp4"));
}

TEST(MapSet, ProjectionComesFromTheFirstSelectableSlot) {
    MapSet set;
    double p1 = 1, p2 = 1, lat = 1, lon = 1, scale = 1;
    EXPECT_EQ(set.GetProjection(p1, p2, lat, lon, scale), 0);
    EXPECT_EQ(std::vector<double>({p1, p2, lat, lon, scale}),
              std::vector<double>({0, 0, 0, 0, 5.0}));

    MapContent c = OneLineMap(1000000000, 1000000000);
    c.mp1.parallel1 = 30.5;
    c.mp1.parallel2 = 40.5;
    c.mp1.originLat = 35.25;
    c.mp1.originLong = -100.75;
    c.mp1.mileScale = 2.5;
    testing_support::WriteMap("west", c);
    set.Names().Set(1, "missing");
    char name[256] = "west";
    ASSERT_EQ(set.OpenMap(4, name), 1);
    EXPECT_EQ(set.GetProjection(p1, p2, lat, lon, scale), 1);
    EXPECT_EQ(std::vector<double>({p1, p2, lat, lon, scale}),
              std::vector<double>({30.5, 40.5, 35.25, -100.75, 2.5}));
    EXPECT_EQ(set.CurrentSlot(), 4);
    double mileScale = 0;
    EXPECT_EQ(set.GetMileScale(mileScale), 1);
    EXPECT_EQ(mileScale, 2.5);
}

TEST(MapSet, TotalsAddUpEverySelectableSlot) {
    MapContent a = OneLineMap(1000000000, 1000000000);
    a.lines.push_back(a.lines[0]);
    a.names.push_back({.text = "OAK ST"});
    a.points.push_back({.x = 1000000500, .y = 1000000000, .name = 0});
    testing_support::WriteMap("a", a);
    testing_support::WriteMap("b", OneLineMap(1000000000, 1000000000));
    MapSet set;
    char nameA[256] = "a";
    char nameB[256] = "b";
    ASSERT_EQ(set.OpenMap(0, nameA), 1);
    ASSERT_EQ(set.OpenMap(MapSet::GPS_SLOT, nameB), 1);
    set.Names().Set(5, "missing");
    EXPECT_EQ(set.TotalLines(), 3);
    EXPECT_EQ(set.TotalNames(), 1);
    EXPECT_EQ(set.TotalPoints(), 1);
}

// Headers of damaged maps may claim any count: the totals count only the records held.
TEST(MapSet, TotalsCountTheRecordsHeldOnDamagedHeaderCounts) {
    MapSet set;
    for (const std::string base : {"a", "b"}) {
        testing_support::WriteMap(base, OneLineMap(1000000000, 1000000000));
        ByteWriter mp1;
        testing_support::Mp1HeaderFields lines;
        lines.recordCount = INT32_MAX - 1;
        testing_support::WriteMp1Header(mp1, lines);
        mp1.WriteTo(base + ".mp1");
        testing_support::PartHeaderFields names = testing_support::Mp3Defaults();
        names.recordCount = INT32_MAX;
        ByteWriter mp3;
        testing_support::WritePartHeader(mp3, names, 128);
        mp3.WriteTo(base + ".mp3");
        testing_support::PartHeaderFields points = testing_support::Mp4Defaults();
        points.recordCount = INT32_MAX - 2;
        ByteWriter mp4;
        testing_support::WritePartHeader(mp4, points, 64);
        mp4.WriteTo(base + ".mp4");
        ASSERT_EQ(Open(set, base == "a" ? 0 : 6, base), 1);
    }
    // The counts were cut to the records held when each map was opened: none.
    EXPECT_EQ(set.TotalLines(), 0);
    EXPECT_EQ(set.TotalNames(), 0);
    EXPECT_EQ(set.TotalPoints(), 0);
}

TEST(MapSet, TheGpsSlotTakesAStoredWindowsPath) {
    std::filesystem::create_directory("gps");
    testing_support::WriteMap("gps/gps", OneLineMap(1000000000, 1000000000));
    MapSet set;
    EXPECT_EQ(Open(set, MapSet::GPS_SLOT, "GPS\\GPS"), 1);
    EXPECT_EQ(set.SelectMap(MapSet::GPS_SLOT), 1);
    EXPECT_EQ(set.Mp1().Count(), 1);
}

TEST(MapSet, TheProgramHasOneGlobalMapSet) {
    testing_support::WriteMap("city", OneLineMap(1000000000, 1000000000));
    char name[256] = "city";
    ASSERT_EQ(g_MapSet.OpenMap(0, name), 1);
    EXPECT_EQ(g_MapSet.SelectMap(0), 1);
    g_MapSet.CloseAll();
    EXPECT_EQ(g_MapSet.CurrentSlot(), -1);
}

}  // namespace
