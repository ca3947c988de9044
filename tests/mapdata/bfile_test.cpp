/*
 * Tests Bfile, a base for files of fixed-size records after a header at offset 0, through
 * SampleFile, which has a 12-byte header and 8-byte records. Open and Create bind the object to a
 * path and leave the handle closed; record access opens it again on demand. ReadCached serves
 * records from a cached run that grows as reads walk forward, while Read and Write go to the file.
 * A Write leaves the header owed until Close, destruction or the next binding. Each test writes
 * its files with ByteWriter, checks bytes with ReadFileBytes, and reads Bfile's messages from
 * seam_.
 */
#include "mapdata/bfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/path_resolver.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

using platform::FILE_SHARE_READ;
using platform::GENERIC_READ;
using platform::GENERIC_WRITE;
using testing_support::ByteWriter;
using testing_support::ReadFileBytes;
using testing_support::RecordingSeam;
constexpr uint32_t kReadWrite = GENERIC_READ | GENERIC_WRITE;

// A small record file of the kind the map program derives from Bfile: a 12-byte header with a
// magic text and a record count, and 8-byte records.
#pragma pack(push, 1)
struct SampleHeader {
    char magic[8];  // "SAMPLE1", NUL-padded
    int32_t count;  // records in the file
};
struct SampleRecord {
    int32_t id;
    int32_t value;
};
#pragma pack(pop)
// The packed layout is pinned so the byte offsets used below match the structs: count at 8, and a
// record's value at 4.
static_assert(sizeof(SampleHeader) == 12);
static_assert(offsetof(SampleHeader, count) == 8);
static_assert(sizeof(SampleRecord) == 8);
static_assert(offsetof(SampleRecord, value) == 4);

// Record n starts at kHeaderSize + n * kRecordSize, so record 2 starts at byte 28.
constexpr int kHeaderSize = 12;
constexpr int kRecordSize = 8;

// The constructor sets the header defaults, then hands Setup the header's address and size, the
// record size and the cache capacity in records. Bfile then reads the header into this struct and
// writes it from there.
class SampleFile : public Bfile {
  public:
    explicit SampleFile(int16_t cacheRecords = 4) {
        InitHeader();
        Setup(&header, sizeof header, sizeof(SampleRecord), cacheRecords);
    }
    void InitHeader() override {
        // Zeroing first leaves the magic's eighth byte NUL after the seven copied characters.
        std::memset(&header, 0, sizeof header);
        std::memcpy(header.magic, "SAMPLE1", 7);
        header.count = 0;
    }
    SampleHeader header{};
};

// Writes a sample file: the header with `count`, then records i = 0 .. records - 1 holding
// (i, 100 + i).
void WriteSampleFile(const std::string& path, int32_t count, int records) {
    ByteWriter w;
    w.Text("SAMPLE1", 8).I32(count);
    for (int i = 0; i < records; ++i) w.I32(i).I32(100 + i);
    w.WriteTo(path);
}

// Overwrites record n on disk behind the object's back.
void PutRecordOnDisk(const std::string& path, int n, int32_t id, int32_t value) {
    // Opening for both input and output keeps the file's length, which output alone would cut to
    // zero.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(f.is_open());
    f.seekp(kHeaderSize + n * kRecordSize);
    ByteWriter w;
    w.I32(id).I32(value);
    f.write(reinterpret_cast<const char*>(w.Bytes().data()), 8);
    ASSERT_TRUE(f.good());
}

int32_t HeaderCountOnDisk(const std::string& path) {
    const auto bytes = ReadFileBytes(path);
    // Returns -1 for a file shorter than a header; the count is read in host byte order, as the
    // struct holds it.
    if (bytes.size() < 12) return -1;
    int32_t count;
    std::memcpy(&count, bytes.data() + 8, 4);
    return count;
}

class BfileTest : public testing::Test {
  protected:
    // Tests take the messages Bfile showed from here with TakeBoxTexts.
    RecordingSeam seam_;
};

TEST_F(BfileTest, CreateWritesTheDefaultHeaderAndLeavesTheHandleClosed) {
    SampleFile f;
    f.header.count = 55;  // Create must reset it through InitHeader
    ASSERT_EQ(f.Create("new.dat"), 1);
    // Create writes the defaults through InitHeader but does not keep the handle open, and it
    // records read-write access with read sharing.
    EXPECT_EQ(f.IsOpen(), 0);
    EXPECT_EQ(f.Path(), "new.dat");
    EXPECT_EQ(f.header.count, 0);
    ByteWriter expected;
    expected.Text("SAMPLE1", 8).I32(0);
    EXPECT_EQ(ReadFileBytes("new.dat"), expected.Bytes());
    EXPECT_EQ(f.Access(), kReadWrite);
    EXPECT_EQ(f.Share(), FILE_SHARE_READ);
}

TEST_F(BfileTest, OpenReadsTheHeaderAndClosesTheHandleAgain) {
    WriteSampleFile("s.dat", 3, 3);
    SampleFile f;
    ASSERT_EQ(f.Open("s.dat", kReadWrite, FILE_SHARE_READ), 1);
    EXPECT_EQ(f.header.count, 3);
    EXPECT_EQ(f.IsOpen(), 0);
    SampleRecord r{};
    ASSERT_EQ(f.ReadCached(2, &r), 1);
    // The handle opens again on the first record access.
    EXPECT_EQ(f.IsOpen(), 1);
    EXPECT_EQ(r.id, 2);
    EXPECT_EQ(r.value, 102);
    ASSERT_EQ(f.Read(0, &r), 1);
    EXPECT_EQ(r.value, 100);
    EXPECT_EQ(f.RecordCount(), 3);
    EXPECT_EQ(f.FileSize(), 12u + 3 * 8);
    f.Close();
    EXPECT_EQ(f.IsOpen(), 0);
    EXPECT_EQ(f.Error(), 0);
}

TEST_F(BfileTest, ReadAfterWriteComesFromTheCacheWhileReadGoesToTheFile) {
    WriteSampleFile("s.dat", 4, 4);
    SampleFile f;
    ASSERT_EQ(f.Open("s.dat", kReadWrite, FILE_SHARE_READ), 1);
    SampleRecord r{};
    ASSERT_EQ(f.ReadCached(1, &r), 1);
    const SampleRecord changed{1, 777};
    ASSERT_EQ(f.Write(1, &changed), 1);
    PutRecordOnDisk("s.dat", 1, 1, -5);  // proves where the next reads come from

    // The Write updated the cached copy as well as the file, so the change made on disk behind it
    // shows only through Read.
    ASSERT_EQ(f.ReadCached(1, &r), 1);
    EXPECT_EQ(r.value, 777) << "the written record is served from the cache";
    ASSERT_EQ(f.Read(1, &r), 1);
    EXPECT_EQ(r.value, -5) << "Read bypasses the cache";
}

TEST_F(BfileTest, WritesGoThroughToTheFileAtOnce) {
    WriteSampleFile("s.dat", 2, 2);
    SampleFile f;
    ASSERT_EQ(f.Open("s.dat", kReadWrite, FILE_SHARE_READ), 1);
    const SampleRecord rec{9, 909};
    ASSERT_EQ(f.Write(1, &rec), 1);
    const auto bytes = ReadFileBytes("s.dat");
    ASSERT_EQ(bytes.size(), 28u);
    SampleRecord onDisk;
    std::memcpy(&onDisk, bytes.data() + 20, 8);
    EXPECT_EQ(onDisk.value, 909);
}

TEST_F(BfileTest, AWalkPastTheCachedRunRefillsRunsTwiceAsLongAndJumpsRefillTheCapacity) {
    constexpr int32_t kRecords = 100000;  // 800,000 bytes: three runs of the longest
    WriteSampleFile("s.dat", kRecords, kRecords);
    SampleFile f(4);
    ASSERT_EQ(f.Open("s.dat", kReadWrite, FILE_SHARE_READ), 1);
    SampleRecord r{};
    ASSERT_EQ(f.ReadCached(0, &r), 1);
    EXPECT_EQ(f.LastCached(), 3);
    // Each read right after the run: a run twice as long, up to 256 KiB of records, until the
    // file ends.
    std::vector<int32_t> lengths;
    // The size limit ends the loop should the run stop growing.
    while (f.LastCached() < kRecords - 1 && lengths.size() < 100) {
        const int32_t next = f.LastCached() + 1;
        ASSERT_EQ(f.ReadCached(next, &r), 1);
        EXPECT_EQ(r.value, 100 + next);
        EXPECT_EQ(f.FirstCached(), next);
        // Checks every 997th record of the run rather than all of them.
        for (int32_t n = next; n <= f.LastCached(); n += 997) {
            ASSERT_EQ(f.ReadCached(n, &r), 1);
            EXPECT_EQ(r.value, 100 + n);
        }
        lengths.push_back(f.LastCached() - next + 1);
    }
    const int32_t longest = 256 * 1024 / kRecordSize;
    // The 4-record capacity fills 0..3. Runs of 8 to 16384 then cover 32760 more records, two runs
    // of 32768 (256 KiB / 8) bring the total to 98300, and the last 1700 reach record 99999.
    EXPECT_EQ(lengths, std::vector<int32_t>({8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192,
                                             16384, longest, longest, 1700}));
    EXPECT_EQ(f.ReadCached(kRecords, &r), 0) << "past the end";
    // Elsewhere: the cache's own capacity again, and a walk from there starts over short.
    ASSERT_EQ(f.ReadCached(15000, &r), 1);
    EXPECT_EQ(r.value, 15100);
    EXPECT_EQ(f.LastCached(), 15003);
    ASSERT_EQ(f.ReadCached(15004, &r), 1);
    EXPECT_EQ(r.value, 15104);
    EXPECT_EQ(f.LastCached(), 15011);
}

TEST_F(BfileTest, RunsAreReadWholeAndWrittenThroughEmptyingTheCache) {
    WriteSampleFile("s.dat", 6, 6);
    SampleFile f;
    ASSERT_EQ(f.Open("s.dat", kReadWrite, FILE_SHARE_READ), 1);
    SampleRecord run[6] = {};
    // The second argument is a count: records 1..5 here, so run[4] is record 5. Records 2..6 would
    // need a seventh record, which the file lacks.
    ASSERT_EQ(f.ReadRun(1, 5, run), 1);
    EXPECT_EQ(run[4].value, 105);
    EXPECT_EQ(f.ReadRun(2, 5, run), 0) << "the file ends before the run";

    SampleRecord r{};
    ASSERT_EQ(f.ReadCached(0, &r), 1);
    const SampleRecord written[2] = {{1, -1}, {2, -2}};
    // WriteRun empties the cache and leaves the header owed, so the next ReadCached refills from
    // the file and sees the written -1.
    ASSERT_EQ(f.WriteRun(1, 2, written), 1);
    EXPECT_EQ(f.FirstCached(), -1);
    EXPECT_EQ(f.HeaderDirty(), 1);
    const auto bytes = ReadFileBytes("s.dat");
    SampleRecord onDisk;
    std::memcpy(&onDisk, bytes.data() + kHeaderSize + 2 * kRecordSize, 8);
    EXPECT_EQ(onDisk.value, -2);
    ASSERT_EQ(f.ReadCached(1, &r), 1);
    EXPECT_EQ(r.value, -1);
}

// How a Write next to the cached run changes the cache.
struct JoinCase {
    const char* name;
    int recordsOnDisk;
    int readAt;            // ReadCached here first (fills the cache from here on)
    int writeAt;           // then Write here
    int32_t first, last;   // the cached run afterwards
    bool servedFromCache;  // a later ReadCached(writeAt) returns the written record
};

class BfileJoinTest : public BfileTest, public testing::WithParamInterface<JoinCase> {};

// The capacity is 4 records. With 2 records on disk, reading 0 caches 0..1 and a Write at 2 joins
// the run as 0..2. With 4 records the run 0..3 is full, so a Write at 4 stays out of it and the
// next ReadCached(4) comes from the disk. A Write after a gap or before the run leaves the run
// unchanged.
TEST_P(BfileJoinTest, AWriteRightAfterTheRunJoinsItOnlyWhileTheCacheHasRoom) {
    const JoinCase& c = GetParam();
    WriteSampleFile("s.dat", c.recordsOnDisk, c.recordsOnDisk);
    SampleFile f(4);
    ASSERT_EQ(f.Open("s.dat", kReadWrite, FILE_SHARE_READ), 1);
    SampleRecord r{};
    // The result is not checked because readAt may lie past the end, as in the append case.
    f.ReadCached(c.readAt, &r);
    const SampleRecord written{c.writeAt, 5000};
    ASSERT_EQ(f.Write(c.writeAt, &written), 1);
    EXPECT_EQ(f.FirstCached(), c.first);
    EXPECT_EQ(f.LastCached(), c.last);

    // Changing the disk after the Write tells the two sources apart: 5000 means the cache, -1
    // means the file.
    PutRecordOnDisk("s.dat", c.writeAt, c.writeAt, -1);
    f.ReadCached(c.writeAt, &r);
    EXPECT_EQ(r.value, c.servedFromCache ? 5000 : -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BfileJoinTest,
                         testing::Values(JoinCase{"InsideTheRun", 4, 0, 2, 0, 3, true},
                                         JoinCase{"RightAfterTheRunWithRoom", 2, 0, 2, 0, 2, true},
                                         JoinCase{"RightAfterAFullCache", 4, 0, 4, 0, 3, false},
                                         JoinCase{"AfterAGap", 2, 0, 3, 0, 1, false},
                                         JoinCase{"AppendAfterReadingPastTheEnd", 2, 2, 2, 2, 2,
                                                  true},
                                         JoinCase{"BeforeTheRun", 4, 2, 1, 2, 3, false}),
                         testing_support::CaseName());

// Both reads of a record that is not there: 0, a zeroed buffer, no message, no error.
struct PastEndCase {
    const char* name;
    // Read and ReadCached share this signature, so one case type covers both.
    int16_t (Bfile::*read)(int32_t, void*);
    int recordsOnDisk;
    int partialBytes;  // bytes of a cut-off record after the whole ones
    int32_t n;
};

class BfilePastEndTest : public BfileTest, public testing::WithParamInterface<PastEndCase> {};

TEST_P(BfilePastEndTest, GivesZeroAndAZeroedBufferSilently) {
    const PastEndCase& c = GetParam();
    WriteSampleFile("s.dat", c.recordsOnDisk, c.recordsOnDisk);
    if (c.partialBytes > 0) {
        // Five extra bytes make a record 3 shorter than 8 bytes, which must count as absent.
        testing_support::AppendFileText("s.dat",
                                        std::string(static_cast<size_t>(c.partialBytes), 'x'));
    }
    SampleFile f;
    ASSERT_EQ(f.Open("s.dat", kReadWrite, FILE_SHARE_READ), 1);
    SampleRecord r{};
    ASSERT_EQ((f.*c.read)(0, &r), 1);  // the buffer now holds record 0, not zeros
    EXPECT_EQ((f.*c.read)(c.n, &r), 0);
    // The failed read zeroes the whole buffer that held record 0.
    EXPECT_EQ(r.id, 0);
    EXPECT_EQ(r.value, 0);
    EXPECT_EQ(f.Error(), 0);
    EXPECT_TRUE(seam_.TakeBoxTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BfilePastEndTest,
    testing::Values(PastEndCase{"ReadCachedRightAfterTheLast", &Bfile::ReadCached, 3, 0, 3},
                    PastEndCase{"ReadCachedFarPastTheEnd", &Bfile::ReadCached, 3, 0, 1000},
                    PastEndCase{"ReadCachedCutOffRecord", &Bfile::ReadCached, 3, 5, 3},
                    PastEndCase{"ReadRightAfterTheLast", &Bfile::Read, 3, 0, 3},
                    PastEndCase{"ReadFarPastTheEnd", &Bfile::Read, 3, 0, 1000},
                    PastEndCase{"ReadCutOffRecord", &Bfile::Read, 3, 5, 3}),
    testing_support::CaseName());

struct NegativeCase {
    const char* name;
    // A non-capturing lambda converts to this pointer type, so Read, ReadCached and Write each fit
    // one case.
    int16_t (*call)(Bfile&, int32_t, SampleRecord&);
};

class BfileNegativeTest : public BfileTest, public testing::WithParamInterface<NegativeCase> {};

TEST_P(BfileNegativeTest, ANegativeRecordNumberGivesZeroWithoutAMessage) {
    WriteSampleFile("s.dat", 2, 2);
    const auto before = ReadFileBytes("s.dat");
    SampleFile f;
    ASSERT_EQ(f.Open("s.dat", kReadWrite, FILE_SHARE_READ), 1);
    SampleRecord r{3, 33};
    EXPECT_EQ(GetParam().call(f, -1, r), 0);
    EXPECT_EQ(GetParam().call(f, INT32_MIN, r), 0);
    EXPECT_EQ(f.Error(), 0);
    // A refused negative Write leaves no header owed, and the file stays the same byte for byte.
    EXPECT_EQ(f.HeaderDirty(), 0);
    f.Close();
    EXPECT_EQ(ReadFileBytes("s.dat"), before);
    EXPECT_TRUE(seam_.TakeBoxTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BfileNegativeTest,
    testing::Values(
        NegativeCase{"Read", [](Bfile& f, int32_t n, SampleRecord& r) { return f.Read(n, &r); }},
        NegativeCase{"ReadCached",
                     [](Bfile& f, int32_t n, SampleRecord& r) { return f.ReadCached(n, &r); }},
        NegativeCase{"Write", [](Bfile& f, int32_t n, SampleRecord& r) { return f.Write(n, &r); }}),
    testing_support::CaseName());

TEST_F(BfileTest, OpenOfAMissingFileReportsItAndKeepsThePath) {
    SampleFile f;
    // A failed Open still binds the path and sets the error flag.
    EXPECT_EQ(f.Open("missing.dat", kReadWrite, FILE_SHARE_READ), 0);
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"* Can't open file: missing.dat"});
    EXPECT_EQ(f.Path(), "missing.dat");
    EXPECT_EQ(f.Error(), 1);

    // The next access tries the path again.
    WriteSampleFile("missing.dat", 1, 1);
    SampleRecord r{};
    EXPECT_EQ(f.ReadCached(0, &r), 1);
    EXPECT_EQ(r.value, 100);
    EXPECT_EQ(f.Error(), 1) << "the error flag is never cleared";
}

TEST_F(BfileTest, AccessWithNoFileBoundGivesZeroWithoutAMessage) {
    SampleFile f;
    SampleRecord r{};
    // With no path bound, every access gives 0 and shows nothing.
    EXPECT_EQ(f.EnsureOpen(), 0);
    EXPECT_EQ(f.ReadCached(0, &r), 0);
    EXPECT_EQ(f.Write(0, &r), 0);
    EXPECT_EQ(f.Error(), 0);
}

TEST_F(BfileTest, AFileShorterThanItsHeaderDoesNotOpenAndKeepsNoStaleHeader) {
    WriteSampleFile("full.dat", 7, 7);
    ByteWriter().Text("SAMP", 5).WriteTo("short.dat");
    SampleFile f;
    ASSERT_EQ(f.Open("full.dat", kReadWrite, FILE_SHARE_READ), 1);
    ASSERT_EQ(f.header.count, 7);

    // A file shorter than the header fails to open, and the header goes back to InitHeader's
    // defaults rather than keeping full.dat's values.
    EXPECT_EQ(f.Open("short.dat", kReadWrite, FILE_SHARE_READ), 0);
    EXPECT_EQ(seam_.TakeBoxTexts(),
              std::vector<std::string>{"* Can't read file header: short.dat"});
    EXPECT_EQ(f.Error(), 1);
    EXPECT_EQ(f.IsOpen(), 0);
    EXPECT_EQ(f.header.count, 0) << "the previous file's count must not survive";
    EXPECT_STREQ(f.header.magic, "SAMPLE1")
        << "the header holds the defaults, not part of the file";
    EXPECT_EQ(f.HeaderDirty(), 0);
    f.Close();
    EXPECT_EQ(ReadFileBytes("short.dat").size(), 5u) << "closing must not write a header";
}

TEST_F(BfileTest, AnEmptyFileWithAHeaderOfZeroBytesOpens) {
    struct NoHeaderFile : Bfile {
        // With no header buffer and a header size of 0, a zero-byte file holds a whole, empty
        // header and no records.
        NoHeaderFile() { Setup(nullptr, 0, 8, 2); }
        void InitHeader() override {}
    } f;
    ByteWriter().WriteTo("empty.dat");
    EXPECT_EQ(f.Open("empty.dat", kReadWrite, FILE_SHARE_READ), 1);
    EXPECT_EQ(f.RecordCount(), 0);
}

// The ways an object lets go of a file; each must write back a header made dirty by a Write.
struct ReleaseCase {
    const char* name;
    // Takes the pointer itself so that the destructor case can reset it.
    void (*release)(std::unique_ptr<SampleFile>&);
};

class BfileHeaderWriteBackTest : public BfileTest,
                                 public testing::WithParamInterface<ReleaseCase> {};

TEST_P(BfileHeaderWriteBackTest, TheHeaderIsWrittenBackAfterAWrite) {
    WriteSampleFile("s.dat", 2, 2);
    WriteSampleFile("other.dat", 0, 0);
    auto f = std::make_unique<SampleFile>();
    ASSERT_EQ(f->Open("s.dat", kReadWrite, FILE_SHARE_READ), 1);
    const SampleRecord rec{2, 102};
    ASSERT_EQ(f->Write(2, &rec), 1);
    f->header.count = 3;  // the derived file counts its records
    EXPECT_EQ(f->HeaderDirty(), 1);
    EXPECT_EQ(HeaderCountOnDisk("s.dat"), 2) << "the header waits for the release";
    GetParam().release(f);
    // The count set after the Write reaches the disk, so the header is written from the struct at
    // release time. The file is 36 bytes because record 2 was appended.
    EXPECT_EQ(HeaderCountOnDisk("s.dat"), 3);
    EXPECT_EQ(ReadFileBytes("s.dat").size(), 12u + 3 * 8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BfileHeaderWriteBackTest,
    testing::Values(ReleaseCase{"Close", [](std::unique_ptr<SampleFile>& f) { f->Close(); }},
                    ReleaseCase{"Destructor", [](std::unique_ptr<SampleFile>& f) { f.reset(); }},
                    ReleaseCase{"OpenOfAnotherFile",
                                [](std::unique_ptr<SampleFile>& f) {
                                    f->Open("other.dat", kReadWrite, FILE_SHARE_READ);
                                }},
                    ReleaseCase{"CreateOfAnotherFile",
                                [](std::unique_ptr<SampleFile>& f) { f->Create("new.dat"); }}),
    testing_support::CaseName());

TEST_F(BfileTest, WithoutAWriteCloseLeavesTheHeaderOnDiskAlone) {
    WriteSampleFile("s.dat", 2, 2);
    SampleFile f;
    ASSERT_EQ(f.Open("s.dat", kReadWrite, FILE_SHARE_READ), 1);
    SampleRecord r{};
    ASSERT_EQ(f.ReadCached(0, &r), 1);
    // A header change without a Write is not owed to the file, so Close leaves the count on disk
    // at 2.
    f.header.count = 99;
    f.Close();
    EXPECT_EQ(HeaderCountOnDisk("s.dat"), 2);
}

TEST_F(BfileTest, ReadHeaderAndWriteHeaderWorkOnTheBufferAtOffsetZero) {
    WriteSampleFile("s.dat", 2, 2);
    SampleFile f;
    ASSERT_EQ(f.Open("s.dat", kReadWrite, FILE_SHARE_READ), 1);
    f.header.count = 41;
    // WriteHeader writes at once, whether or not the header is owed.
    ASSERT_EQ(f.WriteHeader(), 1);
    EXPECT_EQ(HeaderCountOnDisk("s.dat"), 41);
    f.header.count = 0;
    ASSERT_EQ(f.ReadHeader(), 1);
    EXPECT_EQ(f.header.count, 41);
    EXPECT_EQ(ReadFileBytes("s.dat").size(), 12u + 2 * 8) << "records untouched";
}

struct DeleteCase {
    const char* name;
    uint16_t deleteOnDestroy;
    bool remains;
};

class BfileDeleteTest : public BfileTest, public testing::WithParamInterface<DeleteCase> {};

TEST_P(BfileDeleteTest, TheDestructorDeletesTheFileOnlyWhenAsked) {
    {
        // The block ends the object's life, so the destructor runs before the check below.
        SampleFile f;
        ASSERT_EQ(f.Create("work.tmp"), 1);
        f.SetDeleteOnDestroy(GetParam().deleteOnDestroy);
        const SampleRecord rec{0, 1};
        ASSERT_EQ(f.Write(0, &rec), 1);
    }
    EXPECT_EQ(platform::PathExists("work.tmp"), GetParam().remains);
}

INSTANTIATE_TEST_SUITE_P(Cases, BfileDeleteTest,
                         testing::Values(DeleteCase{"FlagSet", 1, false},
                                         DeleteCase{"FlagClear", 0, true}),
                         testing_support::CaseName());

TEST_F(BfileTest, OpensAFileWhoseNameDiffersInCase) {
    WriteSampleFile("A.MP5", 2, 2);
    SampleFile f;
    // The name on disk differs only in letter case, yet Open finds it.
    ASSERT_EQ(f.Open("a.mp5", kReadWrite, FILE_SHARE_READ), 1);
    EXPECT_EQ(f.header.count, 2);
    SampleRecord r{};
    ASSERT_EQ(f.ReadCached(1, &r), 1);
    EXPECT_EQ(r.value, 101);
}

TEST_F(BfileTest, AReadOnlyFileCannotBeOpenedForWritingEvenByRoot) {
    WriteSampleFile("ro.dat", 1, 1);
    ASSERT_EQ(chmod("ro.dat", 0444), 0);
    SampleFile f;
    EXPECT_EQ(f.Open("ro.dat", kReadWrite, FILE_SHARE_READ), 0);
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"* Can't open file: ro.dat"});
    EXPECT_EQ(f.Error(), 1);

    SampleFile reader;
    ASSERT_EQ(reader.Open("ro.dat", GENERIC_READ, FILE_SHARE_READ), 1);
    SampleRecord r{};
    EXPECT_EQ(reader.ReadCached(0, &r), 1);
    // Create on a file that cannot be written fails without cutting it; the 20 bytes are one
    // header and one record.
    EXPECT_EQ(reader.Create("ro.dat"), 0);
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"* Can't create file: ro.dat"});
    EXPECT_EQ(ReadFileBytes("ro.dat").size(), 20u) << "a read-only file is never truncated";
}

TEST_F(BfileTest, ASecondOpenOfAFileHeldExclusivelyFails) {
    WriteSampleFile("map.dat", 1, 1);
    SampleFile first;
    // A share value of 0 asks for the file alone.
    ASSERT_EQ(first.Open("map.dat", kReadWrite, 0), 1);
    ASSERT_EQ(first.EnsureOpen(), 1);  // Open alone closes the handle again

    SampleFile second;
    EXPECT_EQ(second.Open("map.dat", kReadWrite, 0), 0);
    SampleFile reader;
    // Even a reader that shares reading is turned away while the first object holds the file.
    EXPECT_EQ(reader.Open("map.dat", GENERIC_READ, FILE_SHARE_READ), 0);
    EXPECT_EQ(seam_.TakeBoxTexts(), (std::vector<std::string>{"* Can't open file: map.dat",
                                                              "* Can't open file: map.dat"}));

    first.Close();
    // Close lets go of the handle, so the file can be taken again.
    EXPECT_EQ(second.Open("map.dat", kReadWrite, 0), 1);
}

TEST_F(BfileTest, AWriteThroughAReadOnlyHandleFailsAndClosesIt) {
    WriteSampleFile("s.dat", 1, 1);
    SampleFile f;
    ASSERT_EQ(f.Open("s.dat", GENERIC_READ, FILE_SHARE_READ), 1);
    const SampleRecord rec{0, 1};
    // The handle allows reading only, so the write fails, the handle is closed and no header is
    // owed; WriteHeader then fails as well.
    EXPECT_EQ(f.Write(0, &rec), 0);
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"* Can't write file: s.dat"});
    EXPECT_EQ(f.Error(), 1);
    EXPECT_EQ(f.IsOpen(), 0);
    EXPECT_EQ(f.HeaderDirty(), 0);
    EXPECT_EQ(f.WriteHeader(), 0);
    EXPECT_EQ(seam_.TakeBoxTexts(),
              std::vector<std::string>{"* Can't write file header (E02): s.dat"});
}

TEST_F(BfileTest, AHeaderThatCannotBeWrittenIsReportedOncePerAttempt) {
    // /dev/full accepts seeks and reads zeros, but every write fails.
    const std::vector<std::string> once{"* Can't write file header (E02): /dev/full"};
    auto f = std::make_unique<SampleFile>();
    ASSERT_EQ(f->Open("/dev/full", kReadWrite, FILE_SHARE_READ), 1);
    f->MarkHeaderDirty();
    f->Close();  // must not retry the header from its own failure path
    EXPECT_EQ(seam_.TakeBoxTexts(), once);
    EXPECT_EQ(f->Error(), 1);
    EXPECT_EQ(f->IsOpen(), 0);
    EXPECT_EQ(f->HeaderDirty(), 1) << "the header is still owed to the file";
    f.reset();
    // The destructor tries the owed header once more and reports that attempt once.
    EXPECT_EQ(seam_.TakeBoxTexts(), once);
}

// A header owed to a file that could not take it belongs to that file alone: binding the object
// to another file must not carry it over, whether or not the new binding succeeds.
struct NextBindingCase {
    const char* name;
    void (*prepare)();  // writes the next file
    const char* path;
};

class BfileNextBindingTest : public BfileTest,
                             public testing::WithParamInterface<NextBindingCase> {};

TEST_P(BfileNextBindingTest, NeverReceivesTheHeaderTheLastFileOwed) {
    GetParam().prepare();
    const std::vector<uint8_t> before = ReadFileBytes(GetParam().path);
    {
        SampleFile f;
        ASSERT_EQ(f.Open("/dev/full", kReadWrite, FILE_SHARE_READ), 1);
        f.MarkHeaderDirty();
        // Another program holds the file exclusively while the object tries it.
        platform::NativeFile other;
        // Share 0 keeps the file from f until other lets go of it.
        ASSERT_TRUE(other.Open(GetParam().path, kReadWrite, 0, platform::OPEN_EXISTING));
        EXPECT_EQ(f.Open(GetParam().path, kReadWrite, FILE_SHARE_READ), 0);
        other.Close();
        // The failed Open has already dropped the header owed to /dev/full; it does not wait for a
        // binding that succeeds.
        EXPECT_EQ(f.HeaderDirty(), 0);
        // The whole file opens again and the five-byte one does not; in neither case is a header
        // written to it, which the closing byte comparison confirms.
        EXPECT_EQ(f.Open(GetParam().path, kReadWrite, FILE_SHARE_READ),
                  before.size() >= size_t{kHeaderSize} ? 1 : 0);
        f.Close();
    }
    EXPECT_EQ(ReadFileBytes(GetParam().path), before);
    // The messages are not what this test checks; taking them leaves the seam empty.
    seam_.TakeBoxTexts();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BfileNextBindingTest,
    testing::Values(
        NextBindingCase{"WholeFile", [] { WriteSampleFile("good.dat", 2, 2); }, "good.dat"},
        NextBindingCase{"ShorterThanItsHeader",
                        [] { ByteWriter().Text("ABCDE", 5).WriteTo("short.dat"); }, "short.dat"}),
    testing_support::CaseName());

TEST_F(BfileTest, AFailedCreateKeepsNoHeaderOwedToTheFileBoundBefore) {
    WriteSampleFile("s.dat", 2, 2);
    ByteWriter().Text("RO", 2).WriteTo("ro.dat");
    chmod("ro.dat", 0444);
    {
        SampleFile f;
        ASSERT_EQ(f.Open("s.dat", kReadWrite, FILE_SHARE_READ), 1);
        f.header.count = 9;
        f.MarkHeaderDirty();
        // The failed Create first writes the owed header to s.dat, then leaves no file bound.
        EXPECT_EQ(f.Create("ro.dat"), 0);
        EXPECT_EQ(HeaderCountOnDisk("s.dat"), 9) << "the header went to its own file";
        const SampleRecord rec{5, 5};
        EXPECT_EQ(f.Write(0, &rec), 0) << "no file is bound after a failed create";
    }
    EXPECT_EQ(HeaderCountOnDisk("s.dat"), 9);
    seam_.TakeBoxTexts();
}

TEST_F(BfileTest, RecordOffsetsBeyondTwoGigabytesAreExact) {
    WriteSampleFile("big.dat", 0, 0);
    SampleFile f;
    ASSERT_EQ(f.Open("big.dat", kReadWrite, FILE_SHARE_READ), 1);
    const int32_t n = 300'000'000;  // n x 8 + 12 lies past 2^31
    const SampleRecord rec{n, 4242};
    ASSERT_EQ(f.Write(n, &rec), 1);  // sparse: takes no real space
    SampleRecord r{};
    ASSERT_EQ(f.Read(n, &r), 1);
    EXPECT_EQ(r.id, n);
    EXPECT_EQ(r.value, 4242);
    // 300,000,000 × 8 + 12 = 2,400,000,012, which is past 2^31 = 2,147,483,648; the expected size
    // of 2,400,000,020 still fits in 32 unsigned bits.
    EXPECT_EQ(f.FileSize(), 12u + (uint32_t(n) + 1) * 8);
    EXPECT_EQ(f.RecordCount(), n + 1);
    f.Close();
    EXPECT_EQ(f.Error(), 0);
}

TEST_F(BfileTest, MessagesKeepLongPathsWhole) {
    // The message and Path must hold all 412 characters.
    const std::string path = std::string(400, 'p') + "/missing.dat";
    SampleFile f;
    EXPECT_EQ(f.Open(path, kReadWrite, FILE_SHARE_READ), 0);
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"* Can't open file: " + path});
    EXPECT_EQ(f.Path(), path);
}

TEST_F(BfileTest, ExistsDoesNotNeedAnObjectAndIgnoresCase) {
    WriteSampleFile("Base.MP1", 0, 0);
    EXPECT_EQ(Bfile::Exists("base.mp1"), 1);
    EXPECT_EQ(Bfile::Exists("none.mp1"), 0);
}

}  // namespace

namespace {

// ---- Cutting the file after a record ----

struct CutCase {
    const char* name;
    int records;  // on the disk before the cut
    int32_t cutAfter;
    size_t size;  // of the file after it
};

class BfileCutTest : public BfileTest, public testing::WithParamInterface<CutCase> {};

TEST_P(BfileCutTest, LeavesTheHeaderAndTheRecordsBeforeTheCut) {
    // The header says 7 whatever the records hold, so the check below sees that CutAfter leaves
    // the header on disk alone.
    WriteSampleFile("s.dat", 7, GetParam().records);
    SampleFile f;
    ASSERT_EQ(f.Open("s.dat", kReadWrite, FILE_SHARE_READ), 1);
    SampleRecord r{};
    // A cached run makes the reads after the cut prove that cut records are no longer served from
    // the cache.
    if (GetParam().records > 0) ASSERT_EQ(f.ReadCached(0, &r), 1);  // a run in the cache
    ASSERT_EQ(f.CutAfter(GetParam().cutAfter), 1);
    const std::vector<uint8_t> bytes = ReadFileBytes("s.dat");
    // CutAfter(n) keeps records 0..n-1, so 3 records cut after 1 leave 12 + 8 = 20 bytes. A cut
    // past the last record, as after 5 of 2, leaves the file as it is.
    ASSERT_EQ(bytes.size(), GetParam().size);
    EXPECT_EQ(HeaderCountOnDisk("s.dat"), 7) << "the header on the disk stays";
    for (int32_t i = 0; i < GetParam().records; ++i) {
        const bool kept = i < GetParam().cutAfter;
        EXPECT_EQ(f.ReadCached(i, &r), kept ? 1 : 0) << "record " << i;
        if (kept) EXPECT_EQ(r.value, 100 + i);
    }
    EXPECT_TRUE(seam_.TakeBoxTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BfileCutTest,
                         testing::Values(CutCase{"BackToTheHeader", 3, 0, 12},
                                         CutCase{"AfterTheFirstRecord", 3, 1, 20},
                                         CutCase{"NothingPastTheCut", 2, 2, 28},
                                         CutCase{"NothingLongerThanTheFileIs", 2, 5, 28},
                                         CutCase{"AnEmptyFileStaysSo", 0, 0, 12}),
                         testing_support::CaseName());

TEST_F(BfileTest, RecordsWrittenAfterACutAreCutAgain) {
    SampleFile f;
    ASSERT_EQ(f.Create("s.dat"), 1);
    // Create leaves the handle closed, and this Open reads the header that Create wrote.
    ASSERT_EQ(f.Open("s.dat", kReadWrite, FILE_SHARE_READ), 1);
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(f.CutAfter(0), 1);
        EXPECT_EQ(ReadFileBytes("s.dat").size(), 12u);
        // The rounds write 3, 2 and 1 records, and each cut goes back to the 12-byte header.
        for (int32_t i = 0; i < 3 - round; ++i) {
            const SampleRecord rec{i, round};
            ASSERT_EQ(f.Write(i, &rec), 1);
        }
        EXPECT_EQ(ReadFileBytes("s.dat").size(), 12u + 8u * static_cast<size_t>(3 - round));
    }
    ASSERT_EQ(f.CutAfter(0), 1);
    EXPECT_EQ(ReadFileBytes("s.dat").size(), 12u);
}

TEST_F(BfileTest, TheStampTellsWhichFileAndWhatSize) {
    WriteSampleFile("s.dat", 2, 2);
    SampleFile unbound;
    platform::FileStamp stamp;
    // An object with no file bound has no stamp to give.
    EXPECT_EQ(unbound.Stamp(stamp), 0);
    SampleFile f;
    ASSERT_EQ(f.Open("s.dat", GENERIC_READ, FILE_SHARE_READ), 1);
    ASSERT_EQ(f.Stamp(stamp), 1);
    struct stat info {};
    ASSERT_EQ(::stat("s.dat", &info), 0);
    // The stamp identifies the file by inode and size; the size here is 12 + 2 × 8 = 28.
    EXPECT_EQ(stamp.inode, static_cast<uint64_t>(info.st_ino));
    EXPECT_EQ(stamp.size, 12 + 2 * 8);
    EXPECT_EQ(f.IsOpen(), 1) << "the handle stays open";
    EXPECT_TRUE(seam_.TakeBoxTexts().empty());
}

}  // namespace

namespace {

TEST_F(BfileTest, OpenThatKeepsTheHandleHoldsTheShareModeAtOnce) {
    WriteSampleFile("map.dat", 2, 2);
    SampleFile first;
    // With the last argument true, Open keeps the handle it read the header through, so share 0
    // takes hold at once. In the earlier exclusive-open test, a plain Open needed EnsureOpen for
    // that.
    ASSERT_EQ(first.Open("map.dat", kReadWrite, 0, platform::OpenRule::AnyFile, true), 1);
    EXPECT_EQ(first.IsOpen(), 1);
    EXPECT_EQ(first.header.count, 2);
    SampleRecord r{};
    ASSERT_EQ(first.ReadCached(1, &r), 1) << "the header read leaves the records in reach";
    EXPECT_EQ(r.value, 101);

    SampleFile second;
    EXPECT_EQ(second.Open("map.dat", GENERIC_READ, FILE_SHARE_READ), 0);
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"* Can't open file: map.dat"});
    first.Close();
    EXPECT_EQ(second.Open("map.dat", GENERIC_READ, FILE_SHARE_READ), 1);
}

}  // namespace
