// A fixed-capacity array of equal-size elements held in one block of memory. The capacity is
// fixed by Init; being full is an ordinary result (0 or -1), never a growth.
#pragma once

#include <cstdint>

class VX_ARRAY {
  public:
    VX_ARRAY() = default;
    virtual ~VX_ARRAY();
    VX_ARRAY(const VX_ARRAY&) = delete;
    VX_ARRAY& operator=(const VX_ARRAY&) = delete;

    // Empties the array and allocates `capacity` elements of `elementSize` bytes. When the block
    // cannot be had, the capacity is lowered by 100 at a time (by 1 at 100 or less) until it can;
    // when nothing at all can be had the capacity is 0 and the line
    // "\nVX_ARRAY: Not enough memory available." goes to standard output.
    void Init(int32_t capacity, uint16_t elementSize);

    // Copies element i into `out`; 0 when i is not below the count.
    int16_t Get(int32_t i, void* out) const;
    // Copies `element` into slot i (i may be the count itself); the count does not change.
    int16_t Set(int32_t i, const void* element);
    // Adds the element at the end; 0 when full.
    int16_t Append(const void* element);
    // Adds the element at the end and gives its index; -1 when full.
    int32_t Add(const void* element);
    // The slot of a new element at the end (the count grows by one) for the caller to write,
    // nullptr when full: for arrays of one element type that write their elements in place.
    uint8_t* AppendSlot() { return count_ < capacity_ ? Slot(count_++) : nullptr; }
    // Removes element i, moving the rest down through `scratch` (one element); an index outside
    // the array changes nothing.
    void RemoveAt(int32_t i, void* scratch);
    // Count 0; the block and the capacity stay.
    void Empty() { count_ = 0; }
    // Exchanges elements i and j; an index outside the array changes nothing.
    void Swap(int32_t i, int32_t j);
    // 0 when the two elements are equal; the base compares their bytes.
    virtual int32_t Compare(const void* a, const void* b) const;
    // 1 when an equal element is there already (nothing is added), else Append's result.
    int16_t AppendUnique(const void* element);
    // Index of the first equal element, else the new element's index; -1 when full.
    int32_t FindOrAppend(const void* element);

    int32_t Count() const { return count_; }
    int32_t Capacity() const { return capacity_; }
    uint16_t ElementSize() const { return elementSize_; }

  protected:
    uint8_t* Slot(int32_t i) const { return data_ + static_cast<int64_t>(i) * elementSize_; }
    uint8_t* Data() const { return data_; }

  private:
    int32_t Find(const void* element) const;

    uint8_t* data_ = nullptr;
    int32_t count_ = 0;
    int32_t capacity_ = 0;
    uint16_t elementSize_ = 0;
};
