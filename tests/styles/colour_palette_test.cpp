/*
 * Tests the colour tables: ColorTable's eighteen default colours, the 256 entries of g_MapPalette,
 * and PaletteRgb's marking of a colour as palette-relative.
 */
#include <gtest/gtest.h>

#include "styles/colour_table.h"
#include "styles/map_palette.h"
#include "tests/support/case_name.h"

namespace {

TEST(ColorTableTest, IsAllBlackUntilTheDefaultsAreSet) {
    ColorTable table;
    // Before SetDefaults every one of the kCount entries is zero.
    for (int i = 0; i < ColorTable::kCount; ++i) EXPECT_EQ(table[i], 0u) << "colour " << i;
}

TEST(ColorTableTest, DefaultsAreTheEighteenColoursAsBgrValues) {
    ColorTable table;
    table.SetDefaults();
    // Values are laid out as 0x00BBGGRR, so 0x0000FF at index 4 is red and 0xFF0000 at index 1 is
    // blue.
    const uint32_t expected[18] = {0x000000, 0xFF0000, 0x008000, 0xCCB300, 0x0000FF, 0x800080,
                                   0x004080, 0xC0C0C0, 0x808080, 0xFF8000, 0x00FF00, 0xFFFF00,
                                   0x8080FF, 0xFF005C, 0x00FFFF, 0x0080FF, 0xFFFFFF, 0xBEFFFF};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(table[i], expected[i]) << "colour " << i;
    // Red is the low byte: colour 4 is red, colour 1 blue.
    EXPECT_EQ(table[4] & 0xFF, 0xFFu);
    EXPECT_EQ((table[1] >> 16) & 0xFF, 0xFFu);
}

struct PaletteCase {
    const char* name;
    int index;
    uint8_t red, green, blue;
};

class MapPaletteTest : public testing::TestWithParam<PaletteCase> {};

TEST_P(MapPaletteTest, EntryHoldsTheCubeColour) {
    const PaletteCase& c = GetParam();
    const PaletteEntry& e = g_MapPalette.Entry(c.index);
    EXPECT_EQ(e.red, c.red);
    EXPECT_EQ(e.green, c.green);
    EXPECT_EQ(e.blue, c.blue);
    EXPECT_EQ(e.flags, 0);
}

// Red varies fastest in steps of 32 over 8 values, then blue over the next 8, then green in steps
// of 64. For example, entry 235 = 3*64 + 5*8 + 3 gives green 255-192=63, blue 255-160=95 and red
// 255-96=159.
INSTANTIATE_TEST_SUITE_P(Entries, MapPaletteTest,
                         testing::Values(PaletteCase{"First", 0, 255, 255, 255},
                                         PaletteCase{"SecondRed", 1, 223, 255, 255},
                                         PaletteCase{"SecondBlue", 8, 255, 255, 223},
                                         PaletteCase{"LastRedOfARow", 7, 31, 255, 255},
                                         PaletteCase{"SecondGreen", 64, 255, 191, 255},
                                         PaletteCase{"LastOfTheCube", 235, 159, 63, 95},
                                         PaletteCase{"FirstBlack", 236, 0, 0, 0},
                                         PaletteCase{"LastBlack", 255, 0, 0, 0}),
                         testing_support::CaseName());

TEST(MapPaletteTest, HasVersion300AndEveryEntryAfterTheCubeIsBlack) {
    EXPECT_EQ(g_MapPalette.Version(), 0x300);
    // Entries 236 to 255 lie past the cube, so red, green, blue and flags must all be zero.
    for (int i = 236; i < 256; ++i) {
        const PaletteEntry& e = g_MapPalette.Entry(i);
        EXPECT_EQ(e.red | e.green | e.blue | e.flags, 0) << "entry " << i;
    }
}

TEST(PaletteRgbTest, MarksTheColourAsPaletteRelativeAndDropsTheHighByte) {
    // The top byte is set to 0x02 whatever it held, and the low three bytes pass through
    // unchanged.
    EXPECT_EQ(PaletteRgb(0x0080FF), 0x020080FFu);
    EXPECT_EQ(PaletteRgb(0x00000000), 0x02000000u);
    EXPECT_EQ(PaletteRgb(0xFFFFFFFF), 0x02FFFFFFu);
}

}  // namespace
