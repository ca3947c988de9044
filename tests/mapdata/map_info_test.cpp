// The .MP5 point information text: reading entries, appending them, and imported points with
// their information.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "mapdata/import_point.h"
#include "mapdata/info_reader.h"
#include "mapdata/info_writer.h"
#include "mapdata/lambert_projection.h"
#include "mapdata/map_file.h"
#include "platform/native_file.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::ByteWriter;
using testing_support::ReadFileText;
using testing_support::RecordingSeam;
using testing_support::WriteFileText;

// Both access bits, for opening the map set read-write.
constexpr uint32_t READ_WRITE = platform::GENERIC_READ | platform::GENERIC_WRITE;

// A banner line, then two title lines before the first mark, then three entries. Each entry starts
// at a line beginning "*---", and the third mark carries text after it.
const char* const THREE_ENTRIES =
    "VEXMOOR ROADATLAS MP5\r\n"
    "Phone\r\n"
    "Open\r\n"
    "*---\r\n"
    "entry 0 line 1\r\n"
    "*---\r\n"
    "entry 1 line 1\r\n"
    "entry 1 line 2\r\n"
    "*--- marks may carry text\r\n"
    "entry 2 line 1\r\n";

// Collects an entry's lines until ReadLine returns 0. The buffer holds one piece plus its
// terminator.
std::vector<std::string> ReadEntry(InfoReader& r) {
    std::vector<std::string> lines;
    char buf[TextFile::kLimit + 1];
    while (r.ReadLine(buf)) lines.push_back(buf);
    // At the end of an entry, ReadLine leaves the buffer empty.
    EXPECT_STREQ(buf, "");
    return lines;
}

// ---- InfoReader -------------------------------------------------------------------------------

TEST(InfoReader, SeekEntryFindsEntriesForwardAndBackward) {
    WriteFileText("city.mp5", THREE_ENTRIES);
    InfoReader r;
    ASSERT_EQ(r.Open("city.mp1"), 1);  // any part file name opens the map's text
    ASSERT_EQ(r.SeekEntry(2), 1);
    EXPECT_EQ(ReadEntry(r), std::vector<std::string>{"entry 2 line 1"});
    ASSERT_EQ(r.SeekEntry(1), 1);  // behind the current entry: rewinds
    EXPECT_EQ(ReadEntry(r), (std::vector<std::string>{"entry 1 line 1", "entry 1 line 2"}));
    ASSERT_EQ(r.SeekEntry(1), 1);  // the same entry again
    EXPECT_EQ(ReadEntry(r).size(), 2u);
    ASSERT_EQ(r.SeekEntry(0), 1);
    EXPECT_EQ(ReadEntry(r), std::vector<std::string>{"entry 0 line 1"});
    // There is no entry 3, and -1 is never an entry. Both seeks fail.
    EXPECT_EQ(r.SeekEntry(3), 0);
    EXPECT_EQ(r.SeekEntry(-1), 0);
}

TEST(InfoReader, ReadLineStopsAtTheNextEntryMark) {
    WriteFileText("city.mp5", THREE_ENTRIES);
    InfoReader r;
    ASSERT_EQ(r.Open("city"), 1);
    ASSERT_EQ(r.SeekEntry(0), 1);
    EXPECT_EQ(ReadEntry(r).size(), 1u);
    char buf[TextFile::kLimit + 1];
    EXPECT_EQ(r.ReadLine(buf), 0);  // still at the mark: it is not consumed
    // Repeated reads at the mark do not move the position.
    const int32_t atMark = r.Tell();
    EXPECT_EQ(r.ReadLine(buf), 0);
    EXPECT_EQ(r.Tell(), atMark);
    // The next entry follows at once, without a rewind.
    ASSERT_EQ(r.SeekEntry(1), 1);
    EXPECT_EQ(ReadEntry(r), (std::vector<std::string>{"entry 1 line 1", "entry 1 line 2"}));
}

// A long line comes in pieces of 99 characters; a piece that happens to begin with "*---" is
// still text of its entry, as every other reader and the rewrite of the text count it.
TEST(InfoReader, LongLinesComeInPiecesAndNeverMakeAnEntry) {
    const std::string longLine = std::string(99, 'a') + "*--- not a mark";
    WriteFileText("city.mp5",
                  "VEXMOOR ROADATLAS MP5\r\n*---\r\n" + longLine + "\r\nshort\r\n*---\r\nlast\r\n");
    InfoReader r;
    ASSERT_EQ(r.Open("city"), 1);
    ASSERT_EQ(r.SeekEntry(0), 1);
    // The 114-character line comes back as a 99-character piece and a 15-character rest.
    EXPECT_EQ(ReadEntry(r),
              (std::vector<std::string>{std::string(99, 'a'), "*--- not a mark", "short"}));
    ASSERT_EQ(r.SeekEntry(1), 1);
    EXPECT_EQ(ReadEntry(r), std::vector<std::string>{"last"});
    EXPECT_EQ(r.SeekEntry(2), 0);
}

// Seeking passes over lines of any length by their start, also from the middle of a line that
// has been given in part.
TEST(InfoReader, SeekingPassesOverHugeLinesAndTheRestOfALineGivenInPart) {
    // The "*---" falls inside the line, well after its start, so it cannot be taken for a mark.
    const std::string huge =
        std::string(TextFile::kChunk, 'h') + "*---" + std::string(2 * TextFile::kChunk, 'i');
    WriteFileText("city.mp5", "VEXMOOR ROADATLAS MP5\r\n*---\r\n" + huge + "\r\n*---\r\n" + huge +
                                  "\r\n*---\r\nlast\r\n");
    InfoReader r;
    ASSERT_EQ(r.Open("city"), 1);
    ASSERT_EQ(r.SeekEntry(1), 1);
    char buf[TextFile::kLimit + 1];
    ASSERT_EQ(r.ReadLine(buf), 1);
    // Only the first 99 characters of the huge line are consumed here.
    EXPECT_EQ(std::string(buf), std::string(99, 'h'));
    ASSERT_EQ(r.SeekEntry(2), 1);  // from inside entry 1's long line
    EXPECT_EQ(ReadEntry(r), std::vector<std::string>{"last"});
    ASSERT_EQ(r.SeekEntry(0), 1);
    size_t pieces = 0;
    while (r.ReadLine(buf)) ++pieces;
    // Ceiling division. A 200-character line, for example, gives (200 + 98) / 99 = 3 pieces of 99,
    // 99 and 2.
    EXPECT_EQ(pieces, (huge.size() + 98) / 99);
}

TEST(InfoReader, NoEntriesAtAll) {
    WriteFileText("city.mp5", "VEXMOOR ROADATLAS MP5\r\nPhone\r\n");
    InfoReader r;
    ASSERT_EQ(r.Open("city"), 1);
    // Without any mark, not even entry 0 exists.
    EXPECT_EQ(r.SeekEntry(0), 0);
}

TEST(InfoReader, NextLineReadsTheTitlesAfterTheBanner) {
    WriteFileText("city.mp5", THREE_ENTRIES);
    InfoReader r;
    ASSERT_EQ(r.Open("city"), 1);
    // -1 starts before the first title. NextLine stops at the first mark, leaving the counter at
    // the number of titles read.
    int32_t counter = -1;
    char buf[TextFile::kLimit + 1];
    std::vector<std::string> titles;
    while (r.NextLine(counter, buf)) titles.push_back(buf);
    EXPECT_EQ(titles, (std::vector<std::string>{"Phone", "Open"}));
    EXPECT_EQ(counter, 2);
    counter = -1;  // restart
    ASSERT_EQ(r.NextLine(counter, buf), 1);
    EXPECT_STREQ(buf, "Phone");
    EXPECT_EQ(counter, 1);
}

TEST(InfoReader, OpenOfAMissingTextFails) {
    // Captures the message box texts that the failing Open posts.
    RecordingSeam seam;
    InfoReader r;
    EXPECT_EQ(r.Open("none"), 0);
    // The message carries the name as given, with ".MP5" appended.
    EXPECT_EQ(seam.TakeBoxTexts(), std::vector<std::string>{"* Can't open file: none.MP5"});
}

// ---- InfoWriter and ImportPoint ------------------------------------------------------------

class MapInfoTest : public testing::Test {
  protected:
    void SetUp() override {
        // Writes the empty part files of map set "city" before each test, so Open has something to
        // open.
        testing_support::WriteEmptyMapSet("city");
        char name[256] = "city";
        ASSERT_EQ(map_.Open(name, READ_WRITE, 0), 1);
    }
    MapFile map_;
};

// BeginEntry writes a mark and returns the new entry's index. A second BeginEntry with no lines
// still leaves a mark, which makes entry 4 and a count of 5.
TEST_F(MapInfoTest, WriterAppendsEntriesAfterTheExistingOnes) {
    WriteFileText("city.mp5", THREE_ENTRIES);
    {
        InfoWriter w;
        ASSERT_EQ(w.Open(map_), 1);
        EXPECT_EQ(w.EntryCount(), 3);
        EXPECT_EQ(w.BeginEntry(), 3);
        ASSERT_EQ(w.WriteLine("new line"), 1);
        EXPECT_EQ(w.BeginEntry(), 4);
        EXPECT_EQ(w.EntryCount(), 5);
    }
    EXPECT_EQ(ReadFileText("city.mp5"),
              std::string(THREE_ENTRIES) + "*---\r\nnew line\r\n*---\r\n");
    InfoReader r;
    ASSERT_EQ(r.Open("city"), 1);
    ASSERT_EQ(r.SeekEntry(3), 1);
    EXPECT_EQ(ReadEntry(r), std::vector<std::string>{"new line"});
}

TEST_F(MapInfoTest, WriterFailsWithoutAnInformationText) {
    RecordingSeam seam;
    std::filesystem::remove("city.mp5");
    InfoWriter w;
    EXPECT_EQ(w.Open(map_), 0);
    // A writer whose Open failed returns -1 for a new entry.
    EXPECT_EQ(w.BeginEntry(), -1);
    ImportPoint p;
    EXPECT_EQ(p.Open(map_), 0);
    // Each failed Open posts its own message.
    EXPECT_EQ(seam.TakeBoxTexts(), (std::vector<std::string>{"* Can't open file: city.MP5",
                                                             "* Can't open file: city.MP5"}));
}

// Only points that wrote information lines get an entry number, in the order they were added. So
// point 4 gets entry 1, and the position-only points get -1.
TEST_F(MapInfoTest, ImportedPointsGetTheirPositionNameAndEntry) {
    {
        ImportPoint p;
        ASSERT_EQ(p.Open(map_), 1);

        // 1: map units given, with two information lines.
        p.Reset();
        p.SetPosition(1000000500, 1000000700);
        p.SetName("CITY HALL");
        p.SetTypeCode("GOVT");
        ASSERT_EQ(p.WriteInfoLine("555-1234"), 1);
        ASSERT_EQ(p.WriteInfoLine("Mon-Fri"), 1);
        ASSERT_EQ(p.AddToMap(), 1);

        // 2: only latitude and longitude: placed by the map's own projection.
        p.Reset();
        p.SetLatLong(40.0, -94.0);
        p.SetName("DEPOT");
        EXPECT_EQ(p.HasNoPosition(), 0);
        ASSERT_EQ(p.AddToMap(), 1);

        // 3: neither: added at (0, 0), no position, and no information.
        p.Reset();
        EXPECT_EQ(p.HasNoPosition(), 1);
        ASSERT_EQ(p.AddToMap(), 1);

        // 4: information again: the entry after the first.
        p.Reset();
        p.SetPosition(1000000900, 1000000100);
        ASSERT_EQ(p.WriteInfoLine("second entry"), 1);
        ASSERT_EQ(p.AddToMap(), 1);
    }  // closes the information text

    PointRecord point;
    ASSERT_EQ(map_.Mp4().Read(0, point), 1);
    // Unary plus gives a plain value to compare.
    EXPECT_EQ(+point.x, 1000000500);
    EXPECT_EQ(+point.infoEntry, 0);
    EXPECT_EQ(point.GetTypeCode(), "GOVT");
    NameRecord name;
    ASSERT_EQ(map_.Mp3().Read(point.name, name), 1);
    EXPECT_EQ(name.Text(), "CITY HALL");

    LambertProjection projection;
    // The test expects the empty map set's own projection to match this one, so point 1 must land
    // where ToMap puts (40, -94).
    ASSERT_EQ(projection.Setup(33, 45, 39, -95, 5.0), 1);
    int32_t x = 0, y = 0;
    ASSERT_EQ(projection.ToMap(x, y, 40.0, -94.0), 1);
    ASSERT_EQ(map_.Mp4().Read(1, point), 1);
    EXPECT_EQ(+point.x, x);
    EXPECT_EQ(+point.y, y);
    EXPECT_EQ(+point.infoEntry, -1);
    // A point with no type code set reads back "none".
    EXPECT_EQ(point.GetTypeCode(), "none");

    ASSERT_EQ(map_.Mp4().Read(2, point), 1);
    EXPECT_EQ(+point.x, 0);
    EXPECT_EQ(+point.y, 0);
    ASSERT_EQ(map_.Mp3().Read(point.name, name), 1);
    // A point added with no name gets the name "no name".
    EXPECT_EQ(name.Text(), "no name");

    ASSERT_EQ(map_.Mp4().Read(3, point), 1);
    EXPECT_EQ(+point.infoEntry, 1);

    // The text now holds one mark per written entry after the banner, and points without
    // information add nothing to it.
    EXPECT_EQ(ReadFileText("city.mp5"),
              "VEXMOOR ROADATLAS MP5\r\n*---\r\n555-1234\r\nMon-Fri\r\n*---\r\nsecond entry\r\n");
}

// An information line that begins like a mark is stored with a leading space. It stays inside its
// entry, and the count remains 2.
TEST_F(MapInfoTest, AnInformationLineLikeAMarkStaysInItsEntry) {
    {
        ImportPoint p;
        ASSERT_EQ(p.Open(map_), 1);
        p.Reset();
        p.SetPosition(1000000500, 1000000700);
        ASSERT_EQ(p.WriteInfoLine("*--- closed ---"), 1);
        ASSERT_EQ(p.AddToMap(), 1);
        p.Reset();
        p.SetPosition(1000000900, 1000000100);
        ASSERT_EQ(p.WriteInfoLine("Books"), 1);
        ASSERT_EQ(p.AddToMap(), 1);
    }
    EXPECT_EQ(map_.CountInfoEntries(), 2);
    PointRecord point;
    ASSERT_EQ(map_.Mp4().Read(1, point), 1);
    ASSERT_EQ(+point.infoEntry, 1);
    InfoReader r;
    ASSERT_EQ(r.Open("city"), 1);
    ASSERT_EQ(r.SeekEntry(0), 1);
    EXPECT_EQ(ReadEntry(r), std::vector<std::string>{" *--- closed ---"});
    ASSERT_EQ(r.SeekEntry(1), 1);
    EXPECT_EQ(ReadEntry(r), std::vector<std::string>{"Books"});
}

// A position given to ImportPoint, and the HasNoPosition result it should give.
struct PositionCase {
    std::string name;
    int32_t x, y;
    double lat, lon;
    int16_t noPosition;
};

class HasNoPositionTest : public testing::TestWithParam<PositionCase> {};

// A position counts only if both x and y, or both latitude and longitude, are non-zero. So x alone
// or latitude alone still yields 1.
TEST_P(HasNoPositionTest, NeedsMapUnitsOrLatitudeAndLongitude) {
    const PositionCase& c = GetParam();
    ImportPoint p;
    p.Reset();
    p.SetPosition(c.x, c.y);
    p.SetLatLong(c.lat, c.lon);
    EXPECT_EQ(p.HasNoPosition(), c.noPosition);
}

INSTANTIATE_TEST_SUITE_P(ImportPoint, HasNoPositionTest,
                         testing::Values(PositionCase{"MapUnits", 5, 6, 0, 0, 0},
                                         PositionCase{"LatLong", 0, 0, 40, -94, 0},
                                         PositionCase{"OnlyX", 5, 0, 0, 0, 1},
                                         PositionCase{"OnlyLatitude", 0, 0, 40, 0, 1},
                                         PositionCase{"Nothing", 0, 0, 0, 0, 1}),
                         testing_support::CaseName());

}  // namespace
