// Sorting and key search of record files in place, one record pair at a time, so that files far
// larger than memory can be ordered. A record-file class takes this as its second base and
// supplies the record count, a signed 32-bit key per record and the exchange of two records.
#pragma once

#include <cstdint>

// The in-place quicksort of records lo..hi that every sort of records uses: Hoare partition
// around the middle record; records move only through `swap`, one pair at a time, and equal
// records are exchanged too, so the order of equal records is not kept. The smaller side is
// sorted by recursion and the larger one by the loop, so the stack stays O(log n) deep on any
// order; the two sides are disjoint, so the result is that of sorting both sides recursively.
//   pivot(m)    takes record m as the pivot of a partition; false stops the sort there (a
//               record that cannot be read);
//   compare(i)  < 0, 0 or > 0 as record i sorts before, with or after the pivot; read again at
//               each comparison;
//   swap(i, j)  exchanges records i and j (also called with i == j);
//   step()      is called once per partition step (a progress count).
template <class Pivot, class Compare, class Swap, class Step>
void QuickSortRecords(int32_t lo, int32_t hi, Pivot& pivot, Compare& compare, Swap& swap,
                      Step& step) {
    if (lo > hi) return;
    for (;;) {
        if (!pivot(lo + (hi - lo) / 2)) return;
        int32_t i = lo;
        int32_t j = hi;
        do {
            while (compare(i) < 0 && i < hi) ++i;
            while (compare(j) > 0 && j > lo) --j;
            step();
            if (i <= j) {
                swap(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        const bool left = lo < j;
        const bool right = i < hi;
        if (left && right) {
            if (j - lo < hi - i) {
                QuickSortRecords(lo, j, pivot, compare, swap, step);
                lo = i;
            } else {
                QuickSortRecords(i, hi, pivot, compare, swap, step);
                hi = j;
            }
        } else if (left) {
            hi = j;
        } else if (right) {
            lo = i;
        } else {
            return;
        }
    }
}

// One partition step of a sort with a countdown: takes one off it and, with showProgress, shows
// it in status pane 0 as " [%5ld] " every hundredth step.
void CountSortStep(int32_t& countdown, bool showProgress);
// The countdown a sort of n records starts from: n log10 n.
int32_t SortCountdownStart(int32_t n);

// Sorts records lo..hi by key with QuickSortRecords, the middle record's key as the pivot, the
// order of Sortable::QuickSort: key(i) gives record i's key and swap(i, j) exchanges two records.
// Inline, so that keys held in memory are sorted without a call per comparison.
template <class Key, class Swap>
void SortByKey(int32_t lo, int32_t hi, uint16_t descending, bool showProgress, int32_t& countdown,
               Key& key, Swap& swap) {
    int32_t pivotKey = 0;
    auto pivot = [&](int32_t m) {
        pivotKey = key(m);
        return true;
    };
    auto compare = [&](int32_t i) {
        const int32_t k = key(i);
        const int order = k < pivotKey ? -1 : (pivotKey < k ? 1 : 0);
        return descending ? -order : order;
    };
    auto step = [&] { CountSortStep(countdown, showProgress); };
    QuickSortRecords(lo, hi, pivot, compare, swap, step);
}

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
    // Sorts records lo..hi by key with QuickSortRecords (the middle record's key is the pivot).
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
