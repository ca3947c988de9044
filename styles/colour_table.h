// The eighteen default colours from which every default style of a project and the default
// screen background take their values. A default copies the value, not the index, into its
// record. The table is all zero until SetDefaults runs (once, when the main frame is created),
// so defaults applied before that moment see black.
#pragma once

#include <cstdint>

// Windows colour values are 0x00BBGGRR; -1 (0xFFFFFFFF) means "none".
inline constexpr uint32_t kNoColor = 0xFFFFFFFFu;

class ColorTable {
  public:
    static constexpr int kCount = 18;

    // Sets the eighteen default colours (black, blue, dark green ... pale yellow).
    void SetDefaults();
    // Colour n (0..17) as a colour value.
    uint32_t operator[](int n) const { return colors_[n]; }

  private:
    uint32_t colors_[kCount] = {};
};

extern ColorTable g_ColorTable;
