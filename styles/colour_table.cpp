#include "styles/colour_table.h"

ColorTable g_ColorTable;

void ColorTable::SetDefaults() {
    static constexpr uint32_t kDefaults[kCount] = {
        0x000000,  //  0 black
        0xFF0000,  //  1 blue
        0x008000,  //  2 dark green
        0xCCB300,  //  3 (R 0, G 179, B 204)
        0x0000FF,  //  4 red
        0x800080,  //  5 purple
        0x004080,  //  6 brown
        0xC0C0C0,  //  7 light grey
        0x808080,  //  8 grey
        0xFF8000,  //  9 (R 0, G 128, B 255)
        0x00FF00,  // 10 green
        0xFFFF00,  // 11 cyan
        0x8080FF,  // 12 (R 255, G 128, B 128)
        0xFF005C,  // 13 (R 92, G 0, B 255)
        0x00FFFF,  // 14 yellow
        0x0080FF,  // 15 orange
        0xFFFFFF,  // 16 white
        0xBEFFFF,  // 17 pale yellow
    };
    for (int i = 0; i < kCount; ++i) colors_[i] = kDefaults[i];
}
