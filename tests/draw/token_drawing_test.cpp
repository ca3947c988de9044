// Drawing of the user symbols: the point rule (scale, turn, flip, mirror), the dot of the
// smallest sizes, the codes that draw nothing, and the filled parts with their outline on top.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "draw/drawing_state.h"
#include "draw/symbols/token_table.h"
#include "tests/draw/draw_test_picture.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::TestPicture;
using Pixel = std::pair<int, int>;

constexpr uint32_t kBlack = 0x00000000;
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kNone = 0xFFFFFFFF;

// Symbol 0 is the open stroke (0,0), (10,0), (10,10): after loading its points are
// (-19,-19), (20,-19), (20,20) (box 0..10, centre 5, factor 4). Symbol 1 is the square
// 0..10 outlined inside a part filled in colour 2: (-19,-19), (20,-19), (20,20), (-19,20).
constexpr const char* kSymbols =
    "+---\n0 0 0\n0 0\n10 0\n10 10\n-64 -64\n"
    "+---\n1 0 0\n-66 2\n0 0\n10 0\n10 10\n0 10\n0 0\n-66 0\n-64 -64\n";

std::vector<Pixel> Ink(TestPicture& picture) {
    std::vector<Pixel> ink;
    for (int y = 0; y < picture.Image().height(); ++y) {
        for (int x = 0; x < picture.Image().width(); ++x) {
            if (picture.Ink(x, y)) ink.emplace_back(x, y);
        }
    }
    return ink;
}

// The pixels of a column x from y0 to y1 and of a row y from x0 to x1 (inclusive), sorted
// as Ink gives them (row by row).
std::vector<Pixel> Column(int x, int y0, int y1) {
    std::vector<Pixel> v;
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) v.emplace_back(x, y);
    return v;
}
std::vector<Pixel> Row(int y, int x0, int x1) {
    std::vector<Pixel> v;
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) v.emplace_back(x, y);
    return v;
}
std::vector<Pixel> Block(int x0, int x1, int y0, int y1) {
    std::vector<Pixel> v;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) v.emplace_back(x, y);
    }
    return v;
}
std::vector<Pixel> Sorted(std::vector<std::vector<Pixel>> parts) {
    std::vector<Pixel> v;
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    std::sort(v.begin(), v.end(), [](const Pixel& a, const Pixel& b) {
        return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

class TokenDrawingTest : public testing::Test {
  protected:
    void SetUp() override {
        g_Printing = 0;
        testing_support::WriteFileText("Vx32.tok", kSymbols);
        table_.Load("Vx32.tok");
        ASSERT_EQ(table_.SymbolCount(), 2);
    }
    testing_support::RecordingSeam seam_;
    TokenTable table_;
    TestPicture picture_{100, 100};
};

struct StrokeCase {
    std::string name;
    double angle;
    int16_t flip;
    int16_t mirror;
    std::vector<Pixel> ink;
};

class TokenStrokeTest : public TokenDrawingTest, public testing::WithParamInterface<StrokeCase> {};

// Anchor (50, 50), size 8: Scale(v) = floor(v x 8 x 0.05), so Scale(20) = 8, Scale(-20) = -8,
// Scale(19) = floor(7.6) = 7, Scale(-19) = floor(-7.6) = -8. A point becomes
// X = 50 + ((sx C - sy S) >> 10), Y = 50 + ((sx S + sy C) >> 10) with sx = Scale(m px),
// sy = Scale(f py). Each stroke is a line whose end pixel is left out.
TEST_P(TokenStrokeTest, PointsFollowTheIntegerRule) {
    const StrokeCase& c = GetParam();
    table_.DrawToken(picture_.Dc(), 50, 50, 0, kBlack, kNone, kNone, 8, c.angle, c.flip, c.mirror);
    EXPECT_EQ(Ink(picture_), c.ink);
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, TokenStrokeTest,
    testing::Values(
        // C = 1024, S = 0: X = 50 + sx, Y = 50 + sy. (-8,-8) (8,-8) (8,8): (42,42) (58,42)
        // (58,58); strokes row 42 x 42..57, column 58 y 42..57.
        StrokeCase{"Angle0", 0.0, 0, 0, Sorted({Row(42, 42, 57), Column(58, 42, 57)})},
        // C = 0, S = -1024: X = 50 + sy, Y = 50 - sx. (-8,-8) (8,-8) (8,8) give (42,58)
        // (42,42) (58,42); strokes column 42 y 58..43, row 42 x 42..57.
        StrokeCase{"Angle90", 90.0, 0, 0, Sorted({Column(42, 43, 58), Row(42, 42, 57)})},
        // Flip: sy = Scale(-py): (-8,7) (8,7) (8,-8) give (57,58) (57,42) (42,42); strokes
        // column 57 y 58..43, row 42 x 57..43.
        StrokeCase{"Angle90Flipped", 90.0, 1, 0, Sorted({Column(57, 43, 58), Row(42, 43, 57)})},
        // Mirror: sx = Scale(-px): (7,-8) (-8,-8) (-8,8) give (42,43) (42,58) (58,58); strokes
        // column 42 y 43..57, row 58 x 42..57.
        StrokeCase{"Angle90Mirrored", 90.0, 0, 1, Sorted({Column(42, 43, 57), Row(58, 42, 57)})}),
    testing_support::CaseName());

// Size 1: strokes (50,50)-(51,51) and (51,50)-(52,51), each without its end pixel.
TEST_F(TokenDrawingTest, SizeOneIsATwoPixelDot) {
    table_.DrawToken(picture_.Dc(), 50, 50, 0, kBlack, kNone, kNone, 1, 0.0, 0, 0);
    EXPECT_EQ(Ink(picture_), (std::vector<Pixel>{{50, 50}, {51, 50}}));
}

TEST_F(TokenDrawingTest, SizeOneDrawsTheDotForACodeBelowTheCountEvenWithoutItsSymbol) {
    // Codes 0 and 7 loaded: two symbols, so code 1 is below the count but not in memory.
    testing_support::WriteFileText("Vx32.tok",
                                   "+---\n0 0 0\n1 1\n-64 -64\n+---\n7 0 0\n2 2\n"
                                   "-64 -64\n");
    table_.Load("Vx32.tok");
    table_.DrawToken(picture_.Dc(), 20, 30, 1, kBlack, kNone, kNone, 8, 0.0, 0, 0);
    EXPECT_TRUE(Ink(picture_).empty());
    table_.DrawToken(picture_.Dc(), 20, 30, 1, kBlack, kNone, kNone, 1, 0.0, 0, 0);
    EXPECT_EQ(Ink(picture_), (std::vector<Pixel>{{20, 30}, {21, 30}}));
}

TEST_F(TokenDrawingTest, CodesNotBelowTheCountAndNegativeCodesDrawNothing) {
    for (int16_t code : {2, 7, -1}) {
        for (int16_t size : {1, 8}) {
            table_.DrawToken(picture_.Dc(), 50, 50, code, kBlack, kNone, kNone, size, 0.0, 0, 0);
        }
    }
    EXPECT_TRUE(Ink(picture_).empty());
}

TEST_F(TokenDrawingTest, DrawingSetsAngleAndSize) {
    table_.DrawToken(picture_.Dc(), 50, 50, 0, kBlack, kNone, kNone, 12, 90.0, 0, 0);
    EXPECT_EQ(table_.Size(), 12);
    EXPECT_EQ(table_.Angle(), 90.0);
    EXPECT_EQ(table_.RotationCos(), 0);
    EXPECT_EQ(table_.RotationSin(), -1024);
}

// Symbol 1 at (50, 50), size 8, angle 0: corners (42,42) (58,42) (58,58) (42,58). The part
// is filled in colour 2 on the rows 43..57 (between the top 42 and the bottom 58 of its box),
// each run from crossing 42 + 1 to crossing 58, so x 43..58. Colour 2 is set, so the outline
// is drawn again on top: rows 42 and 58 and columns 42 and 58 in colour 1.
TEST_F(TokenDrawingTest, AFilledPartGetsItsOutlineOnTop) {
    table_.DrawToken(picture_.Dc(), 50, 50, 1, kBlack, kRed, kNone, 8, 0.0, 0, 0);
    EXPECT_EQ(Ink(picture_), Sorted({Row(42, 42, 58), Row(58, 42, 58), Column(42, 42, 58),
                                     Column(58, 42, 58), Block(43, 57, 43, 57)}));
    for (int y = 43; y <= 57; ++y) {
        for (int x = 43; x <= 57; ++x) ASSERT_EQ(picture_.Dc().GetPixel(x, y), kRed) << x << y;
    }
    for (const Pixel& p :
         Sorted({Row(42, 42, 58), Row(58, 42, 58), Column(42, 42, 58), Column(58, 42, 58)})) {
        EXPECT_EQ(picture_.Dc().GetPixel(p.first, p.second), kBlack) << p.first << "," << p.second;
    }
}

// With colours 2 and 3 none the filled part's edges are not stroked and nothing fills them:
// the fill colour is -1, so the edges are drawn as strokes in colour 1 (its outline only).
TEST_F(TokenDrawingTest, APartWithoutFillColourIsStroked) {
    table_.DrawToken(picture_.Dc(), 50, 50, 1, kBlack, kNone, kNone, 8, 0.0, 0, 0);
    EXPECT_EQ(Ink(picture_),
              Sorted({Row(42, 42, 57), Column(58, 42, 57), Row(58, 43, 58), Column(42, 43, 58)}));
}

struct FiftyEdgeCase {
    std::string name;
    int backAndForth;  // horizontal edges along the top before the square's four edges
    bool filled;
};

class TokenFillCapacityTest : public TokenDrawingTest,
                              public testing::WithParamInterface<FiftyEdgeCase> {};

// A part filled in colour 2 that runs back and forth along its top edge before going round
// the square 0..10: after loading the top is y -19 and the square (-19,-19)..(20,20), drawn at
// (50, 50) size 8 as 42..58 both ways. Horizontal edges never cross a row, so only the two
// sides make runs. With 46 horizontal edges the part has 50 edges and is filled (rows 43..57,
// x 43..57 inside the outline); with 48, edges 51 and 52 (the left side and the bottom) are
// dropped, one side is left and no row has a pair of crossings.
TEST_P(TokenFillCapacityTest, APartIsFilledFromItsFirstFiftyEdges) {
    std::string symbol = "+---\n0 0 0\n-66 2\n0 0\n";
    for (int i = 0; i < GetParam().backAndForth / 2; ++i) symbol += "10 0\n0 0\n";
    symbol += "10 0\n10 10\n0 10\n0 0\n-66 0\n-64 -64\n";
    testing_support::WriteFileText("Vx32.tok", symbol);
    table_.Load("Vx32.tok");
    table_.DrawToken(picture_.Dc(), 50, 50, 0, kBlack, kRed, kNone, 8, 0.0, 0, 0);
    int red = 0;
    for (const Pixel& p : Ink(picture_)) {
        if (picture_.Dc().GetPixel(p.first, p.second) == kRed) ++red;
    }
    EXPECT_EQ(red, GetParam().filled ? 15 * 15 : 0);
    // The outline is stroked on top either way.
    for (const Pixel& p :
         Sorted({Row(42, 42, 58), Column(58, 42, 57), Row(58, 43, 58), Column(42, 43, 58)})) {
        EXPECT_EQ(picture_.Dc().GetPixel(p.first, p.second), kBlack) << p.first << "," << p.second;
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, TokenFillCapacityTest,
                         testing::Values(FiftyEdgeCase{"FiftyEdgesFill", 46, true},
                                         FiftyEdgeCase{"FiftyTwoEdgesDropTheLastTwo", 48, false}),
                         testing_support::CaseName());

}  // namespace
