// The map program's 256-colour logical palette: a fixed colour cube that made the map look the
// same on 256-colour displays. On a true-colour screen selecting it changes nothing visible, so
// only its table is kept here; the drawing code turns colours into palette-relative values with
// PaletteRgb as before, and a true-colour target simply uses their red, green and blue bytes.
#pragma once

#include <cstdint>

// One palette entry, in the order of a Windows PALETTEENTRY.
struct PaletteEntry {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t flags;
};
static_assert(sizeof(PaletteEntry) == 4);

class MapPalette {
  public:
    static constexpr uint16_t kVersion = 0x300;
    static constexpr int kEntryCount = 256;
    static constexpr int kCubeCount = 236;  // entries of the colour cube; the rest are black

    // Fills the cube: green 255, 191, 127, 63; within it blue 255, 223 ... 31; within it
    // red 255, 223 ... 31; stopping after 236 entries.
    MapPalette();

    uint16_t Version() const { return kVersion; }
    const PaletteEntry& Entry(int index) const { return entries_[index]; }

  private:
    PaletteEntry entries_[kEntryCount];
};

extern const MapPalette g_MapPalette;

// The palette-relative form of a colour: 0x02000000 with the colour's red, green and blue bytes.
inline constexpr uint32_t PaletteRgb(uint32_t color) {
    return 0x02000000u | (color & 0x00FFFFFFu);
}
