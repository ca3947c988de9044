// Whole map file sets: creation against the fixture writer's empty set, opening with the
// repair of a missing .MP6, the paired address-block access and adding points.
#include "mapdata/map_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/native_file.h"
#include "tests/support/byte_writer.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::ByteWriter;
using testing_support::ReadFileBytes;
using testing_support::RecordingSeam;

// Every Open below passes both flags, so later tests can write into the map they open.
constexpr uint32_t READ_WRITE = platform::GENERIC_READ | platform::GENERIC_WRITE;
// Part extensions from .mp1 to .mp6; the Create test pairs EXTENSIONS[i] with sizes[i].
const char* const EXTENSIONS[] = {".mp1", ".mp2", ".mp3", ".mp4", ".mp5", ".mp6"};

// Gives a writable, zero-filled name, because Create and Open rewrite the name in place (for
// example "new.MP3" becomes "new"); strncpy copies at most 255 chars, so the last byte stays the
// terminator.
struct NameBuffer {
    explicit NameBuffer(const char* text) { std::strncpy(buf, text, sizeof(buf) - 1); }
    char buf[256] = {};
};

// A map with `lines` lines (the first without a block, the others with blocks 0, 1, ...),
// as many blocks, and `zip4Records` ZIP+4 records; no .MP6 at all when zip4Records < 0.
void WriteMapWithBlocks(const std::string& base, int lines, int zip4Records) {
    // Start from the fixture's empty set so every part exists, then overwrite the .mp1, .mp2 and,
    // when asked, the .mp6.
    testing_support::WriteEmptyMapSet(base);
    ByteWriter mp1;
    testing_support::Mp1HeaderFields h1;
    h1.recordCount = lines;
    testing_support::WriteMp1Header(mp1, h1);
    for (int i = 0; i < lines; ++i) {
        testing_support::WriteLine(
            mp1, {.x1 = 10, .y1 = 20, .x2 = 30, .y2 = 40, .addressBlock = i == 0 ? -1 : i - 1});
    }
    mp1.WriteTo(base + ".mp1");
    ByteWriter mp2;
    auto h2 = testing_support::Mp2Defaults();
    h2.recordCount = lines - 1;
    testing_support::WritePartHeader(mp2, h2, 64);
    for (int i = 1; i < lines; ++i) {
        testing_support::WriteAddressBlock(
            mp2, {.owner = i, .leftFrom = 100 * i + 1, .leftTo = 100 * i + 99, .suffix = "N"});
    }
    mp2.WriteTo(base + ".mp2");
    // A negative count removes the .mp6 that WriteEmptyMapSet made.
    if (zip4Records < 0) {
        std::filesystem::remove(base + ".mp6");
        return;
    }
    ByteWriter mp6;
    auto h6 = testing_support::Mp6Defaults();
    // The ZIP+4 count is set apart from the block count; each record holds "0001" on the left and
    // "0002" on the right.
    h6.recordCount = zip4Records;
    testing_support::WritePartHeader(mp6, h6, 64);
    for (int i = 0; i < zip4Records; ++i)
        testing_support::WriteZip4(mp6, {.left = "0001", .right = "0002"});
    mp6.WriteTo(base + ".mp6");
}

// ---- Create and open ---------------------------------------------------------------------------

TEST(MapFileSet, CreateWritesTheSixFilesOfAnEmptyMap) {
    MapFile map;
    NameBuffer name("new.MP3");  // any part file name gives the base
    ASSERT_EQ(map.Create(name.buf), 1);
    // Create cuts the extension off the caller's buffer.
    EXPECT_STREQ(name.buf, "new");
    testing_support::WriteEmptyMapSet("ref");
    // Byte sizes of an empty map's six parts, matched file by file against the fixture's own empty
    // set.
    const size_t sizes[] = {512, 64, 128, 64, 23, 64};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(EXTENSIONS[i]);
        const auto made = ReadFileBytes(std::string("new") + EXTENSIONS[i]);
        EXPECT_EQ(made.size(), sizes[i]);
        EXPECT_EQ(made, ReadFileBytes(std::string("ref") + EXTENSIONS[i]));
    }
}

TEST(MapFileSet, CreateStopsAtTheFirstPartThatCannotBeMade) {
    RecordingSeam seam;
    // Parts are made in order, so .mp2 exists afterwards while .mp4 and .mp5 were never attempted.
    std::filesystem::create_directory("new.mp3");  // a folder where the names should go
    MapFile map;
    NameBuffer name("new");
    EXPECT_EQ(map.Create(name.buf), 0);
    // The box names only the first part that failed.
    EXPECT_EQ(seam.TakeBoxTexts(), std::vector<std::string>{"* Can't create file: new.mp3"});
    EXPECT_TRUE(std::filesystem::exists("new.mp2"));
    EXPECT_FALSE(std::filesystem::exists("new.mp4"));
    EXPECT_FALSE(std::filesystem::exists("new.mp5"));
}

TEST(MapFileSet, OpenReadsTheHeadersWithoutAMessage) {
    RecordingSeam seam;
    testing_support::WriteEmptyMapSet("city");
    ByteWriter mp1;
    testing_support::Mp1HeaderFields h;
    h.title = "CITY OF TESTS";
    h.mileScale = 2.0;
    testing_support::WriteMp1Header(mp1, h);
    mp1.WriteTo("city.mp1");
    MapFile map;
    NameBuffer name("city.mp1");
    ASSERT_EQ(map.Open(name.buf, READ_WRITE, 0), 1);
    EXPECT_STREQ(name.buf, "city");
    EXPECT_EQ(map.Mp1().Header().GetTitle(), "CITY OF TESTS");
    EXPECT_EQ(map.Mp1().Header().GetMileScale(), 2.0);
    // Unary + hands EXPECT_EQ the field's value rather than the field itself; -1 means no boundary
    // chain in the empty set.
    EXPECT_EQ(+map.Mp3().Header().boundaryHead, -1);
    EXPECT_TRUE(seam.TakeBoxTexts().empty());
    map.Close();
    // Opening and closing leaves the .mp1 identical byte for byte.
    EXPECT_EQ(ReadFileBytes("city.mp1"), mp1.Bytes());  // nothing written back
}

TEST(MapFileSet, AnOlderMapWithoutMp6GetsAnEmptyOne) {
    RecordingSeam seam;
    WriteMapWithBlocks("old", 3, -1);
    MapFile map;
    NameBuffer name("old");
    ASSERT_EQ(map.Open(name.buf, READ_WRITE, 0), 1);
    // The repair is announced in a box even though Open succeeds.
    EXPECT_EQ(seam.TakeBoxTexts(),
              std::vector<std::string>{"* Adding empty ZIP4 map file (.MP6) to older version."});
    ByteWriter expected;
    testing_support::WritePartHeader(expected, testing_support::Mp6Defaults(), 64);
    EXPECT_EQ(ReadFileBytes("old.mp6"), expected.Bytes());
    // Only a 64-byte header is written, with no records, although the map has two blocks.
    EXPECT_EQ(ReadFileBytes("old.mp6").size(), 64u);
}

TEST(MapFileSet, OpenOfAMissingPartFails) {
    RecordingSeam seam;
    testing_support::WriteEmptyMapSet("city");
    std::filesystem::remove("city.mp3");
    MapFile map;
    NameBuffer name("city");
    EXPECT_EQ(map.Open(name.buf, READ_WRITE, 0), 0);
    // A missing part fails the whole open and names that part's path.
    EXPECT_EQ(seam.TakeBoxTexts(), std::vector<std::string>{"* Can't open file: city.mp3"});
}

TEST(MapFileSet, ExistsLooksForTheLineFile) {
    testing_support::WriteEmptyMapSet("city");
    EXPECT_EQ(MapFile::Exists("city"), 1);
    EXPECT_EQ(MapFile::Exists("CITY"), 1);  // stored names match in any case
    EXPECT_EQ(MapFile::Exists("town"), 0);
    // An empty base name finds no line file.
    EXPECT_EQ(MapFile::Exists(""), 0);
    std::filesystem::remove("city.mp1");
    EXPECT_EQ(MapFile::Exists("city"), 0);
}

// ---- Address blocks ---------------------------------------------------------------------------

// Maps made before ZIP+4 add-ons got an empty .MP6 when first opened: their blocks must
// still read, without add-ons.
TEST(MapFileSet, BlocksOfAMapWithAnEmptyMp6StillRead) {
    RecordingSeam seam;
    WriteMapWithBlocks("old", 3, -1);
    MapFile map;
    NameBuffer name("old");
    ASSERT_EQ(map.Open(name.buf, READ_WRITE, 0), 1);
    // Discards the .mp6 repair box, which is not under test here.
    seam.TakeBoxTexts();
    AddressBlockRecord block;
    Zip4Record zip4;
    // Preloaded so the read is seen to clear the left ZIP+4 when the .mp6 has no record.
    zip4.SetLeft("9999");
    ASSERT_EQ(map.ReadAddressBlock(1, block, zip4), 1);
    EXPECT_EQ(+block.owner, 2);
    EXPECT_EQ(+block.leftFrom, 201);
    EXPECT_EQ(zip4.GetLeft(), "");
    // With three lines there are only blocks 0 and 1, so index 2 fails and the record comes back
    // with owner -1.
    EXPECT_EQ(map.ReadAddressBlock(2, block, zip4), 0);  // no such block
    EXPECT_EQ(+block.owner, -1);
}

TEST(MapFileSet, BlocksReadWithTheirZip4Records) {
    WriteMapWithBlocks("city", 3, 2);
    MapFile map;
    NameBuffer name("city");
    ASSERT_EQ(map.Open(name.buf, READ_WRITE, 0), 1);
    AddressBlockRecord block;
    Zip4Record zip4;
    // Block 0 is read together with the ZIP+4 record at the same index.
    ASSERT_EQ(map.ReadAddressBlock(0, block, zip4), 1);
    EXPECT_EQ(+block.leftTo, 199);
    EXPECT_EQ(zip4.GetLeft(), "0001");
    EXPECT_EQ(zip4.GetRight(), "0002");
}

TEST(MapFileSet, WriteAddressBlockPadsTheMp6OnlyUpToTheBlockCount) {
    WriteMapWithBlocks("old", 4, 0);  // three blocks, no add-ons
    {
        MapFile map;
        NameBuffer name("old");
        ASSERT_EQ(map.Open(name.buf, READ_WRITE, 0), 1);
        AddressBlockRecord block;
        block.owner = 3;
        Zip4Record zip4;
        zip4.SetLeft("4321");
        // Writing block 2 pads the empty .mp6 up to three records, the block count, and no
        // further.
        ASSERT_EQ(map.WriteAddressBlock(2, block, zip4), 1);
        EXPECT_EQ(map.Mp6().Count(), 3);
        // A damaged link far beyond the count writes nothing at all.
        EXPECT_EQ(map.WriteAddressBlock(1000000, block, zip4), 0);
        EXPECT_EQ(map.Mp6().Count(), 3);
    }
    // A 64-byte header plus three 8-byte ZIP+4 records; the .mp2 keeps its three 36-byte blocks.
    EXPECT_EQ(ReadFileBytes("old.mp6").size(), 64u + 3 * 8);
    EXPECT_EQ(ReadFileBytes("old.mp2").size(), 64u + 3 * 36);
}

TEST(MapFileSet, GetAddressBlockCreatesAndLinksABlockForALineWithoutOne) {
    WriteMapWithBlocks("city", 3, 2);
    {
        MapFile map;
        NameBuffer name("city");
        ASSERT_EQ(map.Open(name.buf, READ_WRITE, 0), 1);
        AddressBlockRecord block;
        Zip4Record zip4;
        EXPECT_EQ(map.GetAddressBlock(0, block, zip4), 2);
        EXPECT_EQ(+block.owner, 0);
        // A second call returns the same block 2 instead of adding another.
        EXPECT_EQ(map.GetAddressBlock(0, block, zip4), 2);  // now linked
        EXPECT_EQ(map.GetAddressBlock(2, block, zip4), 1);  // an existing block
        EXPECT_EQ(+block.leftFrom, 201);
        // Lines run from 0 to 2, so 3 and -1 both give -1.
        EXPECT_EQ(map.GetAddressBlock(3, block, zip4), -1);  // no such line
        EXPECT_EQ(map.GetAddressBlock(-1, block, zip4), -1);
        // Creating a block adds no lines.
        EXPECT_EQ(map.Mp1().Count(), 3);
    }
    ByteWriter mp2;
    auto h2 = testing_support::Mp2Defaults();
    h2.recordCount = 3;
    testing_support::WritePartHeader(mp2, h2, 64);
    testing_support::WriteAddressBlock(mp2,
                                       {.owner = 1, .leftFrom = 101, .leftTo = 199, .suffix = "N"});
    testing_support::WriteAddressBlock(mp2,
                                       {.owner = 2, .leftFrom = 201, .leftTo = 299, .suffix = "N"});
    // The new block is appended third, with only its owner set.
    testing_support::WriteAddressBlock(mp2, {.owner = 0});
    EXPECT_EQ(ReadFileBytes("city.mp2"), mp2.Bytes());

    ByteWriter mp1;
    testing_support::Mp1HeaderFields h1;
    h1.recordCount = 3;
    testing_support::WriteMp1Header(mp1, h1);
    testing_support::WriteLine(mp1, {.x1 = 10, .y1 = 20, .x2 = 30, .y2 = 40, .addressBlock = 2});
    testing_support::WriteLine(mp1, {.x1 = 10, .y1 = 20, .x2 = 30, .y2 = 40, .addressBlock = 0});
    testing_support::WriteLine(mp1, {.x1 = 10, .y1 = 20, .x2 = 30, .y2 = 40, .addressBlock = 1});
    EXPECT_EQ(ReadFileBytes("city.mp1"), mp1.Bytes());

    ByteWriter mp6;
    auto h6 = testing_support::Mp6Defaults();
    h6.recordCount = 3;
    testing_support::WritePartHeader(mp6, h6, 64);
    testing_support::WriteZip4(mp6, {.left = "0001", .right = "0002"});
    testing_support::WriteZip4(mp6, {.left = "0001", .right = "0002"});
    // The .mp6 grows to match with an empty record for block 2.
    testing_support::WriteZip4(mp6, {});
    EXPECT_EQ(ReadFileBytes("city.mp6"), mp6.Bytes());
}

// ---- Points and the information text ----------------------------------------------------------

TEST(MapFileSet, AddPointAddsANameAndAPointAndWidensTheMap) {
    testing_support::WriteEmptyMapSet("city");
    {
        MapFile map;
        NameBuffer name("city");
        ASSERT_EQ(map.Open(name.buf, READ_WRITE, 0), 1);
        std::string pointName, type;
        // An empty name and type are filled in as "no name" and "none"; the result 0, and then 1,
        // is the index at which each point is written below.
        EXPECT_EQ(map.AddPoint(500, 700, pointName, type, 0), 0);
        EXPECT_EQ(pointName, "no name");
        EXPECT_EQ(type, "none");
        // The name is kept to its first 29 characters.
        std::string second = "A NAME LONGER THAN TWENTY-NINE CHARACTERS", type2 = "SCHOOL";
        EXPECT_EQ(map.AddPoint(600, 650, second, type2, 0), 1);
    }
    ByteWriter mp1;
    testing_support::Mp1HeaderFields h1;
    // The two points widen the bounds by 2 on each side: x 500 and 600 give 498..602, y 700 and
    // 650 give 648..702.
    h1.minX = 498, h1.minY = 648, h1.maxX = 602, h1.maxY = 702;
    testing_support::WriteMp1Header(mp1, h1);
    EXPECT_EQ(ReadFileBytes("city.mp1"), mp1.Bytes());

    ByteWriter mp3;
    auto h3 = testing_support::Mp3Defaults();
    h3.recordCount = 2;
    testing_support::WritePartHeader(mp3, h3, 128);
    // Each point gets a kind-1 name whose firstItem is the point's index and whose bounds are the
    // point itself.
    testing_support::WriteName(mp3, {.text = "no name",
                                     .kind = 1,
                                     .firstItem = 0,
                                     .minX = 500,
                                     .minY = 700,
                                     .maxX = 500,
                                     .maxY = 700});
    testing_support::WriteName(mp3, {.text = "A NAME LONGER THAN TWENTY-NIN",
                                     .kind = 1,
                                     .firstItem = 1,
                                     .minX = 600,
                                     .minY = 650,
                                     .maxX = 600,
                                     .maxY = 650});
    EXPECT_EQ(ReadFileBytes("city.mp3"), mp3.Bytes());

    ByteWriter mp4;
    auto h4 = testing_support::Mp4Defaults();
    h4.recordCount = 2;
    testing_support::WritePartHeader(mp4, h4, 64);
    // Each point links its name by index.
    testing_support::WritePoint(mp4, {.x = 500, .y = 700, .name = 0, .typeCode = "none"});
    testing_support::WritePoint(mp4, {.x = 600, .y = 650, .name = 1, .typeCode = "SCHOOL"});
    EXPECT_EQ(ReadFileBytes("city.mp4"), mp4.Bytes());
}

TEST(MapFileSet, InfoFileNameAndEntryCount) {
    RecordingSeam seam;
    testing_support::WriteEmptyMapSet("city");
    MapFile map;
    NameBuffer name("city");
    ASSERT_EQ(map.Open(name.buf, READ_WRITE, 0), 1);
    // Built from the base name with an upper-case ".MP5".
    EXPECT_EQ(map.InfoFileName(), "city.MP5");
    EXPECT_EQ(map.CountInfoEntries(), 0);
    testing_support::WriteFileText(
        "city.mp5", "VEXMOOR ROADATLAS MP5\r\nPhone\r\n*---\r\na\r\n*---x\r\n*--\r\n*---\r\n");
    // Matches the three lines that begin with "*---"; the "*--" line is not counted.
    EXPECT_EQ(map.CountInfoEntries(), 3);
    std::filesystem::remove("city.mp5");
    // With the .mp5 gone the count is -1, and no box is shown.
    EXPECT_EQ(map.CountInfoEntries(), -1);
    EXPECT_TRUE(seam.TakeBoxTexts().empty());
}

TEST(Mp1Header, ExtendBoundsKeepsPointsOffTheEdge) {
    Mp1Header h;
    // The first point sets the bounds to the point plus or minus 2: x 498..502, y 698..702.
    h.ExtendBounds(500, 700);
    int32_t x1, y1, x2, y2;
    h.GetBounds(x1, y1, x2, y2);
    EXPECT_EQ(x1, 498);
    EXPECT_EQ(y1, 698);
    EXPECT_EQ(x2, 502);
    EXPECT_EQ(y2, 702);
    h.ExtendBounds(500, 0);  // no position: ignored
    // Moves only the edges it passes: maxX becomes 552 and minY 648.
    h.ExtendBounds(550, 650);
    h.GetBounds(x1, y1, x2, y2);
    EXPECT_EQ(x1, 498);
    EXPECT_EQ(y1, 648);
    EXPECT_EQ(x2, 552);
    EXPECT_EQ(y2, 702);
    h.ExtendBounds(520, 680);  // inside: unchanged
    h.GetBounds(x1, y1, x2, y2);
    EXPECT_EQ(x1, 498);
    EXPECT_EQ(x2, 552);
    h.SetBounds(0, 0, 0, 0);
    // All-zero bounds count as unset, since x1 ends at 2147483645 rather than 0; x2 stops at
    // INT32_MAX instead of adding 2.
    h.ExtendBounds(2147483647, 2147483647);
    h.GetBounds(x1, y1, x2, y2);
    EXPECT_EQ(x2, 2147483647);
    EXPECT_EQ(x1, 2147483645);
}

}  // namespace
