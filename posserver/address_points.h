// The address-point file "vovo.kvt" (made outside the system, read only): 44-byte records
// without a header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kAddressPointFile = "vovo.kvt";

#pragma pack(push, 1)
struct AddressPointRecord {
    int32_t longitude;  // degrees x 100000
    int32_t latitude;   // degrees x 100000
    int32_t number;     // address number
    char name[32];      // NUL-terminated unless all 32 bytes are used
};
#pragma pack(pop)
static_assert(sizeof(AddressPointRecord) == 44);
static_assert(offsetof(AddressPointRecord, longitude) == 0);
static_assert(offsetof(AddressPointRecord, latitude) == 4);
static_assert(offsetof(AddressPointRecord, number) == 8);
static_assert(offsetof(AddressPointRecord, name) == 12);

struct AddressPoint {
    int32_t number = 0;
    std::string name;  // at most 32 bytes
};

inline constexpr size_t kNearestKept = 5;

// The five records nearest to (longitude, latitude) (both x 100000) by |dx| + |dy|, nearest
// first; of equal distances the earlier record comes first. Slots without a record hold number
// 0 and an empty name. False when the file cannot be opened.
bool FindNearestAddressPoints(std::string_view path, int32_t longitude, int32_t latitude,
                              std::vector<AddressPoint>& nearest);
