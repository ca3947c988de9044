// Headers of the address-block (.MP2), name (.MP3), point (.MP4) and ZIP+4 (.MP6) files. They
// share one layout, little-endian:
//
//   0 char[40] magic ("VEXMOOR MP2" ...)   50 i32 record count
//  40 char[10] version "V6.0"              54 i32 .MP3: first editable name; .MP4: sorted count
//  58 i32 .MP3 only: head of the boundary-name chain (-1 = none); the rest is reserved (0).
//
// .MP2, .MP4 and .MP6 headers are 64 bytes, the .MP3 header 128.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct Mp2Header {
    char magic[40];
    char version[10];
    int32_t recordCount;
    uint8_t reserved[10];

    static constexpr const char* MAGIC = "VEXMOOR MP2";
    Mp2Header();
    // 1 when magic and version match; else "Not a valid VX2 file." at level 2 and 0.
    int16_t IsValid() const;
};

struct Mp3Header {
    char magic[40];
    char version[10];
    int32_t recordCount;
    int32_t firstEditable;  // names below it belong to the map as built
    int32_t boundaryHead;   // first name of the boundary-name chain, -1 = none
    uint8_t reserved[66];

    static constexpr const char* MAGIC = "VEXMOOR MP3";
    Mp3Header();
    int16_t IsValid() const;  // "Not a valid VX3 file."
};

struct Mp4Header {
    char magic[40];
    char version[10];
    int32_t recordCount;
    int32_t sortedCount;  // points 0 .. sorted count - 1 are in key order
    uint8_t reserved[6];

    static constexpr const char* MAGIC = "VEXMOOR MP4";
    Mp4Header();
    int16_t IsValid() const;  // "Not a valid VX4 file."
};

struct Mp6Header {
    char magic[40];
    char version[10];
    int32_t recordCount;
    uint8_t reserved[10];

    static constexpr const char* MAGIC = "VEXMOOR MP6";
    Mp6Header();
    int16_t IsValid() const;  // "Not a valid VX6 file."
};
#pragma pack(pop)

static_assert(sizeof(Mp2Header) == 64);
static_assert(offsetof(Mp2Header, version) == 40);
static_assert(offsetof(Mp2Header, recordCount) == 50);
static_assert(offsetof(Mp2Header, reserved) == 54);
static_assert(sizeof(Mp3Header) == 128);
static_assert(offsetof(Mp3Header, version) == 40);
static_assert(offsetof(Mp3Header, recordCount) == 50);
static_assert(offsetof(Mp3Header, firstEditable) == 54);
static_assert(offsetof(Mp3Header, boundaryHead) == 58);
static_assert(offsetof(Mp3Header, reserved) == 62);
static_assert(sizeof(Mp4Header) == 64);
static_assert(offsetof(Mp4Header, version) == 40);
static_assert(offsetof(Mp4Header, recordCount) == 50);
static_assert(offsetof(Mp4Header, sortedCount) == 54);
static_assert(offsetof(Mp4Header, reserved) == 58);
static_assert(sizeof(Mp6Header) == 64);
static_assert(offsetof(Mp6Header, version) == 40);
static_assert(offsetof(Mp6Header, recordCount) == 50);
static_assert(offsetof(Mp6Header, reserved) == 54);
