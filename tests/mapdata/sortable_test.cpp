/*
 * Tests the Sortable base through two record sets that supply only Count, Key and Swap: a vector
 * in memory and a Bfile on disk with its own header. SortWithProgress and QuickSort order them
 * ascending or descending, BinarySearch looks keys up in the sorted result, and QuickSortRecords
 * does the same partitioning driven by caller-supplied pivot, comparison, swap and step callbacks.
 * Each record carries its starting position, so every test can check both the order and that no
 * record lost its key or appeared twice. Tests that show progress install a RecordingSeam first,
 * so the countdown texts the sort writes can be read back.
 */
#include "mapdata/sortable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "mapdata/bfile.h"
#include "platform/native_file.h"
#include "tests/support/byte_writer.h"
#include "tests/support/recording_seam.h"

namespace {

// Records in memory: a key and the record's original position, so that a record that lost its
// key on the way would show.
class MemoryRecords : public Sortable {
  public:
    // origin is the record's index in the input, so ExpectSameRecords can look up the key it must
    // still carry.
    struct Record {
        int32_t key;
        int32_t origin;
    };
    explicit MemoryRecords(const std::vector<int32_t>& keys) {
        for (size_t i = 0; i < keys.size(); ++i) {
            records.push_back({keys[i], static_cast<int32_t>(i)});
        }
    }
    int32_t Count() override { return static_cast<int32_t>(records.size()); }
    // The EXPECTs report any index the sort asks for outside 0..Count()-1. at() would also throw
    // on one.
    int32_t Key(int32_t i) override {
        EXPECT_GE(i, 0);
        EXPECT_LT(i, Count());
        return records.at(static_cast<size_t>(i)).key;
    }
    // Every exchange is logged in order, so one test can compare the exact swap sequence of two
    // sorts.
    void Swap(int32_t i, int32_t j) override {
        swaps.emplace_back(i, j);
        std::swap(records.at(static_cast<size_t>(i)), records.at(static_cast<size_t>(j)));
    }
    std::vector<int32_t> Keys() const {
        std::vector<int32_t> keys;
        for (const auto& r : records) keys.push_back(r.key);
        return keys;
    }
    // countdown_ belongs to the Sortable base. The comparison test matches it against the negated
    // number of step calls, so QuickSort lowers it once per step.
    int32_t Countdown() const { return countdown_; }

    std::vector<Record> records;
    std::vector<std::pair<int32_t, int32_t>> swaps;
};

// A fixed seed gives the same keys on every run, drawn uniformly from lo to hi inclusive.
std::vector<int32_t> RandomKeys(size_t n, int32_t lo, int32_t hi, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> draw(lo, hi);
    std::vector<int32_t> keys(n);
    for (auto& k : keys) k = draw(random);
    return keys;
}

// The first loop checks that each record still holds the key it started with. Sorting the origins
// and matching them to 0..n-1 proves that they form a permutation, so no record was dropped or
// duplicated.
void ExpectSameRecords(const MemoryRecords& sorted, const std::vector<int32_t>& keys) {
    std::vector<int32_t> origins;
    for (const auto& r : sorted.records) {
        ASSERT_EQ(r.key, keys[static_cast<size_t>(r.origin)]) << "a record lost its key";
        origins.push_back(r.origin);
    }
    std::sort(origins.begin(), origins.end());
    for (size_t i = 0; i < origins.size(); ++i) ASSERT_EQ(origins[i], static_cast<int32_t>(i));
}

TEST(Sortable, SortsAHundredThousandRandomRecordsBothWays) {
    testing_support::RecordingSeam seam;
    // The keys span almost the whole int32 range, so both extremes of the key type are sorted and
    // compared.
    const std::vector<int32_t> keys = RandomKeys(100000, -2000000000, 2000000000, 1);
    for (uint16_t descending : {0, 1}) {
        // A fresh copy of the same keys is used for each direction, so the descending sort does
        // not start from ascending input.
        MemoryRecords file(keys);
        file.SortWithProgress(descending);
        const std::vector<int32_t> got = file.Keys();
        if (descending) {
            // Descending order is checked as ascending order over the reversed range.
            EXPECT_TRUE(std::is_sorted(got.rbegin(), got.rend()));
        } else {
            EXPECT_TRUE(std::is_sorted(got.begin(), got.end()));
        }
        ExpectSameRecords(file, keys);
    }
}

// A file of the kind the map's line and point files are: a Bfile with its own header holding
// the record count, sortable by a key field of its records.
#pragma pack(push, 1)
struct KeyedHeader {
    // pack(1) keeps the header at 8 + 4 bytes and the record at 4 + 4, the layout that ByteWriter
    // writes and the read-back below decodes at offsets 12 + 8 * i.
    char magic[8];
    int32_t count;
};
struct KeyedRecord {
    int32_t y;
    int32_t id;
};
#pragma pack(pop)
static_assert(sizeof(KeyedHeader) == 12);
static_assert(sizeof(KeyedRecord) == 8);

class KeyedFile : public Bfile, public Sortable {
  public:
    // Setup registers the header buffer, its size and the record size with the Bfile.
    KeyedFile() { Setup(&header, sizeof header, sizeof(KeyedRecord), 32); }
    ~KeyedFile() override { Close(); }
    // "KEYED" fills five of the eight magic bytes and the rest are zeroed, which matches the
    // "KEYED" plus three zero bytes the test writes.
    void InitHeader() override { header = KeyedHeader{{'K', 'E', 'Y', 'E', 'D'}, 0}; }
    // The record count comes from the header Setup registered, so the sort covers exactly the
    // records the header declares.
    int32_t Count() override { return header.count; }
    int32_t Key(int32_t i) override {
        KeyedRecord r{};
        ReadCached(i, &r);
        return r.y;
    }
    // Both records are read before either is written. Reading j after writing i would return the
    // record just moved when i equals j.
    void Swap(int32_t i, int32_t j) override {
        KeyedRecord a{};
        KeyedRecord b{};
        ReadCached(i, &a);
        ReadCached(j, &b);
        Write(i, &b);
        Write(j, &a);
    }
    KeyedHeader header{};
};

TEST(Sortable, SortsARecordFileOnDiskDescending) {
    testing_support::RecordingSeam seam;
    // The keys lie in 1000000000..1100000000, the same range as offset map coordinates.
    const std::vector<int32_t> keys = RandomKeys(100000, 1000000000, 1100000000, 5);
    testing_support::ByteWriter w;
    // Header: 8 magic bytes, then the count. Each record: the key y, then its starting index as
    // id.
    w.Raw("KEYED").Zeros(3).I32(static_cast<int32_t>(keys.size()));
    for (size_t i = 0; i < keys.size(); ++i) w.I32(keys[i]).I32(static_cast<int32_t>(i));
    w.WriteTo("lines.dat");

    KeyedFile file;
    ASSERT_EQ(file.Open("lines.dat", platform::GENERIC_READ | platform::GENERIC_WRITE, 0), 1);
    file.SortWithProgress(1);
    // The last status text is seven spaces, so the countdown is cleared when the sort ends.
    EXPECT_EQ(seam.StatusHistory().back(), "       ");
    for (int32_t i = 0; i < 100000; i += 997) {
        int32_t index = -1;
        const int32_t key = keys[static_cast<size_t>(i)];
        // Keys may repeat, so the found index is checked by the key it holds, not by position.
        ASSERT_EQ(file.BinarySearch(key, index, 1), 1);
        EXPECT_EQ(file.Key(index), key);
    }
    file.Close();

    const std::vector<uint8_t> bytes = testing_support::ReadFileBytes("lines.dat");
    // The sort rewrites records in place: the file size is still the header plus 8 bytes per
    // record.
    ASSERT_EQ(bytes.size(), 12u + 8u * keys.size());
    std::vector<int32_t> sorted;
    std::vector<int32_t> ids;
    for (size_t i = 0; i < keys.size(); ++i) {
        int32_t y = 0;
        int32_t id = 0;
        std::memcpy(&y, bytes.data() + 12 + 8 * i, 4);
        std::memcpy(&id, bytes.data() + 16 + 8 * i, 4);
        // The id is the record's starting index, so it selects the key the record must still
        // carry.
        ASSERT_EQ(y, keys[static_cast<size_t>(id)]) << "a record lost its key";
        sorted.push_back(y);
        ids.push_back(id);
    }
    EXPECT_TRUE(std::is_sorted(sorted.rbegin(), sorted.rend()));
    // With the size fixed and no id repeated, every starting record appears exactly once.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "no record twice";
}

TEST(Sortable, SortsOrderedReversedAndRepeatedKeys) {
    testing_support::RecordingSeam seam;
    // Already sorted, reversed, only the keys 0..3, and all keys equal: inputs that stress a
    // partition's handling of order and of equal keys.
    std::vector<std::vector<int32_t>> inputs;
    std::vector<int32_t> ascending(5000);
    for (size_t i = 0; i < ascending.size(); ++i) ascending[i] = static_cast<int32_t>(i);
    inputs.push_back(ascending);
    inputs.emplace_back(ascending.rbegin(), ascending.rend());
    inputs.push_back(RandomKeys(5000, 0, 3, 2));
    inputs.push_back(std::vector<int32_t>(5000, 42));
    for (const auto& keys : inputs) {
        MemoryRecords file(keys);
        file.SortWithProgress(0);
        const std::vector<int32_t> got = file.Keys();
        EXPECT_TRUE(std::is_sorted(got.begin(), got.end()));
        ExpectSameRecords(file, keys);
    }
}

// The comparison form sorts any records, and with the keys' comparison it makes exactly the
// swaps of the key sort, so every sort of records partitions the same way.
TEST(Sortable, QuickSortRecordsTakesAComparisonAndSwapsAsTheKeySortDoes) {
    testing_support::RecordingSeam seam;  // the key sort shows its countdown
    const std::vector<int32_t> keys = RandomKeys(3000, 0, 50, 7);
    MemoryRecords byKey(keys);
    // Direct QuickSort in descending order over the whole range. This is the reference the
    // callback form must match swap for swap.
    byKey.QuickSort(0, static_cast<int32_t>(keys.size()) - 1, 1);

    std::vector<int32_t> records = keys;
    std::vector<std::pair<int32_t, int32_t>> swaps;
    int32_t pivotKey = 0;
    int steps = 0;
    // The pivot callback copies the key at m for later comparisons. Returning true says the pivot
    // could be read.
    auto pivot = [&](int32_t m) {
        pivotKey = records.at(static_cast<size_t>(m));
        return true;
    };
    // The comparison returns -1 when record i belongs before the pivot, 1 when after, and 0 when
    // equal.
    auto descending = [&](int32_t i) {  // a larger key sorts first
        const int32_t key = records.at(static_cast<size_t>(i));
        return key > pivotKey ? -1 : (key < pivotKey ? 1 : 0);
    };
    auto swap = [&](int32_t i, int32_t j) {
        swaps.emplace_back(i, j);
        std::swap(records.at(static_cast<size_t>(i)), records.at(static_cast<size_t>(j)));
    };
    auto step = [&] { ++steps; };
    // Arguments: first and last index, then the pivot, compare, swap and step callbacks.
    QuickSortRecords(0, static_cast<int32_t>(records.size()) - 1, pivot, descending, swap, step);
    EXPECT_EQ(records, byKey.Keys());
    EXPECT_EQ(swaps, byKey.swaps);
    // Countdown starts at 0 and falls by one per step, so the step count is its negation.
    EXPECT_EQ(steps, -byKey.Countdown());

    // Texts, and a pivot that cannot be read stops the sort.
    std::vector<std::string> texts = {"pear", "apple", "fig", "kiwi", "date"};
    std::string pivotText;
    auto textPivot = [&](int32_t m) {
        pivotText = texts.at(static_cast<size_t>(m));
        return true;
    };
    // std::string::compare returns negative, zero or positive, so the texts sort ascending.
    auto byText = [&](int32_t i) { return texts.at(static_cast<size_t>(i)).compare(pivotText); };
    auto textSwap = [&](int32_t i, int32_t j) {
        std::swap(texts.at(static_cast<size_t>(i)), texts.at(static_cast<size_t>(j)));
    };
    QuickSortRecords(0, 4, textPivot, byText, textSwap, step);
    EXPECT_EQ(texts, (std::vector<std::string>{"apple", "date", "fig", "kiwi", "pear"}));
    // A pivot reader that always fails leaves the pair unsorted with no swap made.
    auto unreadable = [](int32_t) { return false; };
    std::vector<std::string> unsorted = {"b", "a"};
    texts = unsorted;
    QuickSortRecords(0, 1, unreadable, byText, textSwap, step);
    EXPECT_EQ(texts, unsorted);
}

TEST(Sortable, EqualKeysAreExchangedToo) {
    MemoryRecords file(std::vector<int32_t>(4, 7));
    file.QuickSort(0, 3, 0);
    // With four equal keys the first record no longer holds origin 0, so callers cannot rely on
    // equal keys keeping their input order.
    EXPECT_NE(file.records[0].origin, 0) << "the partition swaps equal records";
}

TEST(Sortable, QuickSortSortsOnlyItsRange) {
    MemoryRecords file({9, 5, 4, 3, 1, 0});
    // Indices 1..4 hold 5, 4, 3, 1, already descending, so nothing changes. The 9 and the 0
    // outside the range are never touched.
    file.QuickSort(1, 4, 1);
    EXPECT_EQ(file.Keys(), (std::vector<int32_t>{9, 5, 4, 3, 1, 0}));
    // Ascending over 1..4 turns 5, 4, 3, 1 into 1, 3, 4, 5 and keeps 9 and 0 at the ends.
    file.QuickSort(1, 4, 0);
    EXPECT_EQ(file.Keys(), (std::vector<int32_t>{9, 1, 3, 4, 5, 0}));
}

TEST(Sortable, OneRecordSwapsWithItselfAndShowsNoCountdown) {
    testing_support::RecordingSeam seam;
    MemoryRecords file({5});
    file.SortWithProgress(0);
    // Even one record goes through a self-swap and one step. The status history holds only the
    // clearing text, with no number.
    EXPECT_EQ(file.swaps, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}}));
    EXPECT_EQ(file.Countdown(), -1);
    EXPECT_EQ(seam.StatusHistory(), std::vector<std::string>{"       "});
}

TEST(Sortable, NoRecordsDoesNothing) {
    testing_support::RecordingSeam seam;
    MemoryRecords file({});
    // An empty set makes no swap and writes no status text at all, not even the clearing one.
    file.SortWithProgress(1);
    EXPECT_TRUE(file.swaps.empty());
    EXPECT_TRUE(seam.StatusHistory().empty());
}

TEST(Sortable, CountdownTextEveryHundredthStep) {
    testing_support::RecordingSeam seam;
    MemoryRecords file(RandomKeys(1000, 0, 100000, 3));
    file.SortWithProgress(1);
    const std::vector<std::string>& texts = seam.StatusHistory();
    // 1000 x log10(1000) = 3000 steps estimated; the texts count down from 2900 by 100.
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], " [ 2900] ");
    EXPECT_EQ(texts[1], " [ 2800] ");
    EXPECT_EQ(texts.back(), "       ");
    // Each middle text is the count 2900 - 100 * k, right-aligned in five places between " [" and
    // "] ".
    for (size_t k = 1; k + 1 < texts.size(); ++k) {
        char expected[32];
        std::snprintf(expected, sizeof expected, " [%5d] ", 2900 - 100 * static_cast<int>(k));
        EXPECT_EQ(texts[k], expected);
    }
}

TEST(Sortable, BinarySearchFindsEveryKeyOrTellsWhereItWouldStand) {
    // Even keys only, so that every odd key is absent.
    std::vector<int32_t> keys = RandomKeys(100000, -50000000, 50000000, 4);
    // Clearing bit 0 makes every key even, negative keys included, so key + 1 is never present.
    for (auto& k : keys) k &= ~1;
    for (uint16_t descending : {0, 1}) {
        MemoryRecords file(keys);
        file.QuickSort(0, file.Count() - 1, descending);
        const std::vector<int32_t> sorted = file.Keys();
        for (size_t i = 0; i < sorted.size(); i += 7) {
            // -5 is not a valid index, so any value the search leaves there was written by it.
            int32_t index = -5;
            ASSERT_EQ(file.BinarySearch(sorted[i], index, descending), 1);
            ASSERT_EQ(sorted[static_cast<size_t>(index)], sorted[i]);

            const int32_t absent = sorted[i] + 1;
            index = -5;
            ASSERT_EQ(file.BinarySearch(absent, index, descending), 0);
            // Where the absent key would stand: after every key that comes before it.
            const auto before = [&](int32_t k) { return descending ? k > absent : k < absent; };
            // partition_point counts the keys that belong before the absent key. That count is the
            // slot where the key would be inserted.
            const int32_t place = static_cast<int32_t>(
                std::partition_point(sorted.begin(), sorted.end(), before) - sorted.begin());
            // Either the insertion slot or the one before it is accepted. In the next test, 35 in
            // 10, 20, 30 would stand at 3 and yields 2.
            ASSERT_TRUE(index == place || index == place - 1)
                << "absent " << absent << " got " << index << " would stand at " << place;
        }
    }
}

TEST(Sortable, BinarySearchOfNoRecordsLeavesTheIndex) {
    MemoryRecords file({});
    int32_t index = 17;
    // With no records the search reports not found and leaves the index as given.
    EXPECT_EQ(file.BinarySearch(3, index, 0), 0);
    EXPECT_EQ(index, 17);
}

TEST(Sortable, BinarySearchBeyondBothEnds) {
    MemoryRecords file({10, 20, 30});
    int32_t index = -1;
    // 5 belongs before 10, so the index is 0. 35 belongs after 30, and the index is the last
    // record, 2.
    EXPECT_EQ(file.BinarySearch(5, index, 0), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(file.BinarySearch(35, index, 0), 0);
    EXPECT_EQ(index, 2);
    MemoryRecords down({30, 20, 10});
    EXPECT_EQ(down.BinarySearch(35, index, 1), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(down.BinarySearch(20, index, 1), 1);
    EXPECT_EQ(index, 1);
}

}  // namespace
