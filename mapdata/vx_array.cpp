/*
 * Keeps up to capacity elements of one fixed byte size in a single malloc block, filled from the
 * front: the first count_ slots hold elements and the rest is free room. Init must come before the
 * other calls, since it frees any earlier block and sets the element size and the capacity.
 * Elements go in only as byte copies through Set, which Append and Add call at index count_; Get,
 * RemoveAt and Swap act only below the count. Find and the calls built on it compare the elements'
 * bytes.
 */
#include "mapdata/vx_array.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "texts/user_texts.h"

VX_ARRAY::~VX_ARRAY() {
    std::free(data_);
}

void VX_ARRAY::Init(int32_t capacity, uint16_t elementSize) {
    std::free(data_);
    data_ = nullptr;
    count_ = 0;
    elementSize_ = elementSize;
    const bool wanted = capacity != 0;
    // Try the capacity asked for, then 100 fewer at a time, then one fewer at a time. A capacity
    // of 0 needs no block, so reaching it means that no memory at all could be had.
    while (capacity > 0) {
        const size_t bytes = static_cast<size_t>(capacity) * elementSize;
        // An element size of 0 gives 0 bytes, so one byte is asked for instead.
        data_ = static_cast<uint8_t*>(std::malloc(bytes == 0 ? 1 : bytes));
        if (data_) break;
        // With 250 asked for and every try failing, the sizes tried are 250, 150, 50, 49 and on
        // down to 1.
        capacity -= capacity > 100 ? 100 : 1;
    }
    if (capacity <= 0) {
        capacity = 0;
        if (wanted) std::fputs(texts::kVxArrayNoMemory.data(), stdout);
    }
    capacity_ = capacity;
}

int16_t VX_ARRAY::Get(int32_t i, void* out) const {
    if (i < 0 || i >= count_) return 0;
    std::memcpy(out, Slot(i), elementSize_);
    return 1;
}

int16_t VX_ARRAY::Set(int32_t i, const void* element) {
    // i == count_ is allowed so that Append can fill the next free slot, and i < capacity_ keeps
    // the write inside the block.
    if (i < 0 || i > count_ || i >= capacity_) return 0;
    std::memcpy(Slot(i), element, elementSize_);
    return 1;
}

int16_t VX_ARRAY::Append(const void* element) {
    if (!Set(count_, element)) return 0;
    ++count_;
    return 1;
}

int32_t VX_ARRAY::Add(const void* element) {
    return Append(element) ? count_ - 1 : -1;
}

void VX_ARRAY::RemoveAt(int32_t i, void* scratch) {
    if (i < 0 || i >= count_) return;
    for (int32_t k = i + 1; k < count_; ++k) {
        // Each later element moves down one slot through scratch, which must hold elementSize_
        // bytes.
        std::memcpy(scratch, Slot(k), elementSize_);
        std::memcpy(Slot(k - 1), scratch, elementSize_);
    }
    --count_;
}

void VX_ARRAY::Swap(int32_t i, int32_t j) {
    if (i < 0 || j < 0 || i >= count_ || j >= count_ || i == j) return;
    std::vector<uint8_t> a(Slot(i), Slot(i) + elementSize_);
    std::memcpy(Slot(i), Slot(j), elementSize_);
    std::memcpy(Slot(j), a.data(), elementSize_);
}

int32_t VX_ARRAY::Compare(const void* a, const void* b) const {
    return std::memcmp(a, b, elementSize_);
}

int32_t VX_ARRAY::Find(const void* element) const {
    for (int32_t i = 0; i < count_; ++i) {
        if (Compare(Slot(i), element) == 0) return i;
    }
    return -1;
}

int16_t VX_ARRAY::AppendUnique(const void* element) {
    if (Find(element) >= 0) return 1;
    return Append(element);
}

int32_t VX_ARRAY::FindOrAppend(const void* element) {
    const int32_t found = Find(element);
    return found >= 0 ? found : Add(element);
}
