// The demo's symbol file resources/demo/Vx32.tok, loaded by the symbol table as the map program
// loads it: no box, every symbol read to its end, and each code the styles use present.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "draw/symbols/token_table.h"
#include "styles/style_default_tables.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

struct SymbolCase {
    const char* name;
    int code;
};

class DemoSymbolsTest : public testing::TestWithParam<SymbolCase> {
  protected:
    void SetUp() override { table_.Load(VX_DEMO_DIR "/Vx32.tok"); }

    TokenTable table_;
    testing_support::RecordingSeam seam_;
};

TEST_P(DemoSymbolsTest, LoadsWithoutABoxAndHasTheCode) {
    EXPECT_TRUE(seam_.TakeBoxTexts().empty());
    EXPECT_EQ(seam_.Status(0), "Loading token file...");
    // Codes 0 to 51 one after the other: a code is drawn only below the number of symbols.
    EXPECT_EQ(table_.SymbolCount(), 52);
    const int code = GetParam().code;
    const int8_t* symbol = table_.FindToken(static_cast<uint8_t>(code));
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol[0], code);
    // Its points, after the header, reach the end mark within the block and span 40 units.
    const int8_t* end = table_.Memory() + table_.BytesUsed();
    const int8_t* p = symbol + 3;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, points = 0;
    while (p + 1 < end && !(p[0] == TokenTable::kPenUp && p[1] == TokenTable::kPenUp)) {
        if (p[0] > TokenTable::kPenUp && p[1] > TokenTable::kPenUp) {
            minX = std::min<int>(minX, p[0]);
            maxX = std::max<int>(maxX, p[0]);
            minY = std::min<int>(minY, p[1]);
            maxY = std::max<int>(maxY, p[1]);
            ++points;
        }
        p += 2;
    }
    ASSERT_LT(p + 1, end) << "no end mark";
    EXPECT_GE(points, 2);
    EXPECT_GE(std::max(maxX - minX, maxY - minY), 39);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, DemoSymbolsTest,
    testing::Values(SymbolCase{"dot", 0}, SymbolCase{"circle", 1}, SymbolCase{"square", 2},
                    SymbolCase{"triangle", 3}, SymbolCase{"one_way_arrow", 4},
                    SymbolCase{"plus", 5}, SymbolCase{"county_shield", 6},
                    SymbolCase{"state_shield", 7}, SymbolCase{"us_highway_shield", 8},
                    SymbolCase{"interstate_shield", 9}, SymbolCase{"route_stop_marker", 20},
                    SymbolCase{"label_at_a_position", 21}, SymbolCase{"user_point", 22},
                    SymbolCase{"water", 26}, SymbolCase{"oilfield", 29}, SymbolCase{"park", 37},
                    SymbolCase{"airport", 45}, SymbolCase{"school", 48}, SymbolCase{"church", 49},
                    SymbolCase{"cemetery", 50}, SymbolCase{"building", 51}),
    testing_support::CaseName());

// Every symbol that a default point style (the 64 display types and the one for all others) or
// a default highway sign names is in the file and below the number of symbols loaded, so that
// it is drawn.
TEST(DemoSymbols, HoldEveryCodeOfTheDefaultPointAndSignStyles) {
    testing_support::RecordingSeam seam;
    TokenTable table;
    table.Load(VX_DEMO_DIR "/Vx32.tok");
    std::set<int> codes;
    for (int type = 0; type < kPointTypeCount; ++type)
        codes.insert(PointTypeDefaultOf(type).symbol);
    for (int sign = 0; sign < kHighwaySignCount; ++sign) {
        codes.insert(HighwaySignDefaultOf(sign).symbol);
    }
    ASSERT_FALSE(codes.empty());
    for (const int code : codes) {
        EXPECT_LT(code, table.SymbolCount()) << "code " << code << " is never drawn";
        const int8_t* symbol = table.FindToken(static_cast<uint8_t>(code));
        ASSERT_NE(symbol, nullptr) << "no symbol " << code;
        EXPECT_EQ(symbol[0], code);
    }
}

}  // namespace
