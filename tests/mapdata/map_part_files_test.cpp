// The part-file classes read files written by the fixture writer, and what they write is
// checked byte by byte against it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapdata/mp1_file.h"
#include "mapdata/mp2_file.h"
#include "mapdata/mp3_file.h"
#include "mapdata/mp4_file.h"
#include "mapdata/mp6_file.h"
#include "platform/native_file.h"
#include "tests/support/byte_writer.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::ByteWriter;
using testing_support::ReadFileBytes;

// Every Open below asks for both rights, because most tests write through the file after reading
// it.
constexpr uint32_t READ_WRITE = platform::GENERIC_READ | platform::GENERIC_WRITE;

// The x ends stay at 1000 and 2000, so the keys expected from these lines follow from y1 and y2
// alone; name1 defaults to -1 when no name is given.
testing_support::LineFields Line(int32_t y1, int32_t y2, int32_t name1 = -1) {
    return {.x1 = 1000, .y1 = y1, .x2 = 2000, .y2 = y2, .name1 = name1};
}

// A .MP1 file with the given lines and a header that counts them.
void WriteLines(const std::string& path, const std::vector<testing_support::LineFields>& lines,
                int32_t sortSize = 100000) {
    // The header count comes from the vector, so an empty vector gives a header with a count of 0.
    // The sortSize default of 100000 is the threshold the key test relies on.
    ByteWriter w;
    testing_support::Mp1HeaderFields h;
    h.recordCount = static_cast<int32_t>(lines.size());
    h.sortSize = sortSize;
    testing_support::WriteMp1Header(w, h);
    for (const auto& line : lines) testing_support::WriteLine(w, line);
    w.WriteTo(path);
}

// Compares every byte of the record, so a failed read must leave it byte-equal to a
// default-constructed LineRecord, not just in the fields a test looks at.
std::vector<uint8_t> LineBytes(const LineRecord& rec) {
    const auto* p = reinterpret_cast<const uint8_t*>(&rec);
    return std::vector<uint8_t>(p, p + sizeof(rec));
}

// ---- .MP1 ------------------------------------------------------------------------------------

TEST(Mp1File, ReadsClampToTheLastLineAndRefuseNegativeIndexes) {
    WriteLines("a.mp1", {Line(10, 20, 7), Line(30, 40, 8), Line(50, 60, 9)});
    Mp1File f;
    ASSERT_EQ(f.Open("a.mp1", READ_WRITE, 0), 1);
    EXPECT_EQ(f.Header().GetRecordCount(), 3);
    LineRecord rec;
    ASSERT_EQ(f.Read(1, rec), 1);
    EXPECT_EQ(+rec.y1, 30);
    EXPECT_EQ(+rec.name1, 8);
    // Index 13 is past the last index, 2. An .MP1 read clamps to the last line, so it succeeds and
    // returns name 9.
    ASSERT_EQ(f.Read(3 + 10, rec), 1);
    EXPECT_EQ(+rec.name1, 9);
    ASSERT_EQ(f.ReadCached(3 + 10, rec), 1);
    EXPECT_EQ(+rec.name1, 9);
    // Negative indexes are not clamped: the read fails and the record is reset to its cleared
    // state.
    EXPECT_EQ(f.Read(-1, rec), 0);
    EXPECT_EQ(LineBytes(rec), LineBytes(LineRecord()));
    EXPECT_EQ(f.ReadCached(-1, rec), 0);
    EXPECT_EQ(LineBytes(rec), LineBytes(LineRecord()));
}

TEST(Mp1File, ReadOfAnEmptyFileGivesAClearedLine) {
    WriteLines("a.mp1", {});
    Mp1File f;
    ASSERT_EQ(f.Open("a.mp1", READ_WRITE, 0), 1);
    LineRecord rec;
    // y1 is preset to 77 so the comparison below shows that the failed read actively cleared the
    // record.
    rec.y1 = 77;
    EXPECT_EQ(f.Read(0, rec), 0);
    EXPECT_EQ(LineBytes(rec), LineBytes(LineRecord()));
}

TEST(Mp1File, WriteStopsAtTheCountAndOnlyAppendRaisesIt) {
    WriteLines("a.mp1", {Line(10, 20)});
    {
        Mp1File f;
        ASSERT_EQ(f.Open("a.mp1", READ_WRITE, 0), 1);
        LineRecord rec;
        // The next Write asks for index 6 while the count is 1, so the clamped write goes to the
        // count but leaves the count at 1.
        rec.x1 = 5, rec.y1 = 6, rec.x2 = 7, rec.y2 = 8;
        EXPECT_EQ(f.Write(1 + 5, rec), 1);  // lands at index 1
        EXPECT_EQ(f.Header().GetRecordCount(), 1);
        EXPECT_EQ(f.Write(-1, rec), 0);
        // y2 changes before Append so the expected bytes show that Append overwrote the record
        // that Write put at index 1.
        rec.y2 = 9;
        EXPECT_EQ(f.Append(rec), 1);  // overwrites index 1, count 2
        EXPECT_EQ(f.Header().GetRecordCount(), 2);
    }
    // f has been closed by now, so the file holds the raised count of 2 and exactly two lines: the
    // original and the appended one.
    ByteWriter expected;
    testing_support::Mp1HeaderFields h;
    h.recordCount = 2;
    testing_support::WriteMp1Header(expected, h);
    testing_support::WriteLine(expected, Line(10, 20));
    testing_support::WriteLine(expected, {.x1 = 5, .y1 = 6, .x2 = 7, .y2 = 9});
    EXPECT_EQ(ReadFileBytes("a.mp1"), expected.Bytes());
}

TEST(Mp1File, KeyIsTheHigherEndUnlessTheLineIsTallerThanTheSortSize) {
    WriteLines(
        "a.mp1",
        {Line(500, 300), Line(300, 500), Line(1000, 151000), Line(-50, -20), Line(0, 100000)},
        100000);
    Mp1File f;
    ASSERT_EQ(f.Open("a.mp1", READ_WRITE, 0), 1);
    EXPECT_EQ(f.Count(), 5);
    EXPECT_EQ(f.Key(0), 500);
    EXPECT_EQ(f.Key(1), 500);
    EXPECT_EQ(f.Key(2), 0);  // 150,000 tall
    // -20 is the higher of -50 and -20: the key is the larger y, not the larger absolute value.
    EXPECT_EQ(f.Key(3), -20);
    EXPECT_EQ(f.Key(4), 100000);  // exactly the sort size still counts
}

TEST(Mp1File, SwapExchangesTwoLinesOnDisk) {
    WriteLines("a.mp1", {Line(10, 20, 1), Line(30, 40, 2), Line(50, 60, 3)});
    {
        Mp1File f;
        ASSERT_EQ(f.Open("a.mp1", READ_WRITE, 0), 1);
        f.Swap(0, 2);
    }
    ByteWriter expected;
    testing_support::Mp1HeaderFields h;
    h.recordCount = 3;
    testing_support::WriteMp1Header(expected, h);
    testing_support::WriteLine(expected, Line(50, 60, 3));
    testing_support::WriteLine(expected, Line(30, 40, 2));
    testing_support::WriteLine(expected, Line(10, 20, 1));
    EXPECT_EQ(ReadFileBytes("a.mp1"), expected.Bytes());
}

// ---- .MP2 ------------------------------------------------------------------------------------

void WriteBlocks(const std::string& path,
                 const std::vector<testing_support::AddressBlockFields>& blocks) {
    // Uses the .MP2 default header with only the record count replaced.
    ByteWriter w;
    auto h = testing_support::Mp2Defaults();
    h.recordCount = static_cast<int32_t>(blocks.size());
    testing_support::WritePartHeader(w, h, 64);
    for (const auto& b : blocks) testing_support::WriteAddressBlock(w, b);
    w.WriteTo(path);
}

TEST(Mp2File, ReadsDoNotClampAndFailWithAClearedBlock) {
    WriteBlocks("a.mp2", {{.owner = 4, .leftFrom = 1, .leftTo = 99}, {.owner = 5}});
    Mp2File f;
    ASSERT_EQ(f.Open("a.mp2", READ_WRITE, 0), 1);
    AddressBlockRecord b;
    ASSERT_EQ(f.Read(0, b), 1);
    EXPECT_EQ(+b.owner, 4);
    EXPECT_EQ(+b.leftTo, 99);
    ASSERT_EQ(f.ReadCached(1, b), 1);
    EXPECT_EQ(+b.owner, 5);
    // Index 2 equals the count. Unlike .MP1, .MP2 does not clamp, so the cached read fails too and
    // clears the block, leaving owner -1.
    EXPECT_EQ(f.ReadCached(2, b), 0);
    EXPECT_EQ(+b.owner, -1);
    EXPECT_EQ(f.Read(7, b), 0);
    EXPECT_EQ(+b.owner, -1);
    // leftZip reading -1 shows that the failed read cleared the other fields as well as owner.
    EXPECT_EQ(f.Read(-1, b), 0);
    EXPECT_EQ(+b.leftZip, -1);
}

// A block link of a damaged line may hold any number: writing there must not grow the file
// to gigabytes. Blocks are written only up to the count (the count itself is the next append).
TEST(Mp2File, WriteBeyondTheCountIsRefused) {
    WriteBlocks("a.mp2", {{.owner = 0}});
    const size_t before = ReadFileBytes("a.mp2").size();
    {
        Mp2File f;
        ASSERT_EQ(f.Open("a.mp2", READ_WRITE, 0), 1);
        AddressBlockRecord b;
        b.owner = 3;
        EXPECT_EQ(f.Write(50000000, b), 0);
        // Index 2 is one past the count of 1 and is refused as well, so the limit is exactly the
        // count.
        EXPECT_EQ(f.Write(2, b), 0);
        EXPECT_EQ(f.Write(-1, b), 0);
    }
    // An unchanged size shows that none of the refused writes reached the disk.
    EXPECT_EQ(ReadFileBytes("a.mp2").size(), before);
    {
        Mp2File f;
        ASSERT_EQ(f.Open("a.mp2", READ_WRITE, 0), 1);
        AddressBlockRecord b;
        b.owner = 3;
        EXPECT_EQ(f.Write(1, b), 1);  // at the count: allowed, count unchanged
        EXPECT_EQ(f.Count(), 1);
    }
    // The single accepted write at the count added one block to the file, so one block takes 36
    // bytes.
    EXPECT_EQ(ReadFileBytes("a.mp2").size(), before + 36);
}

TEST(Mp2File, FindFreeGivesTheFirstBlockWithoutOwner) {
    // Owners 0 and 1 are taken. The first owner of -1 is at index 2, and the free block at 3 is
    // not the one reported.
    WriteBlocks("a.mp2", {{.owner = 0}, {.owner = 1}, {.owner = -1}, {.owner = -1}});
    Mp2File f;
    ASSERT_EQ(f.Open("a.mp2", READ_WRITE, 0), 1);
    EXPECT_EQ(f.FindFree(), 2);
    WriteBlocks("b.mp2", {{.owner = 0}});
    // The same object reopened on another file: with no block free, FindFree gives -1.
    ASSERT_EQ(f.Open("b.mp2", READ_WRITE, 0), 1);
    EXPECT_EQ(f.FindFree(), -1);
}

// ---- .MP3 ------------------------------------------------------------------------------------

void WriteNames(const std::string& path, const std::vector<std::string>& texts,
                int32_t firstEditable) {
    ByteWriter w;
    auto h = testing_support::Mp3Defaults();
    h.recordCount = static_cast<int32_t>(texts.size());
    h.at54 = firstEditable;
    testing_support::WritePartHeader(w, h, 128);
    // Each text becomes one name record; the empty strings make the empty slots that FindFree
    // looks for.
    for (const auto& t : texts) testing_support::WriteName(w, {.text = t});
    w.WriteTo(path);
}

TEST(Mp3File, AddReusesTheFirstEmptySlotFromTheFirstEditableIndex) {
    WriteNames("a.mp3", {"MAIN", "", "OAK", "", "ELM"}, 2);
    Mp3File f;
    ASSERT_EQ(f.Open("a.mp3", READ_WRITE, 0), 1);
    EXPECT_EQ(f.FindFree(), 3);  // slot 1 is empty but below the first editable index
    NameRecord name;
    name.SetText("PINE");
    name.kind = NameRecord::KIND_POINT;
    // With 1 as its second argument, Add reuses free slot 3, so the count stays 5.
    EXPECT_EQ(f.Add(name, 1), 3);
    EXPECT_EQ(f.Count(), 5);
    EXPECT_EQ(f.FindFree(), 5);  // none left: the count
    // With no slot free, Add writes at the count, 5, and the count grows to 6.
    EXPECT_EQ(f.Add(name, 1), 5);
    EXPECT_EQ(f.Count(), 6);
    // With 0 as the second argument the name also lands at the end, index 6, and the count becomes
    // 7.
    EXPECT_EQ(f.Add(name, 0), 6);
    EXPECT_EQ(f.Count(), 7);
    NameRecord back;
    ASSERT_EQ(f.Read(3, back), 1);
    EXPECT_EQ(back.Text(), "PINE");
    ASSERT_EQ(f.Read(100, back), 1);  // clamps to the last name
    EXPECT_EQ(back.Text(), "PINE");
}

TEST(Mp3File, CountAndNamesReachTheFileAtClose) {
    WriteNames("a.mp3", {"MAIN"}, 0);
    {
        Mp3File f;
        ASSERT_EQ(f.Open("a.mp3", READ_WRITE, 0), 1);
        NameRecord name;
        name.SetText("OAK");
        ASSERT_EQ(f.Add(name, 0), 1);
    }
    // Expected bytes are the defaults with count 2 and the names MAIN then OAK. Adding a name
    // changes no other header field.
    ByteWriter expected;
    auto h = testing_support::Mp3Defaults();
    h.recordCount = 2;
    testing_support::WritePartHeader(expected, h, 128);
    testing_support::WriteName(expected, {.text = "MAIN"});
    testing_support::WriteName(expected, {.text = "OAK"});
    EXPECT_EQ(ReadFileBytes("a.mp3"), expected.Bytes());
}

// ---- .MP4 ------------------------------------------------------------------------------------

void WritePoints(const std::string& path, const std::vector<testing_support::PointFields>& points,
                 int32_t sortedCount) {
    ByteWriter w;
    auto h = testing_support::Mp4Defaults();
    h.recordCount = static_cast<int32_t>(points.size());
    h.at54 = sortedCount;
    testing_support::WritePartHeader(w, h, 64);
    for (const auto& p : points) testing_support::WritePoint(w, p);
    w.WriteTo(path);
}

TEST(Mp4File, AddReusesTheFirstDeletedPointFromTheSortedCount) {
    // flags 1 marks a point deleted. With sorted count 1, point 0 lies inside the sorted part and
    // point 2 is the first deleted point after it.
    WritePoints("a.mp4", {{.y = 30, .flags = 1}, {.y = 20}, {.y = 10, .flags = 1}, {.y = 5}}, 1);
    Mp4File f;
    ASSERT_EQ(f.Open("a.mp4", READ_WRITE, 0), 1);
    EXPECT_EQ(f.FindFree(), 2);  // point 0 is deleted but inside the sorted part
    PointRecord p;
    p.y = 99;
    // Add reuses deleted point 2: the count stays 4, and Key(2) now reads the new y, 99.
    EXPECT_EQ(f.Add(p, 1), 2);
    EXPECT_EQ(f.Count(), 4);
    EXPECT_EQ(f.Key(2), 99);
    // No deleted point is left from index 1 on, so Add appends at 4.
    EXPECT_EQ(f.Add(p, 1), 4);
    EXPECT_EQ(f.Count(), 5);
    // Point 3 had y 5 and point 0 had y 30, so after the swap the keys show the points exchanged
    // places.
    f.Swap(0, 3);
    EXPECT_EQ(f.Key(0), 5);
    EXPECT_EQ(f.Key(3), 30);
    // A negative read clears the point; name -1 is its cleared value.
    EXPECT_EQ(f.Read(-1, p), 0);
    EXPECT_EQ(+p.name, -1);
    EXPECT_EQ(f.ReadCached(9, p), 0);  // past the end: cleared
    EXPECT_EQ(+p.infoEntry, -1);
}

TEST(Mp4File, WriteBeyondTheCountIsRefused) {
    WritePoints("a.mp4", {{.y = 1}}, 0);
    const size_t before = ReadFileBytes("a.mp4").size();
    {
        Mp4File f;
        ASSERT_EQ(f.Open("a.mp4", READ_WRITE, 0), 1);
        PointRecord p;
        EXPECT_EQ(f.Write(40000000, p), 0);
        EXPECT_EQ(f.Write(2, p), 0);
        // Index 0 lies inside the count, so the write is accepted and only overwrites; the file
        // size stays as before.
        EXPECT_EQ(f.Write(0, p), 1);
    }
    EXPECT_EQ(ReadFileBytes("a.mp4").size(), before);
}

// ---- .MP6 ------------------------------------------------------------------------------------

TEST(Mp6File, WriteAtPadsWithClearedRecords) {
    {
        // A default .MP6 header with no records.
        ByteWriter w;
        testing_support::WritePartHeader(w, testing_support::Mp6Defaults(), 64);
        w.WriteTo("a.mp6");
    }
    {
        Mp6File f;
        ASSERT_EQ(f.Open("a.mp6", READ_WRITE, 0), 1);
        Zip4Record z;
        z.SetLeft("1234");
        z.SetRight("5678");
        // WriteAt on an empty file at index 5 fills indexes 0 to 4 with cleared records and raises
        // the count to 6.
        EXPECT_EQ(f.WriteAt(5, z), 1);
        EXPECT_EQ(f.Count(), 6);
        EXPECT_EQ(f.WriteAt(-1, z), 0);
        z.SetLeft("9");
        // Append returns the new count, 7, which is one more than the index 6 it wrote. Only left
        // changed, so right is still 5678.
        EXPECT_EQ(f.Append(z), 7);
    }
    ByteWriter expected;
    auto h = testing_support::Mp6Defaults();
    h.recordCount = 7;
    testing_support::WritePartHeader(expected, h, 64);
    // The five padding records are byte-equal to a cleared Zip4Record.
    for (int i = 0; i < 5; ++i) testing_support::WriteZip4(expected, {});
    testing_support::WriteZip4(expected, {.left = "1234", .right = "5678"});
    testing_support::WriteZip4(expected, {.left = "9", .right = "5678"});
    EXPECT_EQ(ReadFileBytes("a.mp6"), expected.Bytes());

    Mp6File f;
    ASSERT_EQ(f.Open("a.mp6", READ_WRITE, 0), 1);
    Zip4Record back;
    ASSERT_EQ(f.ReadCached(5, back), 1);
    EXPECT_EQ(back.GetLeft(), "1234");
    // Index 7 is the count. .MP6 does not clamp, so the read fails and left comes back empty.
    EXPECT_EQ(f.Read(7, back), 0);
    EXPECT_EQ(back.GetLeft(), "");
}

// ---- Past the record count: the one rule of each part file --------------------------------

// Each part file with its extension, its record type and whether it clamps (reads past the end
// read the last record, writes past the count write at the count) or refuses.
template <class F>
struct Part;
template <>
struct Part<Mp1File> {
    using Record = LineRecord;
    static constexpr const char* EXT = ".mp1";
    // Matches the .MP1 test above, where a read at index 13 returned the last line.
    static constexpr bool CLAMPS = true;
};
template <>
struct Part<Mp2File> {
    using Record = AddressBlockRecord;
    static constexpr const char* EXT = ".mp2";
    // Refuses, as the .MP2 tests show for reads and writes past the count.
    static constexpr bool CLAMPS = false;
};
template <>
struct Part<Mp3File> {
    using Record = NameRecord;
    static constexpr const char* EXT = ".mp3";
    // .MP3 reads clamp like .MP1: Read(100) in the Add test returned the last name.
    static constexpr bool CLAMPS = true;
};
template <>
struct Part<Mp4File> {
    using Record = PointRecord;
    static constexpr const char* EXT = ".mp4";
    static constexpr bool CLAMPS = false;
};
template <>
struct Part<Mp6File> {
    using Record = Zip4Record;
    static constexpr const char* EXT = ".mp6";
    // Read and Write past the count are refused here; only WriteAt pads the file.
    static constexpr bool CLAMPS = false;
};

template <class F>
class PastTheCountTest : public testing::Test {};

using PartFiles = testing::Types<Mp1File, Mp2File, Mp3File, Mp4File, Mp6File>;
// Runs the typed test once for each of the five part-file classes.
TYPED_TEST_SUITE(PastTheCountTest, PartFiles);

template <class R>
std::vector<uint8_t> RecordBytes(const R& rec) {
    const auto* p = reinterpret_cast<const uint8_t*>(&rec);
    return std::vector<uint8_t>(p, p + sizeof(rec));
}

TYPED_TEST(PastTheCountTest, ReadsAndWritesFollowTheFilesRule) {
    using R = typename Part<TypeParam>::Record;
    constexpr bool clamps = Part<TypeParam>::CLAMPS;
    testing_support::MapContent c;
    c.lines = {Line(10, 20), Line(30, 40)};
    c.blocks = {{.owner = 0, .leftFrom = 1, .leftTo = 9},
                {.owner = 1, .leftFrom = 11, .leftTo = 19}};
    c.names = {{.text = "OAK ST", .kind = 1}, {.text = "ELM ST", .kind = 1}};
    c.points = {{.x = 5, .y = 6}, {.x = 7, .y = 8}};
    c.zip4 = {{.left = "1111"}, {.left = "2222"}};
    // WriteMap writes all five part files under the base name m, with two records each, so every
    // TypeParam opens with a count of 2.
    testing_support::WriteMap("m", c);

    TypeParam f;
    ASSERT_EQ(f.Open(std::string("m") + Part<TypeParam>::EXT, READ_WRITE, 0), 1);
    ASSERT_EQ(f.Count(), 2);
    R last;
    ASSERT_EQ(f.Read(1, last), 1);
    // The expected bytes for a read past the end: the last record for clamping files, a cleared
    // record otherwise.
    const std::vector<uint8_t> pastEnd = RecordBytes(clamps ? last : R());

    R rec;
    EXPECT_EQ(f.Read(5, rec), clamps ? 1 : 0);
    EXPECT_EQ(RecordBytes(rec), pastEnd);
    EXPECT_EQ(f.ReadCached(5, rec), clamps ? 1 : 0);
    EXPECT_EQ(RecordBytes(rec), pastEnd);
    EXPECT_EQ(f.Read(-1, rec), 0);
    EXPECT_EQ(RecordBytes(rec), RecordBytes(R()));

    // Index 5 is past the count of 2. A clamping file writes at index 2 and succeeds; the others
    // refuse.
    EXPECT_EQ(f.Write(5, last), clamps ? 1 : 0);
    EXPECT_EQ(f.Write(-1, last), 0);
    EXPECT_EQ(f.Count(), 2) << "a write never changes the count";
    // RecordCount is the number of records in the file, apart from Count. The clamped write added
    // a third record without raising Count.
    EXPECT_EQ(f.RecordCount(), clamps ? 3 : 2) << "records in the file";
}

TEST(MapPartFiles, CreateWritesTheDefaultHeaderOnly) {
    // The seam collects the box texts the code raises; Create is expected to raise none.
    testing_support::RecordingSeam seam;
    Mp1File f1;
    Mp3File f3;
    ASSERT_EQ(f1.Create("n.mp1"), 1);
    ASSERT_EQ(f3.Create("n.mp3"), 1);
    ByteWriter e1, e3;
    // Create writes only the header: the .MP1 writer's default fields and the .MP3 defaults, with
    // no records after them.
    testing_support::WriteMp1Header(e1, {});
    testing_support::WritePartHeader(e3, testing_support::Mp3Defaults(), 128);
    EXPECT_EQ(ReadFileBytes("n.mp1"), e1.Bytes());
    EXPECT_EQ(ReadFileBytes("n.mp3"), e3.Bytes());
    EXPECT_TRUE(seam.TakeBoxTexts().empty());
}

}  // namespace
