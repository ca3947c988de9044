// The keys (MapSet::LineKey) of the sorted part of a line file held in memory, with a tree of
// their minimums: the window walk's two searches without reading the file. FindKey is
// MapSet::FindKey's binary search (the last record it probes); FirstBelow finds where the walk
// over the sorted part leaves the window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// MapSet::FindKey's binary search for `key` over the keys of records 0 .. sorted - 1, which
// fall with the record number (keyAt(i) gives record i's): the last record it probes, 0 when
// sorted < 1.
template <class KeyAt>
int32_t FindKeyAmong(int32_t sorted, int32_t key, const KeyAt& keyAt) {
    if (sorted < 1) return 0;
    int32_t lo = 0;
    int32_t hi = sorted - 1;
    int32_t mid = 0;
    while (lo <= hi) {
        mid = lo + (hi - lo) / 2;
        const int32_t k = keyAt(mid);
        if (key > k) {
            hi = mid - 1;
        } else if (key < k) {
            lo = mid + 1;
        } else {
            break;
        }
    }
    return mid;
}

class LineKeyTree {
  public:
    // Room for the keys of records 0 .. sorted - 1, all at the highest key until Set.
    void Reset(int32_t sorted);
    void Set(int32_t i, int32_t key) { tree_[static_cast<size_t>(leaves_ + i)] = key; }
    // Builds the minimums once every key is set.
    void Build();
    int32_t Sorted() const { return sorted_; }

    // The record where MapSet::FindKey's binary search for the key ends; 0 without keys.
    int32_t FindKey(int32_t key) const {
        return FindKeyAmong(sorted_, key,
                            [this](int32_t i) { return tree_[static_cast<size_t>(leaves_ + i)]; });
    }
    // The first record in (from, sorted) whose key lies below `low`; `sorted` when none.
    int32_t FirstBelow(int32_t from, int32_t low) const;

  private:
    int32_t FirstBelow(size_t node, int32_t nodeLo, int32_t nodeHi, int32_t from,
                       int32_t low) const;

    int32_t sorted_ = 0;
    int32_t leaves_ = 1;         // a power of two >= sorted_
    std::vector<int32_t> tree_;  // minimum key of each node; leaf i at leaves_ + i
};
