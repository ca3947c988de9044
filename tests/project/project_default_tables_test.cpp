// Every street/line, point and area type and every highway sign of a new project, byte by byte,
// against the default tables written out here by hand (distances in miles or kilometres,
// colours as entries of the default colour table), in miles and in kilometres.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "mapdata/map_set.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "styles/colour_table.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"

namespace {

using testing_support::ByteReader;

// Colour index meaning no colour; Colour maps it to 0xFFFFFFFF rather than indexing the table.
constexpr int N = -1;        // no colour
// Distance for ranges that show at every zoom: 10000 miles gives 2,000,000,000 map units and 10000
// km gives 1,242,776,362, both within int32.
constexpr double A = 10000;  // at every width

// The default colour table: colour n is kColour[n] (0x00BBGGRR).
constexpr uint32_t kColour[18] = {0x000000, 0xFF0000, 0x008000, 0xCCB300, 0x0000FF, 0x800080,
                                  0x004080, 0xC0C0C0, 0x808080, 0xFF8000, 0x00FF00, 0xFFFF00,
                                  0x8080FF, 0xFF005C, 0x00FFFF, 0x0080FF, 0xFFFFFF, 0xBEFFFF};

// Expected 32-bit value of a colour index as the record stores it; indices 0 to 17 must stay
// inside kColour, and any negative index is the no-colour value.
uint32_t Colour(int n) {
    return n < 0 ? 0xFFFFFFFFu : kColour[n];
}

// Map units at scale 5.0 for a distance in miles (kilometres when metric), truncated.
int32_t ToMap(double distance, bool metric) {
    // Scale 5.0 makes one mile 200,000 map units, so highway1's wide width of 0.01325 gives 2650.
    double m = distance * 1000000.0 / 5.0;
    // The kilometre case divides by 1.6093, so 2650 becomes 1646.68, which truncates to 1646.
    if (metric) m /= 1.6093;
    return static_cast<int32_t>(m);
}

// Six pattern values of a line style, stored as int16 at offsets 2 to 12 of each street entry; the
// macros are undefined once the tables are built.
#define SOLID \
    { 999, 0, 0, 0, 0, 0 }
#define DASH \
    { 5, 5, 0, 0, 0, 0 }
#define DOTTED \
    { 1, 2, 0, 0, 0, 0 }
#define BOUNDARY \
    { 20, 3, 3, 3, 3, 3 }

// One row can stand for a run of types from first to last inclusive, all with the same values; the
// tests loop over that run and count it.
struct StreetRow {
    int first, last;
    const char* name;
    int width;
    int pattern[6];
    int colourA, colourB, drawn;
    double wideWidth;
    int wide, sign, lanes;
    double labelRange;
    int labelColour, labelOn, followLine;
};

// Streets and lines: type(s), name, width, pattern, colour A, colour B, drawn, wide width,
// wide, sign, lanes, label range, label colour, label on, follow line.
const StreetRow kStreets[] = {
    {0, 0, "highway1", 3, SOLID, 0, 4, 1, 0.01325, 1, 1, 6, 5, 4, 1, 0},
    {1, 1, "highway2", 3, SOLID, 0, 10, 1, 0.0114, 1, 1, 5, 3, 2, 1, 0},
    {2, 2, "major street", 2, SOLID, 0, 10, 1, 0.01, 1, 0, 4, 3, 0, 1, 1},
    {3, 3, "local street", 1, SOLID, 2, 2, 1, 0.0075, 1, 0, 1, 2, 2, 1, 1},
    {4, 4, "minor street", 1, SOLID, 6, 6, 1, 0.005, 1, 0, 1, 1, 6, 1, 1},
    {5, 5, "walkway", 1, DASH, 6, 6, 1, 0, 1, 0, 1, 1, 6, 1, 1},
    {6, 6, "ramp", 1, DOTTED, 4, 4, 1, 0, 0, 0, 1, 1, 4, 0, 1},
    {7, 7, "landmark", 1, {2, 5, 0, 0, 0, 0}, 15, 15, 1, 0, 0, 0, 1, 1, 15, 1, 1},
    {8, 8, "railroad", 1, {-1, 20, 3, 0, 0, 0}, 4, 4, 1, 0, 0, 0, 1, 1, 4, 1, 1},
    {9, 9, "pipeline,etc.", 1, DASH, 2, 2, 1, 0, 0, 0, 1, 1, 2, 1, 1},
    {10, 10, "water", 1, DOTTED, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 1},
    {11, 11, "topographic", 1, {20, 3, 3, 3, 0, 0}, 6, 6, 1, 0, 0, 0, 1, 1, 6, 1, 1},
    {12, 12, "duplicate", 1, DOTTED, 2, 2, 0, 0, 0, 0, 1, 1, 0, 0, 1},
    {13, 13, "boundary line", 1, BOUNDARY, 15, 15, 1, 0, 0, 0, 1, 1, 15, 0, 1},
    {14, 14, "water bndry", 1, BOUNDARY, 1, 1, 1, 0, 0, 0, 1, 1, 4, 0, 1},
    {15, 15, "MCD bndry", 1, BOUNDARY, 5, 5, 1, 0, 0, 0, 1, 1, 5, 1, 1},
    {16, 16, "census tract", 1, BOUNDARY, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1},
    {17, 17, "census block", 1, BOUNDARY, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1},
    {18, 18, "census place", 1, BOUNDARY, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1},
    {19, 31, "", 1, SOLID, 0, 0, 1, 0, 0, 0, 1, A, 0, 0, 1},
};

// Ranges are distances converted with ToMap; colour fields are colour indices, with N for none.
struct PointRow {
    int first, last;
    const char* name;
    int symbol, size, colour1, colour2;
    double symbolRange, labelRange;
    int labelColour, labelBackground;
};

// Point display types: type(s), name, symbol, symbol size, colour 1, colour 2, symbol range,
// label range, label colour, label background.
const PointRow kPoints[] = {
    {0, 0, "city", 16, 8, 15, 15, 2, 5, 14, 1},    {1, 1, "airport", 45, 8, 1, 11, 2, 5, 1, N},
    {2, 2, "building", 51, 8, 0, 3, 2, 1, 0, N},   {3, 3, "cemetery", 50, 8, 0, 10, 2, 1, 2, N},
    {4, 4, "church", 49, 8, 5, 15, 2, 1, 5, N},    {5, 5, "park", 37, 8, 6, N, 2, 1, 6, N},
    {6, 6, "hospital", 17, 8, 4, 16, 2, 1, 4, N},  {7, 7, "school", 48, 8, 1, 4, 2, 1, 4, N},
    {8, 8, "water", 26, 8, 9, N, 2, 1, 9, N},      {9, 9, "land", 2, 8, 2, N, 2, 1, 2, N},
    {10, 10, "oilfield", 29, 8, 0, N, 2, 1, 0, N}, {11, 11, "other", 3, 8, 6, N, 2, 1, 6, N},
    {12, 12, "zip", 14, 8, 2, N, 2, 1, 2, N},      {13, 13, "user", 22, 8, 0, 15, A, 1, 0, 16},
    {14, 14, "", 16, 8, 1, N, A, A, 1, N},         {15, 15, "", 17, 8, 5, N, A, A, 5, N},
    {16, 63, "", 1, 8, 0, N, A, A, 0, N},          {64, 64, "*.*", 7, 5, 0, 4, A, A, 16, 4},
};

// Areas have one row per type, and the test asserts that type equals the row's position.
struct AreaRow {
    int type;
    const char* name;
    int pattern, colour, on;
    double labelRange;
};

// Boundary (area) types: type, name, pattern code, colour, fill on, label range.
const AreaRow kAreas[] = {
    {0, "water -blue", 0, 9, 1, 1},
    {1, "misc. -green", 0, 2, 1, 1},
    {2, "", 2, 0, 0, A},
    {3, "", 3, 8, 0, A},
    {4, "", 4, 6, 0, A},
    {5, "", 5, 6, 0, A},
    {6, "", 6, 4, 0, A},
    {7, "", 7, 13, 0, A},
    {8, "", 8, 3, 0, A},
    {9, "", 9, 2, 0, A},
    {10, "", 10, 4, 0, A},
    {11, "", 11, 6, 0, A},
    {12, "", 12, 2, 0, A},
    {13, "", 13, 10, 0, A},
    {14, "", 14, 1, 0, A},
    {15, "", 15, 5, 0, A},
    {16, "", 16, 0, 0, A},
    {17, "", 17, 0, 0, A},
    {18, "", 18, 0, 0, A},
    {19, "", 19, 0, 0, A},
    {20, "", 20, 0, 0, A},
    {21, "", 21, 0, 0, A},
    {22, "", 22, 0, 0, A},
    {23, "", 23, 0, 0, A},
    {24, "", 24, 0, 0, A},
    {25, "", 25, 0, 0, A},
    {26, "", 26, 0, 0, A},
    {27, "", 27, 0, 0, A},
    {28, "", 28, 0, 0, A},
    {29, "", 29, 0, 0, A},
    {30, "", 30, 0, 0, A},
    {31, "", 31, 0, 0, A},
};

// Each sign entry is a text style, a symbol token and a 16-byte prefix; colour3 is N for every
// sign but the first.
struct SignRow {
    int first, last;
    const char* prefix;
    int textColour, textBackground, symbol, colour1, colour2, colour3;
};

// Highway signs: sign(s), prefix, text colour, text background, symbol, symbol colours 1..3.
const SignRow kSigns[] = {
    {0, 0, "I-", 16, 16, 9, 0, 4, 1},         {1, 1, "US Hwy", 0, 16, 8, 0, 16, N},
    {2, 2, "State Hwy", 16, 16, 7, 16, 2, N}, {3, 3, "US-", 0, 16, 8, 0, 16, N},
    {4, 4, "ST-", 16, 16, 7, 16, 2, N},       {5, 5, "CO-", 0, 16, 6, 0, 3, N},
    {6, 7, "", 0, 16, 6, 0, 16, N},
};

#undef SOLID
#undef DASH
#undef DOTTED
#undef BOUNDARY

// Checks a fixed-width text field: the text itself, then that the remaining width-minus-length
// bytes are all zero, e.g. Arial in 32 bytes leaves 27 zero bytes.
void ExpectText(const ByteReader& b, size_t at, size_t width, const char* text) {
    const std::string expected = text;
    EXPECT_EQ(b.Text(at, width), expected) << "at " << at;
    EXPECT_TRUE(b.AllZero(at + expected.size(), width - expected.size())) << "at " << at;
}

// A text style of a type label or sign: size 15, "Arial", regular, left and bottom aligned,
// variable size, not placed.
void ExpectTextStyle(const ByteReader& b, size_t at, int32_t range, int colour, int background,
                     int on) {
    // The style block is 66 bytes, offsets 0 to 65, packed without alignment, so the colour sits
    // at 14 and the background at 18.
    EXPECT_EQ(b.I32(at + 0), 0) << "x";
    EXPECT_EQ(b.I32(at + 4), 0) << "y";
    EXPECT_EQ(b.I32(at + 8), range) << "show range";
    EXPECT_EQ(b.I16(at + 12), 15) << "size";
    EXPECT_EQ(b.U32(at + 14), Colour(colour)) << "colour";
    EXPECT_EQ(b.U32(at + 18), Colour(background)) << "background";
    EXPECT_EQ(b.F32(at + 22), 0.0f) << "angle";
    ExpectText(b, at + 26, 32, "Arial");
    EXPECT_EQ(b.U8(at + 58), on) << "on";
    EXPECT_EQ(b.U8(at + 59), 1) << "variable size";
    EXPECT_EQ(b.U8(at + 60), 0) << "strikeout";
    EXPECT_EQ(b.U8(at + 61), 0) << "underline";
    EXPECT_EQ(b.U8(at + 62), 0) << "style";
    EXPECT_EQ(b.U8(at + 63), 0) << "horizontal alignment";
    EXPECT_EQ(b.U8(at + 64), 1) << "vertical alignment";
    EXPECT_EQ(b.U8(at + 65), 0);
}

// A label is a text style followed by a 16-byte name, the follow-line byte and a zero byte, 84
// bytes in all, which is the stride of every label table below.
void ExpectLabel(const ByteReader& b, size_t at, const char* name, int32_t range, int colour,
                 int background, int on, int followLine) {
    ExpectTextStyle(b, at, range, colour, background, on);
    ExpectText(b, at + 66, 16, name);
    EXPECT_EQ(b.U8(at + 82), followLine) << "follow line";
    EXPECT_EQ(b.U8(at + 83), 0);
}

// Expected contents of a 38-byte symbol or fill entry; range is already in map units, colours are
// indices, and kind is 1 for point and sign symbols and 0 for area fills.
struct Token {
    int32_t range;
    int code, size, colour1, colour2, colour3, on, kind;
};

// Only range, code, size, the three colours, on and kind vary; position, angle, flip, mirror and
// lane lines must be zero, and variable size must be 1.
void ExpectToken(const ByteReader& b, size_t at, const Token& t) {
    EXPECT_EQ(b.I32(at + 0), 0) << "x";
    EXPECT_EQ(b.I32(at + 4), 0) << "y";
    EXPECT_EQ(b.I32(at + 8), t.range) << "show range";
    EXPECT_EQ(b.I16(at + 12), t.code) << "code";
    EXPECT_EQ(b.U16(at + 14), t.size) << "size";
    EXPECT_EQ(b.U32(at + 16), Colour(t.colour1)) << "colour 1";
    EXPECT_EQ(b.U32(at + 20), Colour(t.colour2)) << "colour 2";
    EXPECT_EQ(b.U32(at + 24), Colour(t.colour3)) << "colour 3";
    EXPECT_EQ(b.F32(at + 28), 0.0f) << "angle";
    EXPECT_EQ(b.U8(at + 32), 0) << "flip";
    EXPECT_EQ(b.U8(at + 33), 0) << "mirror";
    EXPECT_EQ(b.U8(at + 34), t.on) << "on";
    EXPECT_EQ(b.U8(at + 35), 1) << "variable size";
    EXPECT_EQ(b.U8(at + 36), t.kind) << "kind";
    EXPECT_EQ(b.U8(at + 37), 0) << "lane lines";
}

// metric is copied into the settings before the project is built, choosing miles (0) or kilometres
// (1).
struct UnitsCase {
    const char* name;
    uint8_t metric;
};

class DefaultTablesTest : public testing::TestWithParam<UnitsCase> {
  protected:
    void SetUp() override {
        // Expected colours in this file are entries of the default colour table, so that table is
        // restored before the project is built.
        g_ColorTable.SetDefaults();
        InitProgramDir();
        g_Settings = SettingsRecord{};
        g_Settings.SetDefaults();
        // Set after SetDefaults so the parameter is not overwritten; the written ranges must
        // follow it.
        g_Settings.units.metric = GetParam().metric;
        g_MapSet.CloseAll();
        g_Project.Initialize();
        // Write must return 1, otherwise the test stops here; each test then reads back this same
        // New.PJ1.
        ASSERT_EQ(g_Project.Write("New.PJ1"), 1);
    }

    // Expected map units in this case's units, using the same truncation as ToMap.
    int32_t Map(double distance) const { return ToMap(distance, GetParam().metric == 1); }
};

TEST_P(DefaultTablesTest, EveryStreetAndLineType) {
    const ByteReader b(testing_support::ReadFileBytes("New.PJ1"));
    // The tables are contiguous: street styles run from 13370 to 14906, where street labels begin,
    // because 13370 + 48 x 32 = 14906.
    ASSERT_EQ(b.Size(), 24106u);
    int count = 0;
    for (const StreetRow& row : kStreets) {
        for (int type = row.first; type <= row.last; ++type, ++count) {
            SCOPED_TRACE("street type " + std::to_string(type));
            const size_t at = 13370 + 48 * type;
            EXPECT_EQ(b.I16(at), row.width) << "width";
            for (int i = 0; i < 6; ++i) EXPECT_EQ(b.I16(at + 2 + 2 * i), row.pattern[i]) << i;
            // Bytes 14 to 27 of each street entry are expected to be zero.
            EXPECT_TRUE(b.AllZero(at + 14, 14));
            // Every street type is shown at every zoom, whatever its row says.
            EXPECT_EQ(b.I32(at + 28), Map(A)) << "show range";
            EXPECT_EQ(b.I32(at + 32), Map(row.wideWidth)) << "wide width";
            EXPECT_EQ(b.U32(at + 36), Colour(row.colourA)) << "colour A";
            EXPECT_EQ(b.U32(at + 40), Colour(row.colourB)) << "colour B";
            EXPECT_EQ(b.U8(at + 44), row.drawn) << "drawn";
            EXPECT_EQ(b.U8(at + 45), row.wide) << "wide";
            EXPECT_EQ(b.U8(at + 46), row.sign) << "sign";
            EXPECT_EQ(b.U8(at + 47), row.lanes) << "lanes";
            // Labels start 84 bytes apart at 14906, and no street label has a background; the last
            // one ends at 14906 + 84 x 32 = 17594, where area fills begin.
            ExpectLabel(b, 14906 + 84 * type, row.name, Map(row.labelRange), row.labelColour, N,
                        row.labelOn, row.followLine);
        }
    }
    // The row runs must add up to 32 types.
    EXPECT_EQ(count, 32);
}

TEST_P(DefaultTablesTest, EveryPointType) {
    const ByteReader b(testing_support::ReadFileBytes("New.PJ1"));
    int count = 0;
    for (const PointRow& row : kPoints) {
        for (int type = row.first; type <= row.last; ++type, ++count) {
            SCOPED_TRACE("point type " + std::to_string(type));
            // Point symbols are 38 bytes apart from 5440, so type 64 sits at 7872 and the table
            // ends at 7910, where point labels start.
            ExpectToken(
                b, 5440 + 38 * type,
                {Map(row.symbolRange), row.symbol, row.size, row.colour1, row.colour2, N, 1, 1});
            // Point labels end at 7910 + 84 x 65 = 13370, the start of the street styles.
            ExpectLabel(b, 7910 + 84 * type, row.name, Map(row.labelRange), row.labelColour,
                        row.labelBackground, 1, 1);
        }
    }
    // Types 0 to 64, 65 in all.
    EXPECT_EQ(count, 65);
}

TEST_P(DefaultTablesTest, EveryAreaType) {
    const ByteReader b(testing_support::ReadFileBytes("New.PJ1"));
    int count = 0;
    for (const AreaRow& row : kAreas) {
        // The type doubles as the index into the file tables, so the rows must be in order with no
        // gaps.
        ASSERT_EQ(row.type, count++);
        SCOPED_TRACE("area type " + std::to_string(row.type));
        // Fills are 40 bytes: a 38-byte token plus the 3-D byte and a zero byte.
        const size_t at = 17594 + 40 * row.type;
        // The area's pattern is stored in the token's code field, with size 8 and kind 0.
        ExpectToken(b, at, {Map(A), row.pattern, 8, row.colour, N, N, row.on, 0});
        EXPECT_EQ(b.U8(at + 38), 1) << "3-D effect";
        EXPECT_EQ(b.U8(at + 39), 0);
        // Area labels start at 18874, right after 32 fills of 40 bytes.
        ExpectLabel(b, 18874 + 84 * row.type, row.name, Map(row.labelRange), 0, N, 1, 1);
    }
    EXPECT_EQ(count, 32);
}

TEST_P(DefaultTablesTest, EveryHighwaySign) {
    const ByteReader b(testing_support::ReadFileBytes("New.PJ1"));
    int count = 0;
    for (const SignRow& row : kSigns) {
        for (int sign = row.first; sign <= row.last; ++sign, ++count) {
            SCOPED_TRACE("highway sign " + std::to_string(sign));
            // Sign entries are 120 bytes: 66 of text style, a 38-byte symbol token at +66 and a
            // 16-byte prefix at +104; all eight end at 22522.
            const size_t at = 21562 + 120 * sign;
            // Text and symbol both show from 50 miles or kilometres.
            ExpectTextStyle(b, at, Map(50), row.textColour, row.textBackground, 1);
            ExpectToken(b, at + 66,
                        {Map(50), row.symbol, 8, row.colour1, row.colour2, row.colour3, 1, 1});
            ExpectText(b, at + 104, 16, row.prefix);
        }
    }
    EXPECT_EQ(count, 8);
}

// Every test runs twice, once in miles and once in kilometres.
INSTANTIATE_TEST_SUITE_P(Units, DefaultTablesTest,
                         testing::Values(UnitsCase{"Miles", 0}, UnitsCase{"Kilometres", 1}),
                         testing_support::CaseName());

}  // namespace
