/*
 * Drives Sortable's key sort and binary search through the virtual Count, Key and Swap.
 * SortWithProgress seeds countdown_ with SortCountdownStart before sorting. CountSortStep then
 * lowers the countdown once per partition step.
 */
#include "mapdata/sortable.h"

#include <cmath>
#include <cstdio>

#include "mapdata/tools.h"
#include "platform/messages.h"
#include "texts/user_texts.h"

void CountSortStep(int32_t& countdown, bool showProgress) {
    --countdown;
    if (showProgress && countdown % 100 == 0) {
        char text[32];
        std::snprintf(text, sizeof text, texts::kSortCountdownFormat, static_cast<long>(countdown));
        ReportMessage(text, 4);
    }
}

int32_t SortCountdownStart(int32_t n) {
    // n log10 n exceeds the i32 range for a count above about 2.3e8 (a damaged header).
    return Tools::Trunc<int32_t>(n * std::log10(static_cast<double>(n)));
}

void Sortable::SortWithProgress(uint16_t descending) {
    const int32_t n = Count();
    if (n < 1) return;
    countdown_ = SortCountdownStart(n);
    QuickSort(0, n - 1, descending);
    ReportMessage(texts::kSortCountdownCleared, 4);
}

void Sortable::QuickSort(int32_t lo, int32_t hi, uint16_t descending) {
    SortRange(lo, hi, descending, true);
}

void Sortable::SortRange(int32_t lo, int32_t hi, uint16_t descending, bool showProgress) {
    auto key = [this](int32_t i) { return Key(i); };
    auto swap = [this](int32_t i, int32_t j) { Swap(i, j); };
    SortByKey(lo, hi, descending, showProgress, countdown_, key, swap);
}

int16_t Sortable::BinarySearch(int32_t key, int32_t& index, uint16_t descending) {
    const int32_t count = Count();
    if (count < 1) return 0;
    int32_t lo = 0;
    int32_t hi = count - 1;
    int32_t mid = 0;
    while (lo <= hi) {
        // Written as lo + (hi - lo) / 2 so that adding two large indexes cannot overflow.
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
    // Example: keys 10, 20, 30 searched for 25 probe 20, then 30, and end with index 2.
    index = mid;
    return 0;
}
