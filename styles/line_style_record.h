// The pen and dash pattern of one street or line type. Stored byte for byte in the project file,
// so the layout is a file format: 48 bytes, packed, little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

#include "styles/colour_table.h"

#pragma pack(push, 1)
struct LineStyleRecord {
    static constexpr int16_t kSolidMark = 999;  // P0 of the solid line (never used as a length)

    int16_t penWidth;  // 0: pixels
    // 2: P0..P5. P0 > 0: alternating drawn and skipped pixel lengths, starting with a drawn one;
    // 999, 0, 0, 0, 0, 0 is the solid line. P0 <= 0: railroad, P1 = distance between ties,
    // P2 = half length of a tie.
    int16_t pattern[6];
    uint8_t reserved14[14];  // 14: zero
    int32_t showRange;       // 28: map units; drawn only while the window width is at most this
    int32_t wideWidth;       // 32: widened width, map units
    uint32_t colorA;         // 36: the line at the pen width; -1 = not drawn
    uint32_t colorB;         // 40: one-pixel line along the middle of colour A; -1 = none
    uint8_t on;              // 44
    uint8_t widened;         // 45: the type is drawn as a wide street
    uint8_t signsOn;         // 46: names of this type are searched for highway-sign prefixes
    uint8_t lanes;           // 47: lane count 1..9 of a widened street

    // Bytes 0..27 zeroed, the solid pattern, pen width 1.
    void Init();
    // Init, then show range `alwaysRange` (10000 miles or km in map units), on, colours A and
    // B = 0, highway signs off.
    void InitDefault(int32_t alwaysRange);
    // All 48 bytes zero except show range 200,000 map units, colour B = colour 12 and the byte
    // at 46 = 1 (the spare line style of a project).
    void InitOff(const ColorTable& colors);

    // Stores P0..P5; each of P1..P5 that is negative is stored as 0 (P0 is kept as given).
    void SetPattern(int16_t p0, int16_t p1, int16_t p2, int16_t p3, int16_t p4, int16_t p5);
    void SetSolid() { SetPattern(kSolidMark, 0, 0, 0, 0, 0); }
    void SetDash() { SetPattern(5, 5, 0, 0, 0, 0); }
    void SetDotted() { SetPattern(1, 2, 0, 0, 0, 0); }
    void SetBoundary() { SetPattern(20, 3, 3, 3, 3, 3); }
    void SetRailroad() { SetPattern(-1, 20, 3, 0, 0, 0); }  // ties every 20 px, 3 px each side
};
#pragma pack(pop)

static_assert(sizeof(LineStyleRecord) == 48);
static_assert(offsetof(LineStyleRecord, pattern) == 2);
static_assert(offsetof(LineStyleRecord, reserved14) == 14);
static_assert(offsetof(LineStyleRecord, showRange) == 28);
static_assert(offsetof(LineStyleRecord, wideWidth) == 32);
static_assert(offsetof(LineStyleRecord, colorA) == 36);
static_assert(offsetof(LineStyleRecord, colorB) == 40);
static_assert(offsetof(LineStyleRecord, on) == 44);
static_assert(offsetof(LineStyleRecord, widened) == 45);
static_assert(offsetof(LineStyleRecord, signsOn) == 46);
static_assert(offsetof(LineStyleRecord, lanes) == 47);
