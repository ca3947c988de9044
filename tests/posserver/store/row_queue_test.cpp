// The queue of rows that wait for the database and its spool file "fleetor.spool". Spool files
// are written here byte by byte after the documented layout (posserver/store/row_spool.h), with a
// CRC of the test's own, and read back at byte offsets.
#include "posserver/store/row_queue.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/posserver/store/made_rows.h"
#include "tests/posserver/store/spool_writer.h"
#include "tests/posserver/windir_fixture.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"

namespace {

using testing_support::ByteReader;
using testing_support::ByteWriter;
using testing_support::MadeRow;
using testing_support::SpoolWriter;
using testing_support::WindirTest;

void WriteBytes(const std::vector<uint8_t>& bytes) {
    ByteWriter w;
    w.Raw(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    w.WriteTo(kSpoolFile);
}

std::vector<uint64_t> Seqs(const std::vector<NumberedRow>& rows) {
    std::vector<uint64_t> out;
    for (const auto& r : rows) out.push_back(r.seq);
    return out;
}

// While it lives, files of the process may not grow past `bytes` (RLIMIT_FSIZE): a write past it
// fails, as on a full disk, instead of raising SIGXFSZ.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(uintmax_t bytes) {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &old_), 0);
        oldSignal_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

struct RecoveryCase {
    std::string name;
    std::vector<uint8_t> file;
    std::vector<uint64_t> waiting;   // the rows read back, in order
    std::vector<std::string> lines;  // what the log is told
    uint64_t nextSeq;
};

std::vector<RecoveryCase> RecoveryCases() {
    std::vector<RecoveryCase> cases;
    {
        SpoolWriter w;
        w.Row(1, "A|1|1|1|1|1|one");
        w.NullRow(2);
        w.Row(3, "A|1|1|1|1|1|three");
        w.Done(1);
        cases.push_back({"rows_after_the_last_mark_wait",
                         w.Bytes(),
                         {2, 3},
                         {"2 rows kept in fleetor.spool by the last run wait for the database"},
                         4});
    }
    {
        SpoolWriter w;
        w.Row(1, "A|1|1|1|1|1|one");
        const size_t second = w.Row(2, "A|1|1|1|1|1|two");
        const size_t third = w.Row(3, "A|1|1|1|1|1|three");
        std::vector<uint8_t> bytes = w.Bytes();
        bytes[second + 40] ^= 0x20;  // inside its payload: the CRC no longer matches
        cases.push_back({"a_damaged_row_is_skipped_and_named",
                         bytes,
                         {1, 3},
                         {"fleetor.spool: " + std::to_string(third - second) +
                              " damaged bytes at byte " + std::to_string(second) + " skipped",
                          "2 rows kept in fleetor.spool by the last run wait for the database"},
                         4});
    }
    {
        SpoolWriter w;
        w.Row(1, "A|1|1|1|1|1|one");
        const size_t cut = w.Row(2, "A|1|1|1|1|1|two");
        std::vector<uint8_t> bytes = w.Bytes();
        bytes.resize(cut + 30);
        cases.push_back(
            {"a_cut_file_loses_only_the_cut_row",
             bytes,
             {1},
             {"fleetor.spool: 30 damaged bytes at byte " + std::to_string(cut) + " skipped",
              "1 rows kept in fleetor.spool by the last run wait for the database"},
             2});
    }
    {
        SpoolWriter w;
        w.Row(1, "A|1|1|1|1|1|one");
        w.Row(3, "A|1|1|1|1|1|three");
        const size_t copy = w.Row(2, "A|1|1|1|1|1|two");
        const size_t end = w.file.Size();
        cases.push_back({"a_row_out_of_order_is_skipped",
                         w.Bytes(),
                         {1, 3},
                         {"fleetor.spool: " + std::to_string(end - copy) +
                              " damaged bytes at byte " + std::to_string(copy) + " skipped",
                          "2 rows kept in fleetor.spool by the last run wait for the database"},
                         4});
    }
    {
        SpoolWriter w;
        w.Row(1, "A|1|1|1|1|1|one");
        w.Row(3, "A|1|1|1|1|1|three");
        const size_t copy = w.Row(2, "A|1|1|1|1|1|two");
        const size_t next = w.Row(4, "A|1|1|1|1|1|four");
        cases.push_back({"a_row_out_of_order_before_others_is_skipped",
                         w.Bytes(),
                         {1, 3, 4},
                         {"fleetor.spool: " + std::to_string(next - copy) +
                              " damaged bytes at byte " + std::to_string(copy) + " skipped",
                          "3 rows kept in fleetor.spool by the last run wait for the database"},
                         5});
    }
    {
        const std::string text = "not a spool file at all\n";
        cases.push_back({"another_file_stores_nothing",
                         std::vector<uint8_t>(text.begin(), text.end()),
                         {},
                         {"fleetor.spool: 16 damaged bytes at byte 0 skipped",
                          "fleetor.spool: 8 damaged bytes at byte 16 skipped"},
                         1});
    }
    {
        SpoolWriter w;
        w.Row(1, "A|1|1|1|1|1|one");
        w.Done(1);
        cases.push_back({"every_row_finished_removes_the_file", w.Bytes(), {}, {}, 2});
    }
    return cases;
}

class SpoolRecovery : public WindirTest, public testing::WithParamInterface<RecoveryCase> {};

TEST_P(SpoolRecovery, ReadsBackTheRowsNotFinishedAndSaysWhatItSkipped) {
    const RecoveryCase& c = GetParam();
    WriteBytes(c.file);
    RowQueue queue(kSpoolFile);
    EXPECT_EQ(queue.Recover(), c.lines);
    EXPECT_EQ(queue.Size(), c.waiting.size());
    EXPECT_EQ(queue.NextSeq(), c.nextSeq);
    EXPECT_EQ(Seqs(queue.Peek(100)), c.waiting);
    EXPECT_EQ(std::filesystem::exists(kSpoolFile), !c.waiting.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SpoolRecovery, testing::ValuesIn(RecoveryCases()),
                         testing_support::CaseName());

using RowQueueTest = WindirTest;

TEST_F(RowQueueTest, ARowReadBackHasTheValuesWritten) {
    SpoolWriter w;
    w.Row(5, "12|50|-12312345|4925000|43200|1|DOOR");
    WriteBytes(w.Bytes());
    RowQueue queue(kSpoolFile);
    queue.Recover();
    const std::vector<NumberedRow> rows = queue.Peek(10);
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_TRUE(rows[0].row);
    const IncomingRow& r = *rows[0].row;
    EXPECT_EQ(r.data, "12|50|-12312345|4925000|43200|1|DOOR");
    EXPECT_EQ(r.date.toString(Qt::ISODate), "1997-03-07T14:30:00-08:00");
    EXPECT_EQ(r.state, 1);
    EXPECT_EQ(r.velocity, 80);
    EXPECT_EQ(r.longitude, -123.12345);
    EXPECT_EQ(r.latitude, 49.25);
    EXPECT_EQ(r.time, "12:00");
    EXPECT_EQ(r.vehicleId, "12");
}

// Kept on file, rows are written in their order after the header; a finished part is marked,
// and the file goes once every row in it is finished.
// A row out of order in the file (a copy) counts neither as waiting nor as finished: rows
// taken up to one before it leave the rows after it waiting.
TEST_F(RowQueueTest, ARowOutOfOrderIsPassedOverWhenRowsAreTaken) {
    SpoolWriter w;
    w.Row(1, "A|1|1|1|1|1|one");
    w.Row(3, "A|1|1|1|1|1|three");
    w.Row(2, "A|1|1|1|1|1|two");
    w.Row(4, "A|1|1|1|1|1|four");
    w.Row(5, "A|1|1|1|1|1|five");
    WriteBytes(w.Bytes());
    RowQueue queue(kSpoolFile);
    (void)queue.Recover();
    ASSERT_EQ(queue.Size(), 4u);
    EXPECT_EQ(Seqs(queue.Peek(2)), (std::vector<uint64_t>{1, 3}));
    std::vector<std::string> notes;
    queue.Pop(3, notes);
    EXPECT_EQ(queue.Size(), 2u);
    EXPECT_EQ(Seqs(queue.Peek(100)), (std::vector<uint64_t>{4, 5}));
    queue.Pop(4, notes);
    EXPECT_EQ(Seqs(queue.Peek(100)), (std::vector<uint64_t>{5}));
    queue.Pop(5, notes);
    EXPECT_TRUE(queue.Empty());
    EXPECT_FALSE(std::filesystem::exists(kSpoolFile));
}

TEST_F(RowQueueTest, RowsKeptOnFileAreMarkedFinishedAndTheFileGoesWhenEmpty) {
    auto first = std::make_unique<RowQueue>(kSpoolFile);
    RowQueue& queue = *first;
    EXPECT_TRUE(queue.Recover().empty());
    std::vector<std::string> notes;
    EXPECT_TRUE(queue.Push({MadeRow(1), MadeRow(2)}, notes).empty());
    EXPECT_FALSE(std::filesystem::exists(kSpoolFile));  // in memory while nothing failed
    queue.KeepOnFile(notes);
    EXPECT_TRUE(queue.Push({MadeRow(3), {4, std::nullopt}}, notes).empty());
    EXPECT_TRUE(notes.empty());
    ByteReader file(testing_support::ReadFileBytes(kSpoolFile));
    ASSERT_GT(file.Size(), 16u);
    EXPECT_EQ(file.Text(0, 16), "FLEETOR SPOOL 1\n");
    // The row records numbered 1 to 4 one after the other, each write of rows (1 and 2, then 3
    // and 4) ending with a mark that repeats the last one (none yet: 0).
    size_t at = 16;
    const auto mark = [&file, &at](uint64_t seq) {
        ASSERT_LE(at + 20, file.Size());
        EXPECT_EQ(file.Text(at, 4), "DONE");
        EXPECT_EQ(file.U32(at + 4), 8u);
        EXPECT_EQ(file.U32(at + 12), seq);
        at += 20;
    };
    for (uint64_t seq = 1; seq <= 4; ++seq) {
        ASSERT_LT(at + 20, file.Size());
        EXPECT_EQ(file.Text(at, 4), "ROW1");
        EXPECT_EQ(file.U32(at + 12), seq);
        at += 12 + file.U32(at + 4);
        if (seq % 2 == 0) mark(0);
    }
    EXPECT_EQ(at, file.Size());
    EXPECT_EQ(Seqs(queue.Peek(3)), (std::vector<uint64_t>{1, 2, 3}));
    queue.Pop(2, notes);
    EXPECT_TRUE(notes.empty());
    // The mark that ends the file is overwritten: the file does not grow.
    ByteReader marked(testing_support::ReadFileBytes(kSpoolFile));
    ASSERT_EQ(marked.Size(), at);
    EXPECT_EQ(marked.Text(at - 20, 4), "DONE");
    EXPECT_EQ(marked.U32(at - 8), 2u);
    EXPECT_EQ(Seqs(queue.Peek(10)), (std::vector<uint64_t>{3, 4}));
    // The file is held while the queue has it: another queue (a second server) cannot take it.
    EXPECT_EQ(RowQueue(kSpoolFile).Recover(),
              (std::vector<std::string>{
                  "fleetor.spool cannot be read: the rows it keeps are not stored"}));
    // Read back by the next start: only the rows not finished.
    first.reset();
    RowQueue next(kSpoolFile);
    EXPECT_EQ(next.Recover(),
              (std::vector<std::string>{
                  "2 rows kept in fleetor.spool by the last run wait for the database"}));
    EXPECT_EQ(next.NextSeq(), 5u);
    next.Pop(4, notes);
    EXPECT_TRUE(next.Empty());
    EXPECT_FALSE(std::filesystem::exists(kSpoolFile));
}

// The spool's file may grow no further, as on a full disk whose file ends on a block boundary,
// while rows (1, 2) of a start before this one and rows kept since (3 to 5) are stored: each part
// stored is marked all the same, so the next start stores none of them again.
TEST_F(RowQueueTest, RowsStoredOnAFullDiskAreMarkedAndNotStoredAgain) {
    SpoolWriter w;
    w.Row(1, "A|1|1|1|1|1|one");
    w.Row(2, "A|1|1|1|1|1|two");
    WriteBytes(w.Bytes());
    auto first = std::make_unique<RowQueue>(kSpoolFile);
    ASSERT_EQ(first->Recover().size(), 1u);
    std::vector<std::string> notes;
    first->KeepOnFile(notes);
    EXPECT_TRUE(first->Push({MadeRow(3), MadeRow(4), MadeRow(5)}, notes).empty());
    ASSERT_TRUE(notes.empty());
    {
        FileSizeLimit full(std::filesystem::file_size(kSpoolFile));
        EXPECT_EQ(Seqs(first->Peek(2)), (std::vector<uint64_t>{1, 2}));
        first->Pop(2, notes);
        EXPECT_EQ(Seqs(first->Peek(10)), (std::vector<uint64_t>{3, 4, 5}));
        first->Pop(4, notes);
    }
    EXPECT_TRUE(notes.empty());
    first.reset();
    RowQueue next(kSpoolFile);
    EXPECT_EQ(next.Recover(),
              (std::vector<std::string>{
                  "1 rows kept in fleetor.spool by the last run wait for the database"}));
    EXPECT_EQ(Seqs(next.Peek(10)), (std::vector<uint64_t>{5}));
}

// A mark that cannot be written at all (the file cannot be written, even in place): the log is
// told, once, that the rows stored from it may be stored again.
TEST_F(RowQueueTest, AMarkThatCannotBeWrittenIsSaid) {
    RowQueue queue(kSpoolFile);
    std::vector<std::string> notes;
    queue.KeepOnFile(notes);
    EXPECT_TRUE(queue.Push({MadeRow(1), MadeRow(2), MadeRow(3)}, notes).empty());
    ASSERT_TRUE(notes.empty());
    {
        FileSizeLimit shrunk(std::filesystem::file_size(kSpoolFile) - 1);
        queue.Pop(1, notes);
        queue.Pop(2, notes);
    }
    EXPECT_EQ(notes, (std::vector<std::string>{"fleetor.spool cannot be marked: rows stored from "
                                               "it may be stored again at the next start"}));
    EXPECT_EQ(Seqs(queue.Peek(10)), (std::vector<uint64_t>{3}));
}

// More rows than memory holds go to the file, the older first; past the file's bound the newest
// are not kept, and the log is told once.
TEST_F(RowQueueTest, BoundsOfMemoryAndFile) {
    RowQueue::Limits limits;
    limits.memoryRows = 1;
    // Room for three rows of about 100 bytes, written in two parts, each ending with a mark (20).
    limits.fileBytes = 16 + 3 * 110 + 2 * 20;
    RowQueue queue(kSpoolFile, limits);
    std::vector<std::string> notes;
    EXPECT_TRUE(queue.Push({MadeRow(1)}, notes).empty());
    EXPECT_FALSE(std::filesystem::exists(kSpoolFile));
    EXPECT_TRUE(queue.Push({MadeRow(2)}, notes).empty());
    EXPECT_TRUE(std::filesystem::exists(kSpoolFile));
    EXPECT_TRUE(queue.Push({MadeRow(3)}, notes).empty());
    EXPECT_EQ(queue.Push({MadeRow(4), MadeRow(5)}, notes), (std::vector<uint64_t>{4, 5}));
    EXPECT_EQ(notes, (std::vector<std::string>{"fleetor.spool is full (0 MiB): new rows are not "
                                               "kept until the database takes rows again"}));
    EXPECT_TRUE(queue.Push({MadeRow(6)}, notes).empty());
    EXPECT_EQ(queue.Push({MadeRow(7)}, notes), (std::vector<uint64_t>{6, 7}));
    EXPECT_EQ(notes.size(), 1u);
    EXPECT_EQ(queue.Size(), 3u);
    EXPECT_EQ(Seqs(queue.Peek(10)), (std::vector<uint64_t>{1, 2, 3}));
}

// Rows go to the file once the oldest of those in memory was added at the cutoff or before,
// not sooner; the rows taken meanwhile do not count. Closed at the end, the queue leaves the
// file as it is: a row finished after that is not marked.
TEST_F(RowQueueTest, RowsThatWaitedGoToTheFileAndAClosedQueueLeavesItAlone) {
    RowQueue queue(kSpoolFile);
    std::vector<std::string> notes;
    const auto beforeFirst = RowQueue::Clock::now();
    EXPECT_TRUE(queue.Push({MadeRow(1), MadeRow(2)}, notes).empty());
    const auto afterFirst = RowQueue::Clock::now();
    queue.KeepOnFileWhenAddedBy(beforeFirst - std::chrono::seconds(1), notes);
    EXPECT_FALSE(std::filesystem::exists(kSpoolFile));
    queue.Pop(2, notes);
    EXPECT_TRUE(queue.Push({MadeRow(3)}, notes).empty());
    // Rows 1 and 2 were added by then, but they are finished: row 3 came later.
    queue.KeepOnFileWhenAddedBy(afterFirst, notes);
    EXPECT_FALSE(std::filesystem::exists(kSpoolFile));
    queue.KeepOnFileWhenAddedBy(RowQueue::Clock::now(), notes);
    EXPECT_TRUE(notes.empty());
    ASSERT_TRUE(std::filesystem::exists(kSpoolFile));
    EXPECT_TRUE(queue.Push({MadeRow(4)}, notes).empty());
    const std::vector<uint8_t> kept = testing_support::ReadFileBytes(kSpoolFile);
    ByteReader file(kept);
    // Row 3 (the keeping), then row 4 (the next push), each write ending with a mark that
    // repeats the last one: rows 1 and 2 finished.
    size_t at = 16;
    for (uint64_t seq = 3; seq <= 4; ++seq) {
        ASSERT_LT(at + 20, file.Size());
        EXPECT_EQ(file.Text(at, 4), "ROW1");
        EXPECT_EQ(file.U32(at + 12), seq);
        at += 12 + file.U32(at + 4);
        ASSERT_LE(at + 20, file.Size());
        EXPECT_EQ(file.Text(at, 4), "DONE");
        EXPECT_EQ(file.U32(at + 12), 2u);
        at += 20;
    }
    EXPECT_EQ(at, file.Size());
    queue.Close();
    queue.Pop(3, notes);
    EXPECT_EQ(queue.Push({MadeRow(5)}, notes), (std::vector<uint64_t>{5}));
    EXPECT_TRUE(queue.Peek(10).empty());
    EXPECT_EQ(testing_support::ReadFileBytes(kSpoolFile), kept);
}

}  // namespace
