// A font with colours and, for a placed text, its position. 66 bytes, packed, little-endian:
// part of the project file and of label records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "styles/colour_table.h"

#pragma pack(push, 1)
struct TextStyleRecord {
    static constexpr int kFaceSize = 32;

    int32_t x;             // 0: map units of a placed text; 0 where the style is not placed
    int32_t y;             // 4
    int32_t showRange;     // 8: map units
    int16_t size;          // 12: font height in pixels before any scaling
    uint32_t textColor;    // 14
    uint32_t backColor;    // 18: -1 = transparent
    float angle;           // 22: degrees, counter-clockwise on the screen
    char face[kFaceSize];  // 26: face name, NUL-terminated
    uint8_t on;            // 58
    uint8_t variableSize;  // 59: the size follows the zoom
    uint8_t strikeout;     // 60
    uint8_t underline;     // 61
    uint8_t style;         // 62: 0 Regular, 1 Italic, 2 Bold, 3 Italic Bold
    uint8_t hAlign;        // 63: 0 left, 1 centre, 2 right of the anchor
    uint8_t vAlign;        // 64: 0 top, 1 bottom, 2 centre
    uint8_t reserved65;    // 65: 0

    // Show range `alwaysRange` (10000 miles or km in map units); on; variable size; "Arial";
    // regular, left and bottom aligned, no strikeout or underline; size 15; angle 0; text
    // colour = colour 0, background = colour 16. x and y are not touched.
    void Init(const ColorTable& colors, int32_t alwaysRange);

    // "Regular" (0), "Italic" (1), "Bold" (2) or "Italic Bold" (any other value).
    static const char* StyleName(int style);
};
#pragma pack(pop)

static_assert(sizeof(float) == 4);
static_assert(sizeof(TextStyleRecord) == 66);
static_assert(offsetof(TextStyleRecord, showRange) == 8);
static_assert(offsetof(TextStyleRecord, size) == 12);
static_assert(offsetof(TextStyleRecord, textColor) == 14);
static_assert(offsetof(TextStyleRecord, backColor) == 18);
static_assert(offsetof(TextStyleRecord, angle) == 22);
static_assert(offsetof(TextStyleRecord, face) == 26);
static_assert(offsetof(TextStyleRecord, on) == 58);
static_assert(offsetof(TextStyleRecord, variableSize) == 59);
static_assert(offsetof(TextStyleRecord, strikeout) == 60);
static_assert(offsetof(TextStyleRecord, underline) == 61);
static_assert(offsetof(TextStyleRecord, style) == 62);
static_assert(offsetof(TextStyleRecord, hAlign) == 63);
static_assert(offsetof(TextStyleRecord, vAlign) == 64);
static_assert(offsetof(TextStyleRecord, reserved65) == 65);
