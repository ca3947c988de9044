// A generic file of fixed-size records with a record count, on Bfile: the work files of pick
// lists, label files, the highlight list and automatic labels derive from it, call Setup, then
// Create and Open. Records can be appended, inserted, deleted, looked for, sorted in place by
// an integer key and searched by key.
//
// File layout (little-endian):
//   bytes 0..7   zero bytes (no magic, no version)
//   bytes 8..11  i32 record count
//   byte 12 on   the records, record i at 12 + i x record size
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "mapdata/bfile.h"
#include "mapdata/sortable.h"

#pragma pack(push, 1)
struct RecordFileHeader {
    uint8_t reserved[8];
    int32_t count;
};
#pragma pack(pop)
static_assert(sizeof(RecordFileHeader) == 12);
static_assert(offsetof(RecordFileHeader, reserved) == 0);
static_assert(offsetof(RecordFileHeader, count) == 8);

class RecordFile : public Bfile, private Sortable {
  public:
    RecordFile() = default;
    // Writes a dirty header while the header buffer still exists.
    ~RecordFile() override { Close(); }

    // Sets up the Bfile part with the 12-byte header, records of `recordSize` bytes and a cache
    // of `cacheRecords` records.
    void Setup(uint16_t recordSize, uint16_t cacheRecords);
    // A fresh header: twelve zero bytes.
    void InitHeader() override;
    // 0 when the two records are equal; the base compares the record's bytes.
    virtual int32_t Compare(const void* a, const void* b);
    // Sort key of record i; 0 in the base.
    int32_t Key(int32_t i) override;

    int32_t Count() override { return header_.count; }

    // Direct read of record i; an i beyond the last record reads the last one. 0 for i < 0.
    int16_t Read(int32_t i, void* buffer);
    // Read of record i through the cache; 0 when i is not a record of the file.
    int16_t ReadBuffered(int32_t i, void* buffer);
    // Writes record i; an i beyond the count writes at the count, which does not change (only
    // Append and Insert raise it). 0 for i < 0.
    int16_t Write(int32_t i, const void* buffer);
    // Writes the record after the last one and counts it.
    int16_t Append(const void* record);
    // Count 0 (the header is written back at the next Close); the file keeps its bytes.
    void RemoveAll() { SetCount(0); }
    // Count 0 and the file cut back to its header, as Create leaves a file (the header on the
    // disk stays as it is until the next Close); 1 on success.
    int16_t Empty() {
        SetCount(0);
        return CutAfter(0);
    }
    // 1 when a record equal to this one (by Compare) is in the file.
    int16_t Contains(const void* record);
    // 1 when an equal record is there already (nothing is added), else Append's result.
    int16_t AppendUnique(const void* record);
    // Removes record i (0 <= i < count), moving the later records one place down.
    void Delete(int32_t i);
    // Puts the record at index i (0 <= i <= count), moving records i.. one place up.
    void Insert(int32_t i, const void* record);

    // Exchanges records i and j (read through the cache, each written at the other's place).
    void SwapRecords(int32_t i, int32_t j);
    // Sorts the whole file by Key, ascending.
    void Sort();
    // Sorts records lo..hi by Key, ascending, with the partition of Sortable::QuickSort and no
    // progress texts.
    void QuickSort(int32_t lo, int32_t hi);
    // Binary search of a file sorted by ascending key: 1 and `index` = a record with the key;
    // 0 with `index` untouched when the key is absent or the file is empty.
    int16_t FindByKey(int32_t key, int32_t& index);

  protected:
    // Sets the record count and marks the header for writing.
    void SetCount(int32_t count);
    // Cuts the count read from the file to 0 .. limit in memory only: the file changes when a
    // record is added or removed.
    void LimitCount(int32_t limit) {
        header_.count = header_.count < 0 ? 0 : std::min(header_.count, limit);
    }
    // The eight bytes before the count, which derived files may give a text of their own.
    uint8_t* HeaderText() { return header_.reserved; }

  private:
    void Swap(int32_t i, int32_t j) override { SwapRecords(i, j); }

    RecordFileHeader header_{};
    uint16_t recordSize_ = 0;
    std::vector<uint8_t> scratch_;  // two records, for moves and exchanges
};
