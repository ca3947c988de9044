// Sorting and key search of record files in place, one record pair at a time, so that files far
// larger than memory can be ordered. A record-file class takes this as its second base and
// supplies the record count, a signed 32-bit key per record and the exchange of two records.
#pragma once

#include <cstdint>

class Sortable {
  public:
    virtual ~Sortable() = default;

    virtual int32_t Count() { return 0; }
    // The base key of record i is i itself.
    virtual int32_t Key(int32_t i) { return i; }
    virtual void Swap(int32_t i, int32_t j) = 0;

    // Sorts every record by key (descending when the flag is not 0) and shows a countdown of
    // the partition steps, " [%5ld] " every hundredth step, in status pane 0; clears it after.
    void SortWithProgress(uint16_t descending);
    // Sorts records lo..hi: Hoare partition around the middle record's key. Keys are read
    // again at each comparison; records move only through Swap. Equal keys are exchanged too,
    // so the order of equal records is not kept.
    void QuickSort(int32_t lo, int32_t hi, uint16_t descending);
    // Searches a file sorted in the given direction. Found: 1 and `index` is a record with the
    // key. Not found: 0 and `index` is the last record probed, next to where the key would
    // stand; with no records `index` is left as it was.
    int16_t BinarySearch(int32_t key, int32_t& index, uint16_t descending);

  protected:
    // QuickSort, with or without the countdown texts.
    void SortRange(int32_t lo, int32_t hi, uint16_t descending, bool showProgress);

    int32_t countdown_ = 0;
};
