// One street or line segment of a map's .MP1 file: 42 bytes, little-endian.
//
//  0 u8 line type 0..31 (signed)   6 i32 x1, 10 y1 (end 1)   22 i32 name 1 (.MP3, -1 none)
//  1 u8 reserved                   14 i32 x2, 18 y2 (end 2)   26 i32 next line of name 1 (-1 end)
//  2 u32 flags (see below)                                    30 i32 name 2, 34 next of name 2
// 38 i32 address block (.MP2 index, -1 none)
//
// Flags: bits 8-11 grade (x 5 = per cent), 12-13 exit level at end 1, 14-15 exit level at end 2,
// 16-17 traffic (0 closed, 1 one way from end 1 to end 2, 2 one way from end 2 to end 1,
// 3 two way), 18 deleted; the other bits are reserved (0).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "mapdata/map_geometry.h"

#pragma pack(push, 1)
struct LineRecord {
    int8_t type;
    uint8_t reserved;
    uint32_t flags;
    int32_t x1;
    int32_t y1;
    int32_t x2;
    int32_t y2;
    int32_t name1;
    int32_t next1;
    int32_t name2;
    int32_t next2;
    int32_t addressBlock;

    static constexpr int GRADE_SHIFT = 8;
    static constexpr uint32_t GRADE_MASK = 0xFu << GRADE_SHIFT;
    static constexpr int EXIT1_SHIFT = 12;
    static constexpr int EXIT2_SHIFT = 14;
    static constexpr int TRAFFIC_SHIFT = 16;
    static constexpr uint32_t TRAFFIC_MASK = 3u << TRAFFIC_SHIFT;
    static constexpr uint32_t TRAFFIC_CLOSED = 0;
    static constexpr uint32_t TRAFFIC_ONE_WAY_1_TO_2 = 1;
    static constexpr uint32_t TRAFFIC_ONE_WAY_2_TO_1 = 2;
    static constexpr uint32_t TRAFFIC_TWO_WAY = 3;
    static constexpr uint32_t DELETED = 1u << 18;

    LineRecord() { Clear(); }

    // All zero except the five links (-1) and the traffic code (two way).
    void Clear();
    int16_t HasName(int32_t name) const;
    // Sets next 1 when name 1 is `name`, else next 2 when name 2 is `name`.
    void SetNextForName(int32_t name, int32_t next);
    void ClearNextForName(int32_t name) { SetNextForName(name, -1); }

    // Cuts the line's ends to the rectangle, keeping the record's direction; 0, with the record
    // unchanged, when no part of it lies inside.
    int16_t ClipTo(const MapRect& window);

    uint32_t Traffic() const { return (flags & TRAFFIC_MASK) >> TRAFFIC_SHIFT; }
    // The exit level (0 ground, 1 to 3 raised) at end 1 and at end 2.
    uint32_t ExitLevel1() const { return (flags >> EXIT1_SHIFT) & 3u; }
    uint32_t ExitLevel2() const { return (flags >> EXIT2_SHIFT) & 3u; }
    int16_t IsDeleted() const { return (flags & DELETED) ? 1 : 0; }
    void SetDeleted(bool on) { flags = on ? (flags | DELETED) : (flags & ~DELETED); }
};
#pragma pack(pop)

static_assert(sizeof(LineRecord) == 42);
static_assert(std::is_trivially_copyable_v<LineRecord>);
static_assert(offsetof(LineRecord, type) == 0);
static_assert(offsetof(LineRecord, reserved) == 1);
static_assert(offsetof(LineRecord, flags) == 2);
static_assert(offsetof(LineRecord, x1) == 6);
static_assert(offsetof(LineRecord, y1) == 10);
static_assert(offsetof(LineRecord, x2) == 14);
static_assert(offsetof(LineRecord, y2) == 18);
static_assert(offsetof(LineRecord, name1) == 22);
static_assert(offsetof(LineRecord, next1) == 26);
static_assert(offsetof(LineRecord, name2) == 30);
static_assert(offsetof(LineRecord, next2) == 34);
static_assert(offsetof(LineRecord, addressBlock) == 38);
