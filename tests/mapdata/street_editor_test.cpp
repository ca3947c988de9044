// Segments added through the street editor, checked byte by byte against part files written
// by the fixture writer.
#include "mapdata/street_editor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "mapdata/map_file.h"
#include "platform/native_file.h"
#include "tests/mapdata/map_image.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::MapImage;
using testing_support::ReadFileBytes;

// The map files must open for writing because the editor adds records to them.
constexpr uint32_t READ_WRITE = platform::GENERIC_READ | platform::GENERIC_WRITE;
constexpr int32_t O = 1000000000;  // map units are offset by this

// Fills the editor with one type 3 segment and its one or two names. Callers set address data
// after this call, because Clear resets it.
void Segment(StreetEditor& e, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const char* n1,
             const char* n2 = "") {
    e.Clear();
    e.line.type = 3;
    e.line.x1 = x1;
    e.line.y1 = y1;
    e.line.x2 = x2;
    e.line.y2 = y2;
    // strcpy copies into the editor's fixed name buffers, so test names must fit in them.
    std::strcpy(e.name1, n1);
    std::strcpy(e.name2, n2);
}

TEST(StreetEditor, ThreeSegmentsGiveExactRecordsWithRepeatedNamesStoredOnce) {
    testing_support::WriteEmptyMapSet("m");
    testing_support::RecordingSeam seam;
    {
        // The map and editor live in this block, so they are gone before the part files are read
        // back.
        MapFile map;
        char base[256] = "m";
        ASSERT_EQ(map.Open(base, READ_WRITE, 0), 1);
        StreetEditor e(map);

        Segment(e, O + 100, O + 200, O + 300, O + 400, "OAK ROAD");
        e.block.leftFrom = 101;
        e.block.leftTo = 199;
        e.block.rightFrom = 100;
        e.block.rightTo = 198;
        std::strcpy(e.block.prefix, "N");
        std::strcpy(e.leftZip, "12345");
        std::strcpy(e.rightZip, "12345");
        e.zip4.SetLeft("6789");
        e.zip4.SetRight("1111");
        EXPECT_TRUE(e.AddSegment());

        Segment(e, O + 300, O + 400, O + 500, O + 450, "OAK ROAD", "HWY 1");
        EXPECT_TRUE(e.AddSegment());

        Segment(e, O + 300, O + 400, O + 300, O + 400, "PINE ST");  // equal ends
        EXPECT_TRUE(e.AddSegment());
        Segment(e, 0, O + 400, O + 700, O + 400, "PINE ST");  // no position
        EXPECT_TRUE(e.AddSegment());

        Segment(e, O + 500, O + 450, O + 600, O + 100, "ELM ST");
        e.block.rightFrom = 2;
        e.block.rightTo = 10;
        std::strcpy(e.leftZip, "12345");
        std::strcpy(e.rightZip, "54321");
        EXPECT_TRUE(e.AddSegment());

        // The bounds cover only the three segments that became lines. Min y 100 comes from the ELM
        // ST end, and the PINE ST segment at x 0 does not pull min x below 100.
        int32_t x1, y1, x2, y2;
        e.GetBounds(x1, y1, x2, y2);
        EXPECT_EQ(x1, O + 100);
        EXPECT_EQ(y1, O + 100);
        EXPECT_EQ(x2, O + 600);
        EXPECT_EQ(y2, O + 450);
    }

    // Of five segments only three became lines: both PINE ST segments return true yet leave no
    // line and no name. The first segment's ZIP is stored before its street, so "12345" is name 0
    // and OAK ROAD is name 1. ELM ST reuses name 0 for its left ZIP and adds "54321" as name 3.
    MapImage expected;
    expected.lines = {
        {.type = 3,
         .x1 = O + 100,
         .y1 = O + 200,
         .x2 = O + 300,
         .y2 = O + 400,
         .name1 = 1,
         .addressBlock = 0},
        {.type = 3,
         .x1 = O + 300,
         .y1 = O + 400,
         .x2 = O + 500,
         .y2 = O + 450,
         .name1 = 1,
         .name2 = 2},
        {.type = 3,
         .x1 = O + 500,
         .y1 = O + 450,
         .x2 = O + 600,
         .y2 = O + 100,
         .name1 = 4,
         .addressBlock = 1},
    };
    expected.blocks = {
        {.owner = 0,
         .leftFrom = 101,
         .leftTo = 199,
         .rightFrom = 100,
         .rightTo = 198,
         .leftZip = 0,
         .rightZip = 0,
         .prefix = "N"},
        {.owner = 2, .rightFrom = 2, .rightTo = 10, .leftZip = 0, .rightZip = 3},
    };
    expected.zip4 = {{.left = "6789", .right = "1111"}, {}};
    // New line names get the box of their lines, ZIP names a cleared one.
    expected.names = {
        {.text = "12345", .kind = 3},
        {.text = "OAK ROAD", .minX = O + 100, .minY = O + 200, .maxX = O + 500, .maxY = O + 450},
        {.text = "HWY 1", .minX = O + 300, .minY = O + 400, .maxX = O + 500, .maxY = O + 450},
        {.text = "54321", .kind = 3},
        {.text = "ELM ST", .minX = O + 500, .minY = O + 100, .maxX = O + 600, .maxY = O + 450},
    };
    // The expected map is written by the fixture writer, and its part files are compared byte for
    // byte with the edited ones.
    testing_support::WriteMap("e", expected);
    for (const char* ext : {".mp1", ".mp2", ".mp3", ".mp4", ".mp6"}) {
        EXPECT_EQ(ReadFileBytes(std::string("m") + ext), ReadFileBytes(std::string("e") + ext))
            << ext;
    }
}

TEST(StreetEditor, SeededListReusesExistingNamesAndWidensTheirBox) {
    MapImage map;
    // Name 0 has empty text, and name 2 repeats OAK ROAD with kind 1. The new segment must reuse
    // name 1, the entry without that kind.
    map.names = {{.text = ""},
                 {.text = "OAK ROAD",
                  .firstItem = 0,
                  .minX = O + 10,
                  .minY = O + 10,
                  .maxX = O + 20,
                  .maxY = O + 20},
                 {.text = "OAK ROAD", .kind = 1}};
    map.lines = {{.x1 = O + 10, .y1 = O + 10, .x2 = O + 20, .y2 = O + 20, .name1 = 1}};
    testing_support::WriteMap("m", map);
    testing_support::RecordingSeam seam;
    {
        MapFile mapFile;
        char base[256] = "m";
        ASSERT_EQ(mapFile.Open(base, READ_WRITE, 0), 1);
        StreetEditor e(mapFile);
        // AddMapNames loads the map's existing names into the editor's list, which lets the
        // segment find name 1 instead of writing a new record.
        ASSERT_EQ(e.NameList().AddMapNames(), 1);
        Segment(e, O + 20, O + 20, O + 40, O + 5, "OAK ROAD");
        EXPECT_TRUE(e.AddSegment());
    }
    // The new segment's ends (20,20) and (40,5) widen the box of name 1 from (10,10)-(20,20) to
    // (10,5)-(40,20).
    map.names[1].minY = O + 5;
    map.names[1].maxX = O + 40;
    map.lines.push_back(
        {.type = 3, .x1 = O + 20, .y1 = O + 20, .x2 = O + 40, .y2 = O + 5, .name1 = 1});
    testing_support::WriteMap("e", map);
    for (const char* ext : {".mp1", ".mp2", ".mp3", ".mp6"}) {
        EXPECT_EQ(ReadFileBytes(std::string("m") + ext), ReadFileBytes(std::string("e") + ext))
            << ext;
    }
}

TEST(StreetEditor, SegmentWithoutAddressDataAddsNoBlock) {
    testing_support::WriteEmptyMapSet("m");
    testing_support::RecordingSeam seam;
    MapFile map;
    char base[256] = "m";
    ASSERT_EQ(map.Open(base, READ_WRITE, 0), 1);
    StreetEditor e(map);
    Segment(e, O + 1, O + 2, O + 3, O + 4, "");
    EXPECT_TRUE(e.AddSegment());
    ASSERT_EQ(map.Mp1().Count(), 1);
    EXPECT_EQ(map.Mp2().Count(), 0);
    EXPECT_EQ(map.Mp3().Count(), 0);
    LineRecord line;
    ASSERT_EQ(map.Mp1().Read(0, line), 1);
    // Unary plus turns the fields into plain integers for the comparison and its failure message.
    // -1 marks no block and no name.
    EXPECT_EQ(+line.addressBlock, -1);
    EXPECT_EQ(+line.name1, -1);
}

// A name whose record cannot be written must not enter the name list: entry i of the list is
// record i of the .MP3 file, and a list one entry ahead would send every later lookup of that
// name to a record that does not exist.
struct FailedNameCase {
    const char* name;
    const char* street;  // name 1 of the segment
    const char* zip;     // its left ZIP code
};

// Each case either names the street or gives only a ZIP, so both paths that write a name record
// are covered.
class StreetEditorFailedName : public testing::TestWithParam<FailedNameCase> {};

TEST_P(StreetEditorFailedName, AddsNoListEntryAndLaterSegmentsStillFindTheirNames) {
    testing_support::WriteEmptyMapSet("m");
    testing_support::RecordingSeam seam;
    MapFile map;
    char base[256] = "m";
    ASSERT_EQ(map.Open(base, READ_WRITE, 0), 1);
    StreetEditor e(map);
    const auto segment = [&] {
        Segment(e, O + 10, O + 10, O + 20, O + 30, GetParam().street);
        std::strcpy(e.leftZip, GetParam().zip);
        return e.AddSegment();
    };

    // With m.mp3 read-only, writing the name record fails.
    ASSERT_EQ(chmod("m.mp3", 0444), 0);  // the name file opens for reading only
    EXPECT_FALSE(segment()) << "the failed write is the segment's result";
    // TakeBoxTexts empties the recorded texts, so the later check sees only what the next segments
    // report.
    EXPECT_EQ(seam.TakeBoxTexts(), std::vector<std::string>{"* Can't open file: m.mp3"});
    EXPECT_EQ(map.Mp1().Count(), 0) << "the segment stops at the failed name";
    EXPECT_EQ(map.Mp3().Count(), 0);
    EXPECT_EQ(e.NameList().Count(), 0) << "no entry for a name that was not written";

    ASSERT_EQ(chmod("m.mp3", 0644), 0);
    EXPECT_TRUE(segment());
    EXPECT_TRUE(segment());
    EXPECT_TRUE(seam.TakeBoxTexts().empty());
    ASSERT_EQ(map.Mp1().Count(), 2);
    // The second segment reuses name record 0 written by the first, so the .MP3 file and the list
    // both hold one entry.
    ASSERT_EQ(map.Mp3().Count(), 1) << "the second segment finds the name of the first";
    EXPECT_EQ(e.NameList().Count(), 1);
    for (int32_t i = 0; i < 2; ++i) {
        LineRecord line;
        ASSERT_EQ(map.Mp1().Read(i, line), 1);
        const bool named = GetParam().street[0] != '\0';
        EXPECT_EQ(+line.name1, named ? 0 : -1) << "line " << i;
        // A street name goes to name1 and adds no block. A ZIP alone creates a block per line, so
        // line i gets block i.
        EXPECT_EQ(+line.addressBlock, named ? -1 : i) << "line " << i;
    }
}

// CaseName names each instance after the case's first field, StreetName or ZipCode.
INSTANTIATE_TEST_SUITE_P(Names, StreetEditorFailedName,
                         testing::Values(FailedNameCase{"StreetName", "OAK ROAD", ""},
                                         FailedNameCase{"ZipCode", "", "12345"}),
                         testing_support::CaseName());

}  // namespace
