// Header of a map's line file (.MP1): 512 bytes at offset 0, little-endian.
//
//   0 char[25] magic "VEXMOOR MP1"      128 f64 mile scale (miles per 1,000,000 map units)
//  25 char[10] version "V6.0"           136 f64 parallel 1 (degrees)
//  35 char[85] map title                144 f64 parallel 2
// 120 i32 sorted count                  152 f64 origin latitude
// 124 i32 record count                  160 f64 origin longitude (central meridian)
// 168 i32 min x, 172 min y, 176 max x, 180 max y: bounding box of the map (0s = empty)
// 184 i32 sort size: tallest line (in y) that takes part in the key order
// 188 u8 reserved, 189 u8 indexed flag (1 = the name index is valid), 190..511 reserved
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#pragma pack(push, 1)
struct Mp1Header {
    char magic[25];
    char version[10];
    char title[85];
    int32_t sortedCount;
    int32_t recordCount;
    double mileScale;
    double parallel1;
    double parallel2;
    double originLat;
    double originLong;
    int32_t minX;
    int32_t minY;
    int32_t maxX;
    int32_t maxY;
    int32_t sortSize;
    uint8_t reserved1;
    uint8_t indexed;
    uint8_t reserved2[322];

    static constexpr const char* MAGIC = "VEXMOOR MP1";
    static constexpr int32_t DEFAULT_SORT_SIZE = 100000;

    // Zero, then the defaults: magic, version, mile scale 5.0, parallels 33 and 45, origin
    // 39 N 95 W, sort size 100000, indexed 1.
    Mp1Header();

    // 1 when magic and version are exactly those of this version; else "Not a valid VX1 file."
    // at level 2 and 0.
    int16_t IsValid() const;

    std::string GetMagic() const;
    void SetMagic(std::string_view text);  // at most 24 characters kept
    std::string GetVersion() const;
    void SetVersion(std::string_view text);  // at most 9 characters kept
    std::string GetTitle() const;
    void SetTitle(std::string_view text);  // at most 84 characters kept

    int32_t GetSortedCount() const { return sortedCount; }
    void SetSortedCount(int32_t n) { sortedCount = n; }
    int32_t GetRecordCount() const { return recordCount; }
    void SetRecordCount(int32_t n) { recordCount = n; }

    double GetMileScale() const { return mileScale; }
    void SetMileScale(double v) { mileScale = v; }
    double GetParallel1() const { return parallel1; }
    void SetParallel1(double v) { parallel1 = v; }
    double GetParallel2() const { return parallel2; }
    void SetParallel2(double v) { parallel2 = v; }
    double GetOriginLat() const { return originLat; }
    void SetOriginLat(double v) { originLat = v; }
    double GetOriginLong() const { return originLong; }
    void SetOriginLong(double v) { originLong = v; }

    void GetBounds(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const;
    void SetBounds(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Widens the box to hold the point (a point with a 0 coordinate has no position and is
    // ignored; an empty box becomes the point); then each edge that lies on the point is moved
    // 2 map units outwards, so that the point is never on the map's edge.
    void ExtendBounds(int32_t x, int32_t y);
};
#pragma pack(pop)

static_assert(sizeof(Mp1Header) == 512);
static_assert(offsetof(Mp1Header, magic) == 0);
static_assert(offsetof(Mp1Header, version) == 25);
static_assert(offsetof(Mp1Header, title) == 35);
static_assert(offsetof(Mp1Header, sortedCount) == 120);
static_assert(offsetof(Mp1Header, recordCount) == 124);
static_assert(offsetof(Mp1Header, mileScale) == 128);
static_assert(offsetof(Mp1Header, parallel1) == 136);
static_assert(offsetof(Mp1Header, parallel2) == 144);
static_assert(offsetof(Mp1Header, originLat) == 152);
static_assert(offsetof(Mp1Header, originLong) == 160);
static_assert(offsetof(Mp1Header, minX) == 168);
static_assert(offsetof(Mp1Header, minY) == 172);
static_assert(offsetof(Mp1Header, maxX) == 176);
static_assert(offsetof(Mp1Header, maxY) == 180);
static_assert(offsetof(Mp1Header, sortSize) == 184);
static_assert(offsetof(Mp1Header, reserved1) == 188);
static_assert(offsetof(Mp1Header, indexed) == 189);
static_assert(offsetof(Mp1Header, reserved2) == 190);
