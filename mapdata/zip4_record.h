// The ZIP+4 add-on codes of one address block, a record of a map's .MP6 file: 8 bytes.
// Record i belongs to record i of the .MP2 file.
//
//  0 char[4] left add-on   4 char[4] right add-on (no terminators)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#pragma pack(push, 1)
struct Zip4Record {
    char left[4];
    char right[4];

    Zip4Record() { Clear(); }

    void Clear();
    std::string GetLeft() const;
    void SetLeft(std::string_view code);  // at most 4 characters
    std::string GetRight() const;
    void SetRight(std::string_view code);
};
#pragma pack(pop)

static_assert(sizeof(Zip4Record) == 8);
static_assert(std::is_trivially_copyable_v<Zip4Record>);
static_assert(offsetof(Zip4Record, left) == 0);
static_assert(offsetof(Zip4Record, right) == 4);
