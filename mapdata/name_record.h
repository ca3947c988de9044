// One name of a map's .MP3 file: 56 bytes, little-endian.
//
//  0 char[30] name text (upper case for streets; empty = free slot)
// 30 u8 kind (0 street, 1 point, 2 boundary, 3 ZIP code)   31 u8 reserved (0xFF when cleared)
// 32 i32 next boundary name (-1 end)   36 i32 first item: first .MP1 line, or the .MP4 point
// 40 i32 min x, 44 min y, 48 max x, 52 max y: bounding box of the name's items
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

struct AddressRecord;

#pragma pack(push, 1)
struct NameRecord {
    char text[30];
    uint8_t kind;
    uint8_t reserved;
    int32_t nextBoundary;
    int32_t firstItem;
    int32_t minX;
    int32_t minY;
    int32_t maxX;
    int32_t maxY;

    static constexpr uint8_t KIND_STREET = 0;
    static constexpr uint8_t KIND_POINT = 1;
    static constexpr uint8_t KIND_BOUNDARY = 2;
    static constexpr uint8_t KIND_ZIP = 3;

    NameRecord() { Clear(); }

    // All zero with bytes 31-39 0xFF (next boundary and first item -1).
    void Clear();
    std::string_view Text() const;
    void SetText(std::string_view name);  // at most 29 characters kept
    // 1 when the first characters are equal exactly and the texts equal without regard to case.
    int16_t Equals(const NameRecord& other) const;
    int16_t EqualsText(std::string_view name) const;
    // Comparison without regard to case: negative, 0 or positive.
    int32_t Compare(const NameRecord& other) const;
    // Whether this street name answers the query's street name: the stored name must begin
    // with the query's name; then, parsed as the address "1 " + name (which splits off a street
    // type), its street name must begin with (exact 0) or equal (exact 1) the query's name and,
    // when the query has a street type, its type must be that type. On a match the parsed name
    // and type go into `result` and the result is 1. Comparisons ignore case.
    int16_t MatchStreet(const AddressRecord& query, AddressRecord& result, int16_t exact) const;
};
#pragma pack(pop)

static_assert(sizeof(NameRecord) == 56);
static_assert(std::is_trivially_copyable_v<NameRecord>);
static_assert(offsetof(NameRecord, text) == 0);
static_assert(offsetof(NameRecord, kind) == 30);
static_assert(offsetof(NameRecord, reserved) == 31);
static_assert(offsetof(NameRecord, nextBoundary) == 32);
static_assert(offsetof(NameRecord, firstItem) == 36);
static_assert(offsetof(NameRecord, minX) == 40);
static_assert(offsetof(NameRecord, minY) == 44);
static_assert(offsetof(NameRecord, maxX) == 48);
static_assert(offsetof(NameRecord, maxY) == 52);
