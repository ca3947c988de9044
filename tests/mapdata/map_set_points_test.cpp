// Adding, deleting, renaming and moving points with their names and information entries, and
// the display name of a line; the files are compared with files written byte by byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapdata/import_point.h"
#include "mapdata/map_set.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"

namespace {

using testing_support::MapContent;
using testing_support::NameFields;
using testing_support::PointFields;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;

// The fixed text at the start of an .MP5 file; each entry then begins with a "*---" line.
const std::string kBanner = testing_support::MP5_BANNER;
// A line longer than a 99-character reader takes at once, with "*---" where it would split.
const std::string kLong = std::string(99, 'i') + "*---" + std::string(20, 'j');

constexpr int32_t HALL_X = 1000001000;
constexpr int32_t HALL_Y = 1000001000;
constexpr int32_t LIBRARY_X = 1000002000;
constexpr int32_t LIBRARY_Y = 1000003000;

// One point "CITY HALL" (name 0, below the first editable name 1) with information entry 0.
MapContent HallMap() {
    MapContent c;
    c.mp1.minX = 1000000000;
    c.mp1.minY = 1000000000;
    c.mp1.maxX = 1000010000;
    c.mp1.maxY = 1000010000;
    c.mp3.at54 = 1;
    c.names = {{.text = "CITY HALL",
                .kind = 1,
                .firstItem = 0,
                .minX = HALL_X,
                .minY = HALL_Y,
                .maxX = HALL_X,
                .maxY = HALL_Y}};
    c.points = {{.x = HALL_X, .y = HALL_Y, .name = 0, .infoEntry = 0, .typeCode = "HALL"}};
    // A single information entry: its marker line, then "Open 8-4", each ending in CR LF.
    c.mp5 = kBanner + "*---\r\nOpen 8-4\r\n";
    return c;
}

// The name the import gives the library: slot 1, the next free one, with firstItem 1 because the
// library is point 1, and a box shrunk to its position.
NameFields LibraryName() {
    return {.text = "LIBRARY",
            .kind = 1,
            .firstItem = 1,
            .minX = LIBRARY_X,
            .minY = LIBRARY_Y,
            .maxX = LIBRARY_X,
            .maxY = LIBRARY_Y};
}

class PointMap : public testing::Test {
  protected:
    void Select(const MapContent& content) {
        testing_support::WriteMap("pts", content);
        char name[256] = "pts";
        ASSERT_EQ(set_.OpenMap(0, name), 1);
        ASSERT_EQ(set_.SelectMap(0), 1);
    }
    // Adds the library with two information lines through the point import.
    void AddLibrary() {
        // The calls follow this sequence: open on the set, reset, set position, name and type,
        // write the information lines, then add the point.
        ImportPoint import;
        ASSERT_EQ(import.Open(set_), 1);
        import.Reset();
        import.SetPosition(LIBRARY_X, LIBRARY_Y);
        import.SetName("LIBRARY");
        import.SetTypeCode("BOOK");
        ASSERT_EQ(import.WriteInfoLine("Books"), 1);
        ASSERT_EQ(import.WriteInfoLine(kLong), 1);
        ASSERT_EQ(import.AddToMap(), 1);
    }
    // Writes the expected map as "want" and compares the .MP3, .MP4 and .MP5 files.
    void ExpectFiles(const MapContent& want) {
        set_.CloseAll();  // headers reach the files
        testing_support::WriteMap("want", want);
        // The .MP1 file is left out of the comparison; the move test reads its bounds on its own.
        for (const char* ext : {".mp3", ".mp4", ".mp5"}) {
            EXPECT_EQ(ReadFileBytes(std::string("pts") + ext),
                      ReadFileBytes(std::string("want") + ext))
                << ext;
        }
    }

    MapSet set_;
};

TEST_F(PointMap, DeletingTheAddedPointsEntryLeavesAnEmptyEntryAtTheEnd) {
    Select(HallMap());
    AddLibrary();
    // Entry 1 is the last one. Its text goes but its "*---" marker stays, and the library's point
    // no longer refers to an entry.
    ASSERT_EQ(set_.DeletePointInfo(1), 1);

    MapContent want = HallMap();
    want.names.push_back(LibraryName());
    want.points.push_back(
        {.x = LIBRARY_X, .y = LIBRARY_Y, .name = 1, .infoEntry = -1, .typeCode = "BOOK"});
    want.mp5 = kBanner + "*---\r\nOpen 8-4\r\n*---\r\n";
    ExpectFiles(want);
    EXPECT_EQ(ReadFileText("pts.BAK"),
              kBanner + "*---\r\nOpen 8-4\r\n*---\r\nBooks\r\n" + kLong + "\r\n");
}

TEST_F(PointMap, DeletingAnEarlierEntryRenumbersTheLaterOnes) {
    Select(HallMap());
    AddLibrary();
    // Deleting entry 0 drops it together with its marker. The library's entry 1 becomes 0, and the
    // hall's link is cleared.
    ASSERT_EQ(set_.DeletePointInfo(0), 1);

    MapContent want = HallMap();
    want.points[0].infoEntry = -1;
    want.names.push_back(LibraryName());
    want.points.push_back(
        {.x = LIBRARY_X, .y = LIBRARY_Y, .name = 1, .infoEntry = 0, .typeCode = "BOOK"});
    want.mp5 = kBanner + "*---\r\nBooks\r\n" + kLong + "\r\n";
    ExpectFiles(want);
}

TEST_F(PointMap, AddPointGivesDefaultsToEmptyTexts) {
    Select(HallMap());
    std::string name;
    std::string type;
    // The empty name and type are replaced with defaults, which are written back through the
    // references.
    EXPECT_EQ(set_.AddPoint(LIBRARY_X, LIBRARY_Y, name, type, 0), 1);
    EXPECT_EQ(name, "no name");
    EXPECT_EQ(type, "none");
}

TEST_F(PointMap, DeletePointRemovesItsEntryEmptiesItsNameAndMarksIt) {
    Select(HallMap());
    // The point keeps its record: flags 1 marks it deleted, its name is emptied, and its entry's
    // text goes while the marker stays.
    ASSERT_EQ(set_.DeletePoint(0), 1);
    MapContent want = HallMap();
    want.names[0].text = "";
    want.points[0].infoEntry = -1;
    want.points[0].flags = 1;
    want.mp5 = kBanner + "*---\r\n";
    ExpectFiles(want);
    EXPECT_EQ(MapSet().DeletePoint(0), 0);  // no map: nothing to mark
}

TEST_F(PointMap, MovingAPointWidensTheMapsBounds) {
    Select(HallMap());
    // Moving the point to 1000020000, 999990000 pushes max x and min y outward, each to 2 past the
    // point; the other two bounds stay.
    ASSERT_EQ(set_.MovePoint(1000020000, 999990000, 0), 1);
    set_.CloseAll();
    const testing_support::ByteReader mp1(ReadFileBytes("pts.mp1"));
    EXPECT_EQ(mp1.I32(168), 1000000000);  // min x
    EXPECT_EQ(mp1.I32(172), 999989998);   // min y: on the point, so 2 further out
    EXPECT_EQ(mp1.I32(176), 1000020002);  // max x
    EXPECT_EQ(mp1.I32(180), 1000010000);  // max y
    MapContent want = HallMap();
    want.points[0].x = 1000020000;
    want.points[0].y = 999990000;  // the name keeps its box
    ExpectFiles(want);
}

TEST_F(PointMap, RenamingAPointOfTheBuiltMapGivesItANewName) {
    MapContent c = HallMap();
    c.names.push_back({.text = ""});  // a free slot from the first editable name on
    Select(c);
    // Name 0 lies below the first editable name, so it is emptied. The new text goes into free
    // slot 1 with the old box, and the point now refers to slot 1.
    ASSERT_EQ(set_.RenamePoint("TOWN HALL", 0), 1);
    MapContent want = HallMap();
    want.names[0].text = "";
    NameFields renamed = HallMap().names[0];
    renamed.text = "TOWN HALL";
    want.names.push_back(renamed);
    want.points[0].name = 1;
    ExpectFiles(want);
}

TEST_F(PointMap, RenamingAnEditableNameWritesItInPlace) {
    MapContent c = HallMap();
    c.mp3.at54 = 0;
    Select(c);
    ASSERT_EQ(set_.RenamePoint("TOWN HALL", 0), 1);
    // Names are compared without regard to case, so "Town hall" matches the stored "TOWN HALL".
    ASSERT_EQ(set_.RenamePoint("Town hall", 0), 1);  // the same name: nothing written
    MapContent want = c;
    want.names[0].text = "TOWN HALL";
    ExpectFiles(want);
}

TEST_F(PointMap, WriteInfoEntryAppendsOnlyAtTheCount) {
    Select(HallMap());
    testing_support::WriteFileText("new.txt", "Closed Sundays\r\n");
    // Index 2 is past the one existing entry, so nothing is written; index 1, equal to the count,
    // appends.
    EXPECT_EQ(set_.WriteInfoEntry("new.txt", 2), 0);
    EXPECT_EQ(ReadFileText("pts.mp5"), kBanner + "*---\r\nOpen 8-4\r\n");
    EXPECT_EQ(set_.WriteInfoEntry("new.txt", 1), 1);
    EXPECT_EQ(ReadFileText("pts.mp5"), kBanner + "*---\r\nOpen 8-4\r\n*---\r\nClosed Sundays\r\n");
    EXPECT_EQ(set_.CountInfoEntries(), 2);
    // The backup name is the map's base name with a .BAK extension.
    EXPECT_EQ(set_.InfoBackupFileName(), "pts.BAK");
}

// ---- Display names of lines ----

struct DisplayCase {
    std::string name;
    int32_t name1;
    int32_t name2;
    std::string display;
};

class LineDisplayNameTest : public testing::TestWithParam<DisplayCase> {};

TEST_P(LineDisplayNameTest, ComposesTheNames) {
    const DisplayCase& c = GetParam();
    MapContent m;
    m.names = {{.text = "OAK ROAD"},
               {.text = "HWY 1"},
               {.text = "SOUTHERN STATE PARKWAY"},
               {.text = "ROUTE 27 EXPRESS"}};
    testing_support::WriteMap("m", m);
    MapSet set;
    char base[256] = "m";
    ASSERT_EQ(set.OpenMap(0, base), 1);
    ASSERT_EQ(set.SelectMap(0), 1);
    LineRecord line;
    line.name1 = c.name1;
    line.name2 = c.name2;
    // 30 bytes hold the longest result: "SOUTHERN STATE PARKWAY (RO..." is 29 characters plus the
    // terminator.
    char out[30];
    set.LineDisplayName(line, out);
    EXPECT_STREQ(out, c.display.c_str());
}

// The lower-numbered name comes first and the other follows in parentheses, whichever field holds
// each. A missing or out-of-range link drops that name along with the parentheses, and with
// neither name only "()" is left. A result too long for the buffer is cut and ends with "...".
INSTANTIATE_TEST_SUITE_P(
    MapSet, LineDisplayNameTest,
    testing::Values(DisplayCase{"LaterNameFirst", 0, 1, "OAK ROAD (HWY 1)"},
                    DisplayCase{"EitherOrder", 1, 0, "OAK ROAD (HWY 1)"},
                    DisplayCase{"OnlyName1", 0, -1, "OAK ROAD"},
                    DisplayCase{"OnlyName2", -1, 1, "HWY 1"}, DisplayCase{"NoNames", -1, -1, "()"},
                    DisplayCase{"EqualNames", 0, 0, "OAK ROAD (OAK ROAD)"},
                    DisplayCase{"LinkPastTheEnd", 0, 99, "OAK ROAD"},
                    DisplayCase{"LongIsCut", 3, 2, "SOUTHERN STATE PARKWAY (RO..."}),
    testing_support::CaseName());

}  // namespace
