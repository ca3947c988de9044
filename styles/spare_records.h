// Spare records that a project keeps with fixed defaults. Nothing reads them; they are written
// so that a new project file holds the same bytes on every installation.
#pragma once

#include <cstddef>
#include <cstdint>

#include "styles/colour_table.h"

#pragma pack(push, 1)

// 16 bytes: u16 0, three u16 values, two colours.
struct SpareBlock16 {
    uint16_t zero;
    uint16_t a;
    uint16_t b;
    uint16_t c;
    uint32_t color1;
    uint32_t color2;

    void InitA(const ColorTable& colors);  // 0, 60, 100, 100, colour 0, colour 0
    void InitB(const ColorTable& colors);  // 0, 5, 100, 300, colour 0, colour 0
};

// 46 bytes: char[30] zero, u32 0, u32 -1, u32 -1, i16 -1, u8 1, u8 0.
struct SpareEntry {
    char text[30];
    uint32_t value;
    uint32_t color1;
    uint32_t color2;
    int16_t index;
    uint8_t flag;
    uint8_t reserved;

    void Init();
};

#pragma pack(pop)

static_assert(sizeof(SpareBlock16) == 16);
static_assert(offsetof(SpareBlock16, color1) == 8);
static_assert(sizeof(SpareEntry) == 46);
static_assert(offsetof(SpareEntry, value) == 30);
static_assert(offsetof(SpareEntry, index) == 42);
static_assert(offsetof(SpareEntry, flag) == 44);
