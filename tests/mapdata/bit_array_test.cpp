/*
 * Checks BitArray's layout: InitBits(n) gives n/8+1 bytes, bit i sits in byte i/8 under mask
 * 1<<(i%8), and indexes outside the bytes read 0 while writes to them are dropped but still return
 * 1. The grid view built by Init(width, rows) maps column x, row y to bit y*width+x. It also reads
 * a row's byte and gathers eight rows of one column into a byte.
 */
#include "mapdata/bit_array.h"

#include <gtest/gtest.h>

namespace {

TEST(BitArray, BitsLiveInBytesFromTheLeastSignificantBit) {
    BitArray bits;
    bits.InitBits(20);  // 20 / 8 + 1 = 3 bytes
    EXPECT_EQ(bits.Capacity(), 3);
    // Bits 20..23, past the 20 asked for, exist and start at 0 too.
    for (int32_t i = 0; i < 24; ++i) EXPECT_EQ(bits.GetBit(i), 0) << i;
    EXPECT_EQ(bits.SetBit(0, 1), 1);
    EXPECT_EQ(bits.SetBit(9, 1), 1);
    EXPECT_EQ(bits.SetBit(23, 1), 1);
    EXPECT_EQ(bits.GetByteOfBit(0), 0x01);
    // Bit 9 lies in byte 1 (bits 8..15) at mask 1<<(9%8) = 0x02.
    EXPECT_EQ(bits.GetByteOfBit(15), 0x02);
    // Bit 23 lies in byte 2 at mask 1<<7 = 0x80.
    EXPECT_EQ(bits.GetByteOfBit(16), 0x80);
    EXPECT_EQ(bits.GetBit(9), 1);
    EXPECT_EQ(bits.GetBit(8), 0);
    // Clearing returns 1 just as setting does.
    EXPECT_EQ(bits.SetBit(9, 0), 1);
    EXPECT_EQ(bits.GetBit(9), 0);
    EXPECT_EQ(bits.GetBit(23), 1);
}

TEST(BitArray, BitsBeyondTheArrayAreLeftAlone) {
    BitArray bits;
    bits.InitBits(10);  // 2 bytes
    // Bit 16 would need a third byte, so nothing is stored, yet the call still returns 1.
    EXPECT_EQ(bits.SetBit(16, 1), 1);
    EXPECT_EQ(bits.SetBit(-1, 1), 1);
    EXPECT_EQ(bits.GetBit(16), 0);
    EXPECT_EQ(bits.GetByteOfBit(16), 0);
    // Neither stray write reached bytes 0 or 1.
    EXPECT_EQ(bits.GetByteOfBit(0), 0);
    EXPECT_EQ(bits.GetByteOfBit(8), 0);
}

TEST(BitArray, ClearAllClearsEveryBit) {
    BitArray bits;
    // 30 / 8 + 1 = 4 bytes, so all 32 bits checked below lie inside.
    bits.InitBits(30);
    for (int32_t i = 0; i < 32; i += 3) bits.SetBit(i, 1);
    bits.ClearAll();
    for (int32_t i = 0; i < 32; ++i) EXPECT_EQ(bits.GetBit(i), 0) << i;
}

TEST(BitArray, ColumnsAndRows) {
    BitArray grid;
    grid.Init(10, 8);  // 80 bits
    EXPECT_EQ(grid.Width(), 10);
    // With width 10, column 3 of row 2 is bit 2*10+3 = 23.
    EXPECT_EQ(grid.Set(3, 2, 1), 1);  // bit 23
    EXPECT_EQ(grid.GetBit(23), 1);
    EXPECT_EQ(grid.Get(3, 2), 1);
    EXPECT_EQ(grid.Get(2, 3), 0);
    EXPECT_EQ(grid.Set(10, 0, 1), 1) << "a column beyond the width is left alone";
    EXPECT_EQ(grid.GetBit(10), 0);
    EXPECT_EQ(grid.GetRowByte(7, 2), grid.GetByteOfBit(20)) << "the byte of bit row x width";
    // Byte 2 holds bits 16..23, and only bit 23 is set, giving 0x80.
    EXPECT_EQ(grid.GetRowByte(0, 2), 0x80);

    grid.Set(1, 0, 1);
    grid.Set(1, 2, 1);
    grid.Set(1, 7, 1);
    // Rows 0..7 of column 1 with the first row as the most significant bit: 1010 0001.
    EXPECT_EQ(grid.GetColumnByte(1, 0), 0xA1);
    // Row 2 takes the top bit (0x80) and row 7 the bit five below it (0x04), so the byte is 0x84.
    EXPECT_EQ(grid.GetColumnByte(1, 2), 0x84) << "rows 2..9, rows 8 and 9 lie beyond";
}

}  // namespace
