/*
 * Keeps the record count in the 12-byte header and clamps indexes before passing reads and writes
 * to Bfile. Append and Insert raise the count through SetCount, which marks the header for
 * writing. Delete, Insert and SwapRecords move records through the two-record scratch buffer, so
 * Setup must run before them. Sorting runs through Sortable, which exchanges records by
 * SwapRecords.
 */
#include "mapdata/record_file.h"

#include <cstring>

void RecordFile::Setup(uint16_t recordSize, uint16_t cacheRecords) {
    recordSize_ = recordSize;
    scratch_.assign(2u * recordSize, 0);
    Bfile::Setup(&header_, sizeof header_, static_cast<int16_t>(recordSize),
                 static_cast<int16_t>(cacheRecords));
}

void RecordFile::InitHeader() {
    std::memset(&header_, 0, sizeof header_);
}

int32_t RecordFile::Compare(const void* a, const void* b) {
    return std::memcmp(a, b, recordSize_);
}

int32_t RecordFile::Key(int32_t /*i*/) {
    return 0;
}

void RecordFile::SetCount(int32_t count) {
    header_.count = count;
    MarkHeaderDirty();
}

int16_t RecordFile::Read(int32_t i, void* buffer) {
    if (i < 0) return 0;
    // Example: with count 5, i = 9 reads record 4.
    if (i > header_.count - 1) i = header_.count - 1;
    return Bfile::Read(i, buffer);
}

int16_t RecordFile::ReadBuffered(int32_t i, void* buffer) {
    if (i < 0 || i > header_.count - 1) return 0;
    return ReadCached(i, buffer);
}

int16_t RecordFile::Write(int32_t i, const void* buffer) {
    if (i < 0) return 0;
    if (i > header_.count) i = header_.count;
    return Bfile::Write(i, buffer);
}

int16_t RecordFile::Append(const void* record) {
    // The record is written at index count before the count rises, so a failed write leaves the
    // count as it was.
    if (!Bfile::Write(header_.count, record)) return 0;
    SetCount(header_.count + 1);
    return 1;
}

int16_t RecordFile::Contains(const void* record) {
    uint8_t* candidate = scratch_.data();
    for (int32_t i = 0; i < header_.count; ++i) {
        // A failed read ends the search with 0, the same result as not found.
        if (!ReadBuffered(i, candidate)) return 0;
        if (Compare(candidate, record) == 0) return 1;
    }
    return 0;
}

int16_t RecordFile::AppendUnique(const void* record) {
    if (Contains(record)) return 1;
    return Append(record);
}

void RecordFile::Delete(int32_t i) {
    if (i < 0 || i >= header_.count) return;
    uint8_t* moved = scratch_.data();
    for (int32_t k = i + 1; k < header_.count; ++k) {
        // Example: count 4, Delete(1) copies record 2 to 1 and record 3 to 2, then sets the count
        // to 3; the old last record stays on disk past the count.
        if (!ReadBuffered(k, moved) || !Bfile::Write(k - 1, moved)) return;
    }
    SetCount(header_.count - 1);
}

void RecordFile::Insert(int32_t i, const void* record) {
    if (i < 0) return;
    if (i > header_.count) i = header_.count;
    uint8_t* moved = scratch_.data();
    // From the end down, so that no record is overwritten before it has moved. Direct reads:
    // walking down, every record would lie just before the cached run and refill the cache.
    for (int32_t k = header_.count - 1; k >= i; --k) {
        if (!Bfile::Read(k, moved) || !Bfile::Write(k + 1, moved)) return;
    }
    if (!Bfile::Write(i, record)) return;
    SetCount(header_.count + 1);
}

void RecordFile::SwapRecords(int32_t i, int32_t j) {
    uint8_t* a = scratch_.data();
    uint8_t* b = a + recordSize_;
    // Both records are read before either is written, so neither is lost; with i == j the record
    // is written back unchanged.
    if (!ReadCached(i, a) || !ReadCached(j, b)) return;
    Bfile::Write(i, b);
    Bfile::Write(j, a);
}

void RecordFile::Sort() {
    QuickSort(0, header_.count - 1);
}

void RecordFile::QuickSort(int32_t lo, int32_t hi) {
    SortRange(lo, hi, 0, false);
}

int16_t RecordFile::FindByKey(int32_t key, int32_t& index) {
    int32_t found = index;
    // Direction 0 is ascending, the order Sort leaves.
    if (!BinarySearch(key, found, 0)) return 0;
    index = found;
    return 1;
}
