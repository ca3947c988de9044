// A two-dimensional array of bits on a VX_ARRAY of bytes. Bit i lives in byte i / 8 at bit
// position i % 8 counted from the least significant bit; bit (column, row) is bit
// column + row * width.
#pragma once

#include <cstdint>

#include "mapdata/vx_array.h"

class BitArray : public VX_ARRAY {
  public:
    // width x rows bits, all clear.
    void Init(int32_t width, int32_t rows);
    // n bits (n / 8 + 1 bytes), all clear.
    void InitBits(int32_t n);

    int16_t GetBit(int32_t i) const;
    // The byte that holds bit i; 0 beyond the array.
    uint8_t GetByteOfBit(int32_t i) const;
    // Sets bit i when flag is 1, else clears it. Gives 1; a bit beyond the array is left alone.
    int16_t SetBit(int32_t i, int16_t flag);
    void ClearAll();

    int16_t Get(int32_t column, int32_t row) const;
    // Gives 1; a column not below the width is left alone.
    int16_t Set(int32_t column, int32_t row, int16_t flag);
    // The byte that holds the row's first bit (row * width); the column is not used.
    uint8_t GetRowByte(int32_t column, int32_t row) const;
    // Bits (column, row) .. (column, row + 7), the first one as the most significant bit.
    uint8_t GetColumnByte(int32_t column, int32_t row) const;

    int32_t Width() const { return width_; }

  private:
    // Index of bit (column, row), or -1 when it lies outside what a 32-bit index can reach.
    int32_t BitIndex(int32_t column, int32_t row) const;
    bool Holds(int32_t i) const { return i >= 0 && i / 8 < Capacity(); }

    int32_t width_ = 0;
};
