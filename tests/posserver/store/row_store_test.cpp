// The storing thread's store on SQLite: what the reading thread's hand-over does while the keeper
// that moves the rows into the queue is held.
#include "posserver/store/row_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/posserver/event_loop.h"
#include "tests/posserver/odbc_fixture.h"
#include "tests/posserver/store/made_rows.h"

namespace {

using namespace testing_support;

// What the events say: the rows dropped, the notes, the last row finished and the rows stored.
struct Seen {
    std::vector<uint64_t> dropped;
    std::vector<std::string> notes;
    uint64_t finished = 0;
    int64_t stored = 0;
};

void Add(Seen& seen, const std::vector<StoreEvent>& events) {
    for (const StoreEvent& e : events) {
        switch (e.kind) {
            case StoreEvent::kDropped:
                seen.dropped.insert(seen.dropped.end(), e.seqs.begin(), e.seqs.end());
                break;
            case StoreEvent::kNote:
                seen.notes.insert(seen.notes.end(), e.lines.begin(), e.lines.end());
                break;
            case StoreEvent::kFinished:
                seen.finished = e.seq;
                seen.stored += e.stored;
                break;
            default:
                ADD_FAILURE() << "event " << e.kind << " of row " << e.seq;
        }
    }
}

// The rows handed over while the keeper is held wait in the hand-over, and count in the bound of
// rows in memory: past it the newest rows are dropped, each with its event, the log told once,
// and the waiting count stays at the bound. Once the keeper goes on, the rows kept are stored.
TEST(RowStoreHandOver, RowsPastTheMemoryBoundWhileTheKeeperIsHeldAreDropped) {
    EnsureApplication();
    ASSERT_EQ(SetUpOdbc(std::filesystem::current_path().string()), "");
    constexpr size_t kBound = 4;
    RowQueue::Limits limits;
    limits.memoryRows = kBound;
    auto store = std::make_shared<RowStore>(kSpoolFile, RowStore::Wake{}, limits);
    EXPECT_EQ(store->Open(false), std::vector<std::string>{"Table opened Successfully"});
    const uint64_t first = store->NextSeq();

    store->HoldKeeper(true);
    store->Submit(MadeRows(first, kBound + 2), {});
    EXPECT_EQ(store->Waiting(), kBound);
    Seen seen;
    Add(seen, store->TakeEvents());
    EXPECT_EQ(seen.dropped, (std::vector<uint64_t>{first + kBound, first + kBound + 1}));
    EXPECT_EQ(seen.notes,
              std::vector<std::string>{"4 rows wait in memory: new rows are not kept until the "
                                       "database takes rows again"});
    // Still held: a later hand-over finds no room at all, and the log is not told again.
    store->Submit(MadeRows(first + kBound + 2, 3), {});
    EXPECT_EQ(store->Waiting(), kBound);
    seen = {};
    Add(seen, store->TakeEvents());
    EXPECT_EQ(seen.dropped,
              (std::vector<uint64_t>{first + kBound + 2, first + kBound + 3, first + kBound + 4}));
    EXPECT_TRUE(seen.notes.empty()) << testing::PrintToString(seen.notes);

    store->HoldKeeper(false);
    ASSERT_TRUE(store->Settle(std::chrono::seconds(30)));
    seen = {};
    Add(seen, store->TakeEvents());
    EXPECT_EQ(seen.finished, first + kBound - 1);
    EXPECT_EQ(seen.stored, static_cast<int64_t>(kBound));
    EXPECT_TRUE(seen.dropped.empty()) << testing::PrintToString(seen.dropped);
    EXPECT_EQ(store->Waiting(), 0u);
    store->End();
    std::string error;
    const auto rows =
        QueryRows("Quorvane", "SELECT \"Data\" FROM \"Incoming Data\" ORDER BY \"Data\"", error);
    EXPECT_EQ(error, "");
    std::vector<std::vector<std::string>> expected;
    for (uint64_t seq = first; seq < first + kBound; ++seq)
        expected.push_back({MadeRow(seq).row->data});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rows, expected);
}

}  // namespace
