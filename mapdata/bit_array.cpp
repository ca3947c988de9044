/*
 * Stores a bit grid in the bytes of a VX_ARRAY, turning (column, row) into a linear bit index; an
 * index outside the allocated bytes reads as zero and is ignored on writes.
 */
#include "mapdata/bit_array.h"

#include <cstring>

void BitArray::Init(int32_t width, int32_t rows) {
    width_ = width;
    const int64_t bits = static_cast<int64_t>(width) * rows;
    // A product that overflows 32 bits or is negative yields an empty array instead of a wrapped
    // size.
    InitBits(bits > INT32_MAX || bits < 0 ? 0 : static_cast<int32_t>(bits));
}

void BitArray::InitBits(int32_t n) {
    // One spare byte: 16 bits allocate 3 bytes, and the clear then zeroes the whole capacity.
    VX_ARRAY::Init(n / 8 + 1, 1);
    ClearAll();
}

int16_t BitArray::GetBit(int32_t i) const {
    if (!Holds(i)) return 0;
    return static_cast<int16_t>((Data()[i / 8] >> (i % 8)) & 1);
}

uint8_t BitArray::GetByteOfBit(int32_t i) const {
    return Holds(i) ? Data()[i / 8] : 0;
}

int16_t BitArray::SetBit(int32_t i, int16_t flag) {
    if (!Holds(i)) return 1;
    const uint8_t mask = static_cast<uint8_t>(1u << (i % 8));
    if (flag == 1) {
        Data()[i / 8] |= mask;
    } else {
        Data()[i / 8] &= static_cast<uint8_t>(~mask);
    }
    return 1;
}

void BitArray::ClearAll() {
    if (Data()) std::memset(Data(), 0, static_cast<size_t>(Capacity()));
}

int32_t BitArray::BitIndex(int32_t column, int32_t row) const {
    // Example: width 10, column 3, row 2 gives bit 23, which is byte 2, bit position 7.
    const int64_t i = static_cast<int64_t>(column) + static_cast<int64_t>(row) * width_;
    return i < 0 || i > INT32_MAX ? -1 : static_cast<int32_t>(i);
}

int16_t BitArray::Get(int32_t column, int32_t row) const {
    return GetBit(BitIndex(column, row));
}

int16_t BitArray::Set(int32_t column, int32_t row, int16_t flag) {
    // Without this check, column 12 of width 10 would land in the next row.
    if (column >= width_) return 1;
    return SetBit(BitIndex(column, row), flag);
}

uint8_t BitArray::GetRowByte(int32_t /*column*/, int32_t row) const {
    return GetByteOfBit(BitIndex(0, row));
}

uint8_t BitArray::GetColumnByte(int32_t column, int32_t row) const {
    uint8_t byte = 0;
    for (int32_t k = 0; k < 8; ++k) {
        // Rows past the array add 0 bits at the low end of the byte.
        byte = static_cast<uint8_t>((byte << 1) | Get(column, row + k));
    }
    return byte;
}
