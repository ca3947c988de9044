/*
 * Exercises RecordFile through a small subclass whose records are packed (key, id) pairs. On disk
 * a file is eight zero bytes, an int32 record count, then the records back to back, and FileBytes
 * rebuilds that layout to compare whole files. The parameterised cases apply appends, inserts,
 * deletes and writes to a fresh file and check both Count() and every byte, including records left
 * past the count. Further tests read a hand-written file and check index bounds, Contains through
 * a virtual Compare, a refused append on a read-only file, and Sort followed by FindByKey on
 * large, empty and one-record files.
 */
#include "mapdata/record_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/native_file.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::ByteWriter;
using testing_support::ReadFileBytes;
constexpr uint32_t kReadWrite = platform::GENERIC_READ | platform::GENERIC_WRITE;

#pragma pack(push, 1)
// Packed to exactly 8 bytes, so a record on disk is the key followed by the id with no padding,
// matching what FileBytes and KeysOnDisk assume.
struct Item {
    int32_t key;
    int32_t id;
};
#pragma pack(pop)
static_assert(sizeof(Item) == 8);

// The key is ten times the id: MakeItem(3) gives {30, 3}, so key order and id order agree.
Item MakeItem(int32_t id) {
    return {id * 10, id};
}

// A work file of Items, sorted by their key field.
class ItemFile : public RecordFile {
  public:
    // Records are sizeof(Item) bytes, with a cache of cacheRecords records (4 unless given). Key
    // reads through ReadBuffered, and the key field gives the order the file is sorted in.
    explicit ItemFile(uint16_t cacheRecords = 4) { Setup(sizeof(Item), cacheRecords); }
    int32_t Key(int32_t i) override {
        Item item{};
        ReadBuffered(i, &item);
        return item.key;
    }
};

// Items are equal when their ids are, whatever their keys.
class ItemsById : public ItemFile {
  public:
    // Only ids are compared, so {100, 1} and {555, 1} count as the same record for Contains and
    // AppendUnique.
    int32_t Compare(const void* a, const void* b) override {
        return static_cast<const Item*>(a)->id - static_cast<const Item*>(b)->id;
    }
};

// The bytes of a record file: the zero header with `count`, then the items of `ids`.
std::vector<uint8_t> FileBytes(int32_t count, const std::vector<int32_t>& ids) {
    // For example, FileBytes(2, {1, 3, 3}) is 8 zeros and the count 2, then (10, 1), (30, 3), (30,
    // 3): 36 bytes in all.
    ByteWriter w;
    w.Zeros(8).I32(count);
    for (int32_t id : ids) w.I32(id * 10).I32(id);
    return w.Bytes();
}

// One edit on a freshly created file: the count Count() must report afterwards, and the ids of
// every record present on disk.
struct EditCase {
    std::string name;
    std::function<void(ItemFile&)> edit;
    int32_t count;
    std::vector<int32_t> ids;  // every record in the file, those past the count included
};

// Appends MakeItem of each id in turn. A failed ASSERT here returns from this helper only, not
// from the test that calls it.
void Append(ItemFile& f, std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) {
        const Item item = MakeItem(id);
        ASSERT_EQ(f.Append(&item), 1);
    }
}

class RecordFileEdit : public testing::TestWithParam<EditCase> {};

// The ItemFile lives only inside this block, so its life has ended before the file's bytes are
// compared.
TEST_P(RecordFileEdit, LeavesTheseBytes) {
    const EditCase& c = GetParam();
    {
        ItemFile file;
        ASSERT_EQ(file.Create("work.dat"), 1);
        ASSERT_EQ(file.Open("work.dat", kReadWrite, platform::FILE_SHARE_READ), 1);
        c.edit(file);
        EXPECT_EQ(file.Count(), c.count);
    }
    EXPECT_EQ(ReadFileBytes("work.dat"), FileBytes(c.count, c.ids));
}

// Worked cases: deleting index 1 of {1, 2, 3} moves 3 down and drops the count to 2, but the old
// last slot still holds 3. Deleting the only record sets the count to 0 and leaves its bytes.
// Deleting at 2 or -1 in a two-record file changes nothing. After {1, 2} loses index 0, the file
// holds {2, 2} with count 1, and appending 7 overwrites slot 1.
INSTANTIATE_TEST_SUITE_P(RecordFile, RecordFileEdit,
                         testing::Values(EditCase{"Empty", [](ItemFile&) {}, 0, {}},
                                         EditCase{"AppendThree",
                                                  [](ItemFile& f) {
                                                      Append(f, {1, 2, 3});
                                                  },
                                                  3,
                                                  {1, 2, 3}},
                                         EditCase{"InsertAtFront",
                                                  [](ItemFile& f) {
                                                      Append(f, {1, 2});
                                                      const Item item = MakeItem(9);
                                                      f.Insert(0, &item);
                                                  },
                                                  3,
                                                  {9, 1, 2}},
                                         EditCase{"InsertInMiddle",
                                                  [](ItemFile& f) {
                                                      Append(f, {1, 2, 3});
                                                      const Item item = MakeItem(9);
                                                      f.Insert(2, &item);
                                                  },
                                                  4,
                                                  {1, 2, 9, 3}},
                                         EditCase{"InsertAtCount",
                                                  [](ItemFile& f) {
                                                      Append(f, {1, 2});
                                                      const Item item = MakeItem(9);
                                                      f.Insert(2, &item);
                                                  },
                                                  3,
                                                  {1, 2, 9}},
                                         EditCase{
                                             "DeleteMiddleLeavesTheOldLastRecordBeyondTheCount",
                                             [](ItemFile& f) {
                                                 Append(f, {1, 2, 3});
                                                 f.Delete(1);
                                             },
                                             2,
                                             {1, 3, 3}},
                                         EditCase{"DeleteFirst",
                                                  [](ItemFile& f) {
                                                      Append(f, {1, 2, 3});
                                                      f.Delete(0);
                                                  },
                                                  2,
                                                  {2, 3, 3}},
                                         EditCase{"DeleteOnlyRecord",
                                                  [](ItemFile& f) {
                                                      Append(f, {1});
                                                      f.Delete(0);
                                                  },
                                                  0,
                                                  {1}},
                                         EditCase{"DeleteOutsideChangesNothing",
                                                  [](ItemFile& f) {
                                                      Append(f, {1, 2});
                                                      f.Delete(2);
                                                      f.Delete(-1);
                                                  },
                                                  2,
                                                  {1, 2}},
                                         EditCase{"AppendAfterDeleteReusesTheSlot",
                                                  [](ItemFile& f) {
                                                      Append(f, {1, 2});
                                                      f.Delete(0);
                                                      Append(f, {7});
                                                  },
                                                  2,
                                                  {2, 7}},
                                         EditCase{"AppendUniqueSkipsARecordThatIsThere",
                                                  [](ItemFile& f) {
                                                      // AppendUnique returns 1 for the duplicates 1 and 2
                                                      // as well, but stores only the first of each.
                                                      for (int32_t id : {1, 2, 1, 3, 2}) {
                                                          const Item item = MakeItem(id);
                                                          EXPECT_EQ(f.AppendUnique(&item), 1);
                                                      }
                                                  },
                                                  3,
                                                  {1, 2, 3}},
                                         EditCase{"WriteBeyondTheCountWritesAtTheCount",
                                                  [](ItemFile& f) {
                                                      Append(f, {1, 2});
                                                      const Item item = MakeItem(5);
                                                      // Index 7 is past the count of 2, so the item lands
                                                      // in slot 2, yet the count stays 2. A negative index
                                                      // is refused.
                                                      EXPECT_EQ(f.Write(7, &item), 1);
                                                      EXPECT_EQ(f.Write(-1, &item), 0);
                                                  },
                                                  2,
                                                  {1, 2, 5}}),
                         testing_support::CaseName());

// The file is written by hand with three records, ids 4, 5 and 6. Read and ReadBuffered agree
// inside the count. Past the end, Read gives the last record while ReadBuffered returns 0. A
// negative index fails for both.
TEST(RecordFile, ReadsAFileWrittenByteByByte) {
    ByteWriter w;
    w.Zeros(8).I32(3);
    for (int32_t id : {4, 5, 6}) w.I32(id * 10).I32(id);
    w.WriteTo("given.dat");

    ItemFile file;
    ASSERT_EQ(file.Open("given.dat", kReadWrite, platform::FILE_SHARE_READ), 1);
    EXPECT_EQ(file.Count(), 3);
    Item item{};
    ASSERT_EQ(file.ReadBuffered(1, &item), 1);
    EXPECT_EQ(item.id, 5);
    ASSERT_EQ(file.Read(1, &item), 1);
    EXPECT_EQ(item.id, 5);
    ASSERT_EQ(file.Read(9, &item), 1) << "an index past the end reads the last record";
    EXPECT_EQ(item.id, 6);
    EXPECT_EQ(file.ReadBuffered(3, &item), 0);
    EXPECT_EQ(file.ReadBuffered(-1, &item), 0);
    EXPECT_EQ(file.Read(-1, &item), 0);

    const Item there = MakeItem(5);
    const Item absent = MakeItem(8);
    EXPECT_EQ(file.Contains(&there), 1);
    EXPECT_EQ(file.Contains(&absent), 0);
}

// Contains and AppendUnique go through the overridden Compare, so a record with the same id but a
// different key is found, and nothing is added.
TEST(RecordFile, ContainsUsesTheVirtualCompare) {
    ItemsById file;
    ASSERT_EQ(file.Create("ids.dat"), 1);
    const Item a{100, 1};
    ASSERT_EQ(file.Append(&a), 1);
    const Item sameId{555, 1};
    EXPECT_EQ(file.Contains(&sameId), 1);
    EXPECT_EQ(file.AppendUnique(&sameId), 1);
    EXPECT_EQ(file.Count(), 1);
}

// On a file opened for reading only, Append returns 0, leaves the count at 1, and records exactly
// one message box text.
TEST(RecordFile, ReadOnlyFileRefusesAppendsWithAMessage) {
    ByteWriter w;
    w.Zeros(8).I32(1).I32(10).I32(1);
    w.WriteTo("ro.dat");
    testing_support::RecordingSeam seam;
    ItemFile file;
    ASSERT_EQ(file.Open("ro.dat", platform::GENERIC_READ, platform::FILE_SHARE_READ), 1);
    const Item item = MakeItem(2);
    EXPECT_EQ(file.Append(&item), 0);
    EXPECT_EQ(file.Count(), 1) << "a record that was not written is not counted";
    EXPECT_EQ(seam.TakeBoxTexts().size(), 1u);
}

// Takes the count from bytes 8 to 11, and key i from offset 12 + 8 * i. For example, key 2 is at
// byte 28.
std::vector<int32_t> KeysOnDisk(const std::string& path, int32_t& count) {
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    std::memcpy(&count, bytes.data() + 8, 4);
    std::vector<int32_t> keys(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        std::memcpy(&keys[static_cast<size_t>(i)], bytes.data() + 12 + 8 * i, 4);
    }
    return keys;
}

// Keys are even numbers from -2000000 to 2000000, drawn with a fixed seed, so no odd key is ever
// present. After Sort the on-disk keys must be ascending and equal to std::sort of the same keys.
// Equal keys can occur, so FindByKey may return any index holding that key.
TEST(RecordFile, SortsAHundredThousandRecordsAndFindsEachKey) {
    constexpr int32_t kCount = 100000;
    std::mt19937 random(11);
    std::uniform_int_distribution<int32_t> draw(-1000000, 1000000);
    std::vector<int32_t> keys;
    ItemFile file(64);
    ASSERT_EQ(file.Create("sort.dat"), 1);
    for (int32_t id = 0; id < kCount; ++id) {
        const Item item{draw(random) * 2, id};  // even keys: every odd key is absent
        keys.push_back(item.key);
        ASSERT_EQ(file.Append(&item), 1);
    }
    file.Sort();
    file.Close();

    int32_t count = 0;
    const std::vector<int32_t> sorted = KeysOnDisk("sort.dat", count);
    ASSERT_EQ(count, kCount);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(sorted, keys) << "the same records, in key order";

    for (int32_t i = 0; i < kCount; i += 101) {
        int32_t index = -7;
        ASSERT_EQ(file.FindByKey(sorted[static_cast<size_t>(i)], index), 1);
        EXPECT_EQ(sorted[static_cast<size_t>(index)], sorted[static_cast<size_t>(i)]);
        index = -7;
        EXPECT_EQ(file.FindByKey(sorted[static_cast<size_t>(i)] + 1, index), 0);
        EXPECT_EQ(index, -7) << "an absent key leaves the index untouched";
    }
}

// Sorting zero or one record must work. FindByKey on the empty file returns 0 and keeps index 3,
// and the lone record with key 40 is found at index 0.
TEST(RecordFile, SortOfNoRecordsOrOne) {
    ItemFile file;
    ASSERT_EQ(file.Create("few.dat"), 1);
    file.Sort();
    int32_t index = 3;
    EXPECT_EQ(file.FindByKey(0, index), 0);
    EXPECT_EQ(index, 3);
    Append(file, {4});
    file.Sort();
    EXPECT_EQ(file.FindByKey(40, index), 1);
    EXPECT_EQ(index, 0);
    file.Close();
    EXPECT_EQ(ReadFileBytes("few.dat"), FileBytes(1, {4}));
}

}  // namespace
