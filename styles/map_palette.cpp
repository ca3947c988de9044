/*
 * Builds the one shared palette table during static initialization: a colour cube ordered green,
 * then blue, then red, with the last entries left black.
 */
#include "styles/map_palette.h"

const MapPalette g_MapPalette;

MapPalette::MapPalette() : entries_{} {
    int index = 0;
    // 4 greens times 8 blues times 8 reds gives 256, so the index checks stop the green-63 layer
    // after 44 of its 64 entries.
    for (int green = 4 * 64 - 1; green > 0 && index < kCubeCount; green -= 64) {
        for (int blue = 255; blue > 0 && index < kCubeCount; blue -= 32) {
            for (int red = 255; red > 0 && index < kCubeCount; red -= 32) {
                entries_[index++] =
                    PaletteEntry{static_cast<uint8_t>(red), static_cast<uint8_t>(green),
                                 static_cast<uint8_t>(blue), 0};
            }
        }
    }
    // entries_ 236..255 stay black (0, 0, 0, 0).
}
