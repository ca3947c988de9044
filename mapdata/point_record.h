// One point of a map's .MP4 file: 28 bytes, little-endian.
//
//  0 i32 x (0 = no position)   8 i32 name (.MP3 index of its point name, -1 none)
//  4 i32 y                    12 i32 information entry in the .MP5 text (-1 none)
// 16 u16 flags: bit 0 deleted  18 u16 bits 0-9 a field read by nothing (0 when cleared)
// 20 char[8] display type code (no terminator when 8 characters long)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#pragma pack(push, 1)
struct PointRecord {
    int32_t x;
    int32_t y;
    int32_t name;
    int32_t infoEntry;
    uint16_t flags;
    uint16_t extra;
    char typeCode[8];

    static constexpr uint16_t DELETED = 1;

    PointRecord() { Clear(); }

    // All zero with name and information entry -1.
    void Clear();
    std::string GetTypeCode() const;
    void SetTypeCode(std::string_view code);  // at most 8 characters, zero-padded
    int16_t IsDeleted() const { return (flags & DELETED) ? 1 : 0; }
    void SetDeleted(bool on) {
        flags = static_cast<uint16_t>(on ? (flags | DELETED) : (flags & ~DELETED));
    }
};
#pragma pack(pop)

static_assert(sizeof(PointRecord) == 28);
static_assert(std::is_trivially_copyable_v<PointRecord>);
static_assert(offsetof(PointRecord, x) == 0);
static_assert(offsetof(PointRecord, y) == 4);
static_assert(offsetof(PointRecord, name) == 8);
static_assert(offsetof(PointRecord, infoEntry) == 12);
static_assert(offsetof(PointRecord, flags) == 16);
static_assert(offsetof(PointRecord, extra) == 18);
static_assert(offsetof(PointRecord, typeCode) == 20);
