#include "mapdata/sortable.h"

#include <cmath>
#include <cstdio>

#include "mapdata/tools.h"
#include "platform/messages.h"

void Sortable::SortWithProgress(uint16_t descending) {
    const int32_t n = Count();
    if (n < 1) return;
    // n log10 n exceeds the i32 range for a count above about 2.3e8 (a damaged header).
    countdown_ = Tools::Trunc<int32_t>(n * std::log10(static_cast<double>(n)));
    QuickSort(0, n - 1, descending);
    ReportMessage("       ", 4);
}

void Sortable::QuickSort(int32_t lo, int32_t hi, uint16_t descending) {
    SortRange(lo, hi, descending, true);
}

void Sortable::SortRange(int32_t lo, int32_t hi, uint16_t descending, bool showProgress) {
    if (lo > hi) return;
    // The smaller side is sorted by recursion and the larger one by the loop, so the stack
    // stays O(log n) deep on any order of keys. The two sides are disjoint, so the result and
    // the sequence of countdown texts are those of sorting both sides recursively.
    for (;;) {
        const int32_t pivot = Key(lo + (hi - lo) / 2);
        int32_t i = lo;
        int32_t j = hi;
        do {
            if (descending) {
                while (Key(i) > pivot && i < hi) ++i;
                while (Key(j) < pivot && j > lo) --j;
            } else {
                while (Key(i) < pivot && i < hi) ++i;
                while (pivot < Key(j) && j > lo) --j;
            }
            --countdown_;
            if (showProgress && countdown_ % 100 == 0) {
                char text[32];
                std::snprintf(text, sizeof text, " [%5ld] ", static_cast<long>(countdown_));
                ReportMessage(text, 4);
            }
            if (i <= j) {
                Swap(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        const bool left = lo < j;
        const bool right = i < hi;
        if (left && right) {
            if (j - lo < hi - i) {
                SortRange(lo, j, descending, showProgress);
                lo = i;
            } else {
                SortRange(i, hi, descending, showProgress);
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

int16_t Sortable::BinarySearch(int32_t key, int32_t& index, uint16_t descending) {
    const int32_t count = Count();
    if (count < 1) return 0;
    int32_t lo = 0;
    int32_t hi = count - 1;
    int32_t mid = 0;
    while (lo <= hi) {
        mid = lo + (hi - lo) / 2;
        const int32_t k = Key(mid);
        const bool before = descending ? k < key : key < k;
        const bool after = descending ? k > key : key > k;
        if (before) {
            hi = mid - 1;
        } else if (after) {
            lo = mid + 1;
        } else {
            index = mid;
            return 1;
        }
    }
    index = mid;
    return 0;
}
