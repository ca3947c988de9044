// A symbol of the symbol table, or a fill pattern, with colours and position. 38 bytes, packed,
// little-endian: part of the project file and of label records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "styles/colour_table.h"

#pragma pack(push, 1)
struct TokenStyleRecord {
    int32_t x;             // 0: map units of a placed symbol
    int32_t y;             // 4
    int32_t showRange;     // 8: map units
    int16_t code;          // 12: symbol code, -1 = none; the pattern number when kind is 0
    uint16_t size;         // 14: half extent in pixels before any scaling
    uint32_t color1;       // 16: stroke colour of a symbol, the colour of a pattern
    uint32_t color2;       // 20: fill colour 2; -1 = none
    uint32_t color3;       // 24: fill colour 3; -1 = none
    float angle;           // 28: degrees, counter-clockwise on the screen
    uint8_t flip;          // 32: turned upside down
    uint8_t mirror;        // 33: mirrored left to right
    uint8_t on;            // 34
    uint8_t variableSize;  // 35: the size follows the zoom
    uint8_t kind;          // 36: 1 a symbol of the symbol table, 0 a fill pattern
    uint8_t laneLines;     // 37: lane lines on (read only in the wide-street style)

    // x, y 0; show range `alwaysRange`; on; code -1; variable size; kind 1 (symbol); size 8;
    // colour 1 = colour 0, colours 2 and 3 none; angle 0; no flip or mirror. Byte 37 is kept.
    void Init(const ColorTable& colors, int32_t alwaysRange);
    // The point-type symbols take the same defaults.
    void InitForPoint(const ColorTable& colors, int32_t alwaysRange) { Init(colors, alwaysRange); }
};
#pragma pack(pop)

static_assert(sizeof(TokenStyleRecord) == 38);
static_assert(offsetof(TokenStyleRecord, showRange) == 8);
static_assert(offsetof(TokenStyleRecord, code) == 12);
static_assert(offsetof(TokenStyleRecord, size) == 14);
static_assert(offsetof(TokenStyleRecord, color1) == 16);
static_assert(offsetof(TokenStyleRecord, color2) == 20);
static_assert(offsetof(TokenStyleRecord, color3) == 24);
static_assert(offsetof(TokenStyleRecord, angle) == 28);
static_assert(offsetof(TokenStyleRecord, flip) == 32);
static_assert(offsetof(TokenStyleRecord, mirror) == 33);
static_assert(offsetof(TokenStyleRecord, on) == 34);
static_assert(offsetof(TokenStyleRecord, variableSize) == 35);
static_assert(offsetof(TokenStyleRecord, kind) == 36);
static_assert(offsetof(TokenStyleRecord, laneLines) == 37);
