// The house-number ranges of one line, a record of a map's .MP2 file: 36 bytes, little-endian.
//
//  0 u16 reserved                    14 i32 right from, 18 right to
//  2 i32 owner line (.MP1 index; negative = free slot)
//  6 i32 left from (at end 1)        22 i32 left ZIP (.MP3 index of a ZIP name, -1 none)
// 10 i32 left to (at end 2)          26 i32 right ZIP
// 30 char[3] prefix direction        33 char[3] suffix direction (NUL-terminated)
//
// A side whose from and to are 0 has no numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#pragma pack(push, 1)
struct AddressBlockRecord {
    uint16_t reserved;
    int32_t owner;
    int32_t leftFrom;
    int32_t leftTo;
    int32_t rightFrom;
    int32_t rightTo;
    int32_t leftZip;
    int32_t rightZip;
    char prefix[3];
    char suffix[3];

    AddressBlockRecord() { Clear(); }

    // Owner -1, both ZIP links -1, all else 0.
    void Clear();
    // 1 when any of the four numbers is >= 1.
    int16_t HasNumbers() const;
    // HasNumbers, a prefix or suffix, or a ZIP link.
    int16_t HasData() const;
    // Parity of the absolute value.
    static int16_t IsOdd(int32_t n);
    // Finds the side whose range holds n with the same parity: side -1 left, +1 right, 1;
    // else side 0 and 0. The left side is tried first; a side whose from and to are both 0
    // has no numbers and is skipped (here and in NearestNumber).
    int16_t SideOfNumber(int32_t n, int16_t& side) const;
    // SideOfNumber, else snaps n to the range end nearest to it (within `tolerance`, and no
    // farther than the caller's `nearest`) on a side of n's parity; a later end wins a tie.
    // side is that of the end chosen.
    int16_t NearestNumber(int32_t n, int16_t& side, int32_t& nearest, int32_t tolerance) const;
    // The next house number after n on a side (-1 left, +1 right), walking from end 1 to
    // end 2 in steps of 2; 0 when the step leaves the range, the range is a single number or
    // side is 0.
    int32_t NextNumber(int32_t n, int16_t side) const;
    // The point at distance d to the side of the line (x1, y1) -> (x2, y2) from (x, y): a
    // positive d is to the right of the direction end 1 to end 2.
    static void OffsetFromLine(double d, int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2,
                               int32_t y2, int32_t& ox, int32_t& oy);
};
#pragma pack(pop)

static_assert(sizeof(AddressBlockRecord) == 36);
static_assert(std::is_trivially_copyable_v<AddressBlockRecord>);
static_assert(offsetof(AddressBlockRecord, reserved) == 0);
static_assert(offsetof(AddressBlockRecord, owner) == 2);
static_assert(offsetof(AddressBlockRecord, leftFrom) == 6);
static_assert(offsetof(AddressBlockRecord, leftTo) == 10);
static_assert(offsetof(AddressBlockRecord, rightFrom) == 14);
static_assert(offsetof(AddressBlockRecord, rightTo) == 18);
static_assert(offsetof(AddressBlockRecord, leftZip) == 22);
static_assert(offsetof(AddressBlockRecord, rightZip) == 26);
static_assert(offsetof(AddressBlockRecord, prefix) == 30);
static_assert(offsetof(AddressBlockRecord, suffix) == 33);
