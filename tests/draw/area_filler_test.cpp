// The scanline filler: pattern codes, fills in map units and in pixels (even-odd runs, the 3-D
// ends, vertices on rows, rows of many crossings, clipping), symbol rows, point-in-area tests
// on edges and on boundaries of a map, and the style sample.
#include "draw/area_filler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "draw/drawing_state.h"
#include "draw/symbols/token_table.h"
#include "mapdata/map_set.h"
#include "tests/draw/draw_test_picture.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_seam.h"

namespace {

using platform::paint::CRect;
using testing_support::Join;
using testing_support::Pixels;
using testing_support::TestPicture;

constexpr uint32_t kBlack = 0x00000000;
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kGrey = 0x00808080;
constexpr uint32_t kNone = 0xFFFFFFFF;

// ---- Pattern codes ----

struct PatternCase {
    std::string name;
    int16_t code;
    FillPattern expected;
};

class FillPatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(FillPatternTest, Decodes) {
    EXPECT_EQ(DecodeFillPattern(GetParam().code), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, FillPatternTest,
    testing::Values(PatternCase{"Code0SolidEveryRow", 0, {100, 0, 1, true}},
                    PatternCase{"Code1", 1, {100, 0, 2, true}},
                    PatternCase{"Code2", 2, {100, 0, 4, true}},
                    PatternCase{"Code3EveryEighthRow", 3, {100, 0, 8, true}},
                    // c = 0: dash 2^0, gap 2^0, spacing 2^(0 + 1).
                    PatternCase{"Code4", 4, {1, 1, 2, true}},
                    // c = 1 (odd): dash 2^0, gap 2^((1 >> 1) & 3) = 1, spacing 2^1 + 1.
                    PatternCase{"Code5", 5, {1, 1, 3, true}},
                    // c = 26 = 0b0011010: dash 2^3, gap 2^((13) & 3) = 2^1, spacing 2^1.
                    PatternCase{"Code30", 30, {8, 2, 2, true}},
                    // c = 127: dash 2^3, gap 2^3, spacing 2^(3 + 1) + 1.
                    PatternCase{"Code131", 131, {8, 8, 17, true}},
                    PatternCase{"NegativeIsInvalid", -1, {100, 0, 1, false}},
                    PatternCase{"Code132IsInvalid", 132, {100, 0, 1, false}}),
    testing_support::CaseName());

// ---- Fills ----

// A 100 x 100 viewport on the window 1000..1100 both ways: one map unit a pixel, pixel
// (px, py) is map (1000 + px, 1100 - py).
ViewTransform UnitTransform() {
    ViewTransform t;
    t.SetViewport(0, 0, 100, 100);
    t.SetWindow(1000, 1000, 1100, 1100);
    return t;
}

AreaFillRecord Style(uint32_t colour, int16_t code, uint8_t effect3d, uint8_t kind = 0) {
    AreaFillRecord style{};
    style.fill.code = code;
    style.fill.color1 = colour;
    style.fill.color2 = kNone;
    style.fill.color3 = kNone;
    style.fill.kind = kind;
    style.fill.on = 1;
    style.effect3d = effect3d;
    return style;
}

struct Ring {
    int32_t x0, y0, x1, y1;
};
// The outer ring 1010..1050 and the inner ring 1020..1040 (a lake), both ways.
constexpr Ring kOuter{1010, 1010, 1050, 1050};
constexpr Ring kInner{1020, 1020, 1040, 1040};

std::vector<FillEdge> RingEdges(const Ring& r) {
    return {{r.x0, r.y0, r.x1, r.y0},
            {r.x1, r.y0, r.x1, r.y1},
            {r.x1, r.y1, r.x0, r.y1},
            {r.x0, r.y1, r.x0, r.y0}};
}

// The colours of row y, x 0..99.
std::vector<uint32_t> RowColours(TestPicture& picture, int y) {
    std::vector<uint32_t> row;
    for (int x = 0; x < 100; ++x) row.push_back(picture.Dc().GetPixel(x, y));
    return row;
}

// One row of the lake fill, by hand: grey, then per run from crossing a to crossing b (in
// pixels) white at a + 1, red a + 2 .. b, black at b + 1.
std::vector<uint32_t> ExpectedRow(std::vector<std::pair<int, int>> runs) {
    std::vector<uint32_t> row(100, kGrey);
    for (auto [a, b] : runs) {
        for (int x = a + 2; x <= b; ++x) row[x] = kRed;
        row[a + 1] = kWhite;
        row[b + 1] = kBlack;
    }
    return row;
}

class AreaFillerTest : public testing::Test {
  protected:
    void SetUp() override {
        g_Printing = 0;
        picture_.Dc().FillSolidRect({0, 0, 100, 100}, kGrey);
    }
    void TearDown() override { g_Printing = 0; }
    TestPicture picture_{100, 100};
    TokenTable tokens_;
};

// Rows run from the screen row of (top + 1 step) = 100 - 51 = 49 while below the row of the
// bottom, 90. Row r is map y 1100 - r. Row 49 (y 1051) meets no edge. At row 50 (y 1050) the
// vertical ends at 1050 move up to 1051, so the outer sides cross at 1010 and 1050 and the top
// edge (both ends moved) is skipped. The inner sides cross on rows 60 (y 1040, ends moved up)
// to 79 (y 1021); at row 80 (y 1020) their lower ends move to 1021 and they no longer reach
// the row. Runs (even-odd): 1010..1050, or 1010..1020 and 1040..1050 on the hole rows; in
// pixels 10..50, or 10..20 and 40..50. Each run is a line from a + 1 to b + 1 without its end
// pixel (a + 1 .. b), then white at a + 1 and black at b + 1.
TEST_F(AreaFillerTest, TwoRingsAreFilledBetweenThemWithTheThreeDEnds) {
    AreaFiller filler(100);
    filler.BeginAreaFill(UnitTransform(), picture_.Dc(), tokens_, Style(kRed, 0, 1));
    for (const Ring& ring : {kOuter, kInner}) {
        for (const FillEdge& e : RingEdges(ring)) {
            ASSERT_TRUE(filler.AddWorldEdge(e.x1, e.y1, e.x2, e.y2));
        }
    }
    filler.FillWorld();

    const std::vector<uint32_t> blank(100, kGrey);
    for (int y = 0; y < 100; ++y) {
        if (y < 50 || y >= 90) {
            EXPECT_EQ(RowColours(picture_, y), blank) << "row " << y;
        } else if (y >= 60 && y < 80) {
            EXPECT_EQ(RowColours(picture_, y), ExpectedRow({{10, 20}, {40, 50}})) << "row " << y;
        } else {
            EXPECT_EQ(RowColours(picture_, y), ExpectedRow({{10, 50}})) << "row " << y;
        }
    }
}

// The diamond (1030,1010) (1050,1030) (1030,1050) (1010,1030) has two vertices on row 70
// (y 1030). Each moves up to 1031: the edge (1030,1010)-(1050,1031) crosses at
// trunc(20 x 20 / 21 + 1030) = 1049, the edge (1010,1031)-(1030,1010) at
// trunc(-1 x 20 / -21 + 1010) = 1010, and the two upper edges no longer reach the row. One run
// 1010..1049: pixels 11..49 (no 3-D effect).
const std::vector<FillEdge> kDiamond = {{1030, 1010, 1050, 1030},
                                        {1050, 1030, 1030, 1050},
                                        {1030, 1050, 1010, 1030},
                                        {1010, 1030, 1030, 1010}};

TEST_F(AreaFillerTest, AVertexOnARowCountsOnce) {
    AreaFiller filler(10);
    filler.BeginAreaFill(UnitTransform(), picture_.Dc(), tokens_, Style(kRed, 0, 0));
    for (const FillEdge& e : kDiamond) ASSERT_TRUE(filler.AddWorldEdge(e.x1, e.y1, e.x2, e.y2));
    filler.FillWorld();
    std::vector<uint32_t> row(100, kGrey);
    for (int x = 11; x <= 49; ++x) row[x] = kRed;
    EXPECT_EQ(RowColours(picture_, 70), row);
}

// Pattern 3: rows 8 pixels apart from the row of 1050 + 8 (row 42): 42, 50, 58, 66, 74, 82;
// row 42 (y 1058) meets nothing.
TEST_F(AreaFillerTest, HatchRowsFollowTheSpacing) {
    AreaFiller filler(10);
    filler.BeginAreaFill(UnitTransform(), picture_.Dc(), tokens_, Style(kRed, 3, 0));
    for (const FillEdge& e : RingEdges(kOuter)) {
        ASSERT_TRUE(filler.AddWorldEdge(e.x1, e.y1, e.x2, e.y2));
    }
    filler.FillWorld();
    std::vector<int> inked;
    for (int y = 0; y < 100; ++y) {
        if (picture_.Dc().GetPixel(30, y) == kRed) inked.push_back(y);
    }
    EXPECT_EQ(inked, (std::vector<int>{50, 58, 66, 74, 82}));
}

// The rows of the picture with ink in column x.
std::vector<int> InkedRows(TestPicture& picture, int x) {
    std::vector<int> rows;
    for (int y = 0; y < picture.Image().height(); ++y) {
        if (picture.Dc().GetPixel(x, y) != kGrey) rows.push_back(y);
    }
    return rows;
}

bool NearAny(const std::vector<int>& rows, int y) {
    for (int r : rows) {
        if (r >= y - 1 && r <= y + 1) return true;
    }
    return false;
}

// While printing, pattern 3 steps 16 rows: from the row of 1050 + 16 (34), rows 34, 50, 66,
// 82, of which 50, 66 and 82 meet the area. Pens are 2 pixels wide on paper, so a row may
// take in a neighbour; the rows of the screen's step (58, 74) stay empty.
TEST_F(AreaFillerTest, PrintingDoublesTheHatchSpacing) {
    g_Printing = 1;
    AreaFiller filler(10);
    filler.BeginAreaFill(UnitTransform(), picture_.Dc(), tokens_, Style(kRed, 3, 0));
    for (const FillEdge& e : RingEdges(kOuter)) {
        ASSERT_TRUE(filler.AddWorldEdge(e.x1, e.y1, e.x2, e.y2));
    }
    filler.FillWorld();
    const std::vector<int> rows = InkedRows(picture_, 30);
    for (int y : {50, 66, 82}) EXPECT_TRUE(NearAny(rows, y)) << y;
    for (int y : {42, 58, 74, 90}) EXPECT_FALSE(NearAny(rows, y)) << y;
}

// Symbol fill: rows 15 pixels apart from the row of 1050 + 15 (35): 35, 50, 65, 80; each run
// 10..50 gets the symbol at x = 25 only (40 is not below 50 - 15). The symbol is the stroke
// (-19,0)-(20,0), at size 5 from x - 5 to x + 5: pixels 20..29. While printing the rows stay
// 15 apart (the stroke's pen is 2 wide on paper).
TEST_F(AreaFillerTest, SymbolRowsAreFifteenPixelsApartAlsoWhilePrinting) {
    testing_support::RecordingSeam seam;
    testing_support::WriteFileText("Vx32.tok", "+---\n0 0 0\n0 0\n10 0\n-64 -64\n");
    tokens_.Load("Vx32.tok");
    for (int32_t printing : {0, 1}) {
        g_Printing = printing;
        picture_.Dc().FillSolidRect({0, 0, 100, 100}, kGrey);
        AreaFiller filler(10);
        filler.BeginAreaFill(UnitTransform(), picture_.Dc(), tokens_, Style(kRed, 0, 1, 1));
        for (const FillEdge& e : RingEdges(kOuter)) {
            ASSERT_TRUE(filler.AddWorldEdge(e.x1, e.y1, e.x2, e.y2));
        }
        filler.FillWorld();
        const std::vector<int> rows = InkedRows(picture_, 22);
        if (printing == 0) {
            EXPECT_EQ(rows, (std::vector<int>{50, 65, 80}));
            for (int y : {50, 65, 80}) {
                std::vector<int> ink;
                for (int x = 0; x < 100; ++x) {
                    if (picture_.Dc().GetPixel(x, y) != kGrey) ink.push_back(x);
                }
                EXPECT_EQ(ink, Pixels(20, 29)) << y;
            }
        } else {
            for (int y : {50, 65, 80}) EXPECT_TRUE(NearAny(rows, y)) << y;
            for (int y : {35, 57, 72}) EXPECT_FALSE(NearAny(rows, y)) << y;
        }
    }
}

TEST_F(AreaFillerTest, AnAreaOutsideTheWindowIsNotFilled) {
    AreaFiller filler(10);
    filler.BeginAreaFill(UnitTransform(), picture_.Dc(), tokens_, Style(kRed, 0, 1));
    ASSERT_TRUE(filler.AddWorldEdge(2000, 2000, 2100, 2100));
    ASSERT_TRUE(filler.AddWorldEdge(2100, 2000, 2000, 2100));
    EXPECT_FALSE(filler.ClipToWindow());
}

TEST_F(AreaFillerTest, ColourNoneFillsNothing) {
    AreaFiller filler(10);
    filler.BeginAreaFill(UnitTransform(), picture_.Dc(), tokens_, Style(kNone, 0, 1));
    for (const FillEdge& e : RingEdges(kOuter)) (void)filler.AddWorldEdge(e.x1, e.y1, e.x2, e.y2);
    filler.FillWorld();
    filler.BeginScreenFill(picture_.Dc(), kNone, 0, 0, 0, 0);
    filler.AddScreenEdge(10, 10, 10, 50);
    filler.AddScreenEdge(50, 10, 50, 50);
    filler.FillScreen();
    EXPECT_TRUE(filler.Edges().empty());
    for (int y = 0; y < 100; ++y)
        EXPECT_EQ(RowColours(picture_, y), std::vector<uint32_t>(100, kGrey));
}

// Pixel (10, 90) is map (1010, 1010), pixel (50, 90) map (1050, 1010).
TEST_F(AreaFillerTest, ScreenEdgesOfAWorldFillAreKeptInMapUnits) {
    AreaFiller filler(10);
    filler.BeginWorldFill(UnitTransform(), picture_.Dc(), tokens_, 0, 0, kRed);
    filler.AddScreenEdgeAsWorld(10, 90, 50, 90);
    ASSERT_EQ(filler.Edges().size(), 1u);
    EXPECT_EQ(filler.Edges()[0].x1, 1010);
    EXPECT_EQ(filler.Edges()[0].y1, 1010);
    EXPECT_EQ(filler.Edges()[0].x2, 1050);
    EXPECT_EQ(filler.Edges()[0].y2, 1010);
    EXPECT_EQ(filler.Bounds(), (MapRect{1010, 1010, 1050, 1010}));
}

// Sixty squares side by side, x 4i + 2 .. 4i + 4 and y 10 .. 20 (pixels), all left sides
// given first: each row 11..19 crosses 120 edges. Runs 4i + 2 .. 4i + 4 give the pixels
// 4i + 3 and 4i + 4. Keeping only 100 crossings would pair 60 left sides with 40 right sides
// and fill the gaps between the squares.
TEST_F(AreaFillerTest, ARowOfMoreThanAHundredCrossingsIsFilledCorrectly) {
    TestPicture wide(250, 30);
    AreaFiller filler(300);
    filler.BeginScreenFill(wide.Dc(), kBlack, 0, 0, 0, 0);
    for (int i = 0; i < 60; ++i) filler.AddScreenEdge(4 * i + 2, 10, 4 * i + 2, 20);
    for (int i = 0; i < 60; ++i) filler.AddScreenEdge(4 * i + 4, 20, 4 * i + 4, 10);
    for (int i = 0; i < 60; ++i) {
        filler.AddScreenEdge(4 * i + 2, 10, 4 * i + 4, 10);
        filler.AddScreenEdge(4 * i + 4, 20, 4 * i + 2, 20);
    }
    ASSERT_EQ(filler.Edges().size(), 240u);
    filler.FillScreen();
    std::vector<int> expected;
    for (int i = 0; i < 60; ++i) {
        expected.push_back(4 * i + 3);
        expected.push_back(4 * i + 4);
    }
    for (int y = 11; y <= 19; ++y) EXPECT_EQ(wide.InkInRow(y), expected) << "row " << y;
    EXPECT_TRUE(wide.InkInRow(10).empty());
    EXPECT_TRUE(wide.InkInRow(20).empty());
}

// ---- Rows one after another ----

struct RowWalkCase {
    std::string name;
    bool downward;
    std::vector<int32_t> rows;  // in the order asked
};

class RowEdgesTest : public testing::TestWithParam<RowWalkCase> {};

// The crossings of a row by the rule, on every edge: an end on the row is taken one unit up, an
// edge level after that has none, else the x where the row meets it, truncated.
std::vector<int32_t> CrossingsByTheRule(const std::vector<FillEdge>& edges, int32_t row) {
    std::vector<int32_t> xs;
    for (FillEdge e : edges) {
        if (e.y1 == row) ++e.y1;
        if (e.y2 == row) ++e.y2;
        if (e.y1 == e.y2 || (row < e.y1 && row < e.y2) || (row > e.y1 && row > e.y2)) continue;
        xs.push_back(static_cast<int32_t>(std::trunc(
            (double(row) - e.y1) * (double(e.x2) - e.x1) / (double(e.y2) - e.y1) + e.x1)));
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

// 400 edges of a fixed pseudo-random draw over rows 0..99, short and long, level ones and ends
// on the rows among them: each row asked gives the crossings the rule gives on all the edges.
TEST_P(RowEdgesTest, EachRowGivesTheCrossingsOfEveryEdge) {
    const RowWalkCase& c = GetParam();
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 8) % n);
    };
    std::vector<FillEdge> edges;
    for (int i = 0; i < 400; ++i) {
        const int32_t y1 = next(100);
        const int32_t length = i % 5 == 0 ? next(100) : next(6);
        const int32_t y2 = i % 17 == 0 ? y1 : std::min(99, y1 + length);
        if (i % 2 == 0) {
            edges.push_back({next(1000), y1, next(1000), y2});
        } else {
            edges.push_back({next(1000), y2, next(1000), y1});
        }
    }
    AreaFiller::RowEdges walk(edges, c.downward);
    for (int32_t row : c.rows) {
        EXPECT_EQ(walk.Crossings(row), CrossingsByTheRule(edges, row)) << "row " << row;
    }
}

std::vector<int32_t> RowsFrom(int32_t from, int32_t to, int32_t step) {
    std::vector<int32_t> rows;
    for (int32_t r = from; step > 0 ? r <= to : r >= to; r += step) rows.push_back(r);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowEdgesTest,
    testing::Values(RowWalkCase{"DownEveryRow", true, RowsFrom(102, -2, -1)},
                    RowWalkCase{"DownEveryThirdRow", true, RowsFrom(100, 0, -3)},
                    RowWalkCase{"UpEveryRow", false, RowsFrom(-2, 102, 1)},
                    RowWalkCase{"UpEverySeventhRow", false, RowsFrom(1, 99, 7)},
                    // A row against the direction, or the same row again, starts afresh.
                    RowWalkCase{"DownThenBackUp", true, {90, 60, 60, 30, 80, 10, 95, 0}},
                    RowWalkCase{"UpThenBackDown", false, {5, 40, 40, 70, 20, 90, 3, 99}}),
    testing_support::CaseName());

// The square 10..30 by 10..20 clipped to x 15..25: runs 15..25 on rows 11..19, pixels
// 16..25.
TEST_F(AreaFillerTest, AScreenFillIsClippedToItsRectangle) {
    TestPicture picture(60, 30);
    AreaFiller filler(10);
    filler.BeginScreenFill(picture.Dc(), kBlack, 15, 0, 25, 30);
    filler.AddScreenEdge(10, 10, 10, 20);
    filler.AddScreenEdge(30, 10, 30, 20);
    filler.FillScreen();
    for (int y = 11; y <= 19; ++y) EXPECT_EQ(picture.InkInRow(y), Pixels(16, 25)) << "row " << y;
    EXPECT_EQ(picture.InkBox(), QRect(16, 11, 10, 9));
}

TEST_F(AreaFillerTest, TheSymbolFillerKeepsFiftyEdges) {
    g_TokenFiller.BeginScreenFill(picture_.Dc(), kBlack, 0, 0, 0, 0);
    for (int i = 0; i < 60; ++i) g_TokenFiller.AddScreenEdge(i, 0, i, 10);
    EXPECT_EQ(g_TokenFiller.Capacity(), 50u);
    ASSERT_EQ(g_TokenFiller.Edges().size(), 50u);
    EXPECT_EQ(g_TokenFiller.Edges().back().x1, 49);
}

// Symbol 0 is the stroke (0,0)-(10,0), after loading (-19,0)-(20,0). At size 5 Scale(-19) =
// floor(-4.75) = -5 and Scale(20) = 5: a stroke from x - 5 to x + 5, pixels x - 5 .. x + 4.
// A row from 0 to 100 puts it at x = 15, 30, 45, 60, 75 (while x < 85).
TEST_F(AreaFillerTest, ASymbolRowPutsTheSymbolEveryFifteenPixels) {
    testing_support::RecordingSeam seam;
    testing_support::WriteFileText("Vx32.tok", "+---\n0 0 0\n0 0\n10 0\n-64 -64\n");
    tokens_.Load("Vx32.tok");
    TestPicture picture(100, 30);
    AreaFiller filler(10);
    filler.BeginWorldFill(UnitTransform(), picture.Dc(), tokens_, 1, 0, kBlack);
    filler.DrawSymbolRow(0, 20, 100);
    EXPECT_EQ(picture.InkInRow(20), Join({Pixels(10, 19), Pixels(25, 34), Pixels(40, 49),
                                          Pixels(55, 64), Pixels(70, 79)}));
    EXPECT_EQ(picture.InkBox(), QRect(10, 20, 70, 1));
}

// ---- Rows of a band at map scale ----

// A band whose edges come in pixels (as a wide street's do), on a 1024 x 730 view `width` map
// units wide about (cx, cy): columns 226..346, rows top..bottom.
struct BandCase {
    std::string name;
    double width;
    double cx, cy;
    int16_t top, bottom;
};

class BandRowsTest : public testing::TestWithParam<BandCase> {};

// Each fill row was taken at the map y of its pixel and drawn on the row that y gives through
// the fixed-point path, which may be the row below: that row was filled twice and the one
// above never. Inverting instead of painting shows both: a row filled twice comes back grey.
// The band's rows must be inverted once each, every other row left alone: from the row on which
// the fixed-point path draws the band's top edge to the row above the one on which it draws its
// bottom edge (its edges go from pixels to map units, and the path may put them a row below),
// within the view. A band reaching above the window, as a wide street from far outside does,
// has a top row whose map y lies above the window's top edge (which the path puts on row 1):
// that row's run, clipped into the window, is still drawn on it. Along the row the run is drawn
// from a + 1 to b + 1 without its end pixel, its ends likewise from column 226 or 227: 120
// pixels.
TEST_P(BandRowsTest, EveryRowIsFilledOnce) {
    const BandCase& c = GetParam();
    constexpr int kWidth = 1024;
    constexpr int kHeight = 730;
    constexpr int kLeft = 226;
    constexpr int kRight = 346;
    ViewTransform transform;
    transform.SetViewport(0, 0, kWidth, kHeight);
    transform.SetWindowByWidth(c.width, c.cx, c.cy);
    TestPicture picture(kWidth, kHeight);
    picture.Dc().FillSolidRect({0, 0, kWidth, kHeight}, kGrey);
    TokenTable tokens;
    AreaFiller filler(10);
    filler.BeginWorldFill(transform, picture.Dc(), tokens, 0, 0, kRed);
    filler.AddScreenEdgeAsWorld(kLeft, c.top, kLeft, c.bottom);
    filler.AddScreenEdgeAsWorld(kRight, c.bottom, kRight, c.top);
    filler.AddScreenEdgeAsWorld(kLeft, c.top, kRight, c.top);
    filler.AddScreenEdgeAsWorld(kRight, c.bottom, kLeft, c.bottom);
    picture.Dc().SetROP2(platform::paint::R2_NOT);
    filler.FillWorld();

    std::vector<int> filled;
    for (int y = 0; y < kHeight; ++y) {
        std::vector<int> row;
        for (int x = 0; x < kWidth; ++x) {
            if (picture.Dc().GetPixel(x, y) != kGrey) row.push_back(x);
        }
        if (row.empty()) continue;
        filled.push_back(y);
        const bool alongTheBand = (row.front() == kLeft || row.front() == kLeft + 1) &&
                                  row == Pixels(row.front(), row.front() + kRight - kLeft - 1);
        EXPECT_TRUE(alongTheBand) << "row " << y << ": " << row.size() << " pixels from "
                                  << row.front();
    }
    const MapPoint top = transform.ScreenToWorld(kLeft, c.top);
    const MapPoint bottom = transform.ScreenToWorld(kLeft, c.bottom);
    const int first = std::max(0, int{transform.WorldToScreenFixed(top.x, top.y).y});
    const int last = std::min(kHeight - 1, transform.WorldToScreenFixed(bottom.x, bottom.y).y - 1);
    EXPECT_EQ(filled, Pixels(first, last));
}

// A quarter of a mile is 50,000 map units (5 miles to 1,000,000).
INSTANTIATE_TEST_SUITE_P(
    Views, BandRowsTest,
    testing::Values(
        BandCase{"QuarterMile", 50000.0, 1100000000.0, 915000000.0, 5, 725},
        BandCase{"QuarterMileAScreenFurtherSouth", 50000.0, 1100000000.0, 914964350.0, 0, 729},
        BandCase{"TenthOfAMile", 20000.0, 1094500000.0, 913000000.0, 3, 700},
        BandCase{"OneAndAHalfMiles", 300000.0, 1099000000.0, 917000000.0, 6, 711},
        BandCase{"QuarterMileFromAboveTheView", 50000.0, 1100000000.0, 915000000.0, -20, 400},
        BandCase{"QuarterMileOverTheWholeView", 50000.0, 1100000000.0, 914964350.0, -20, 750},
        BandCase{"OneAndAHalfMilesOverTheWholeView", 300000.0, 1099000000.0, 917000000.0, -20,
                 750}),
    testing_support::CaseName());

// ---- Point tests on edges ----

struct PointCase {
    std::string name;
    bool diamond;
    int32_t x, y;
    bool inside;
};

class PointInEdgesTest : public testing::TestWithParam<PointCase> {};

// Lake: crossings of row 1030 are 1010, 1020, 1040, 1050. Diamond: 1010 and 1049 (see
// AVertexOnARowCountsOnce).
TEST_P(PointInEdgesTest, CrossingTest) {
    const PointCase& c = GetParam();
    AreaFiller filler(20);
    TestPicture picture(10, 10);
    TokenTable tokens;
    filler.BeginAreaFill(UnitTransform(), picture.Dc(), tokens, Style(kRed, 0, 0));
    std::vector<FillEdge> edges = kDiamond;
    if (!c.diamond) {
        edges = RingEdges(kOuter);
        for (const FillEdge& e : RingEdges(kInner)) edges.push_back(e);
    }
    for (const FillEdge& e : edges) ASSERT_TRUE(filler.AddWorldEdge(e.x1, e.y1, e.x2, e.y2));
    EXPECT_EQ(filler.IsPointInLoadedEdges(c.x, c.y), c.inside);
}

INSTANTIATE_TEST_SUITE_P(
    Points, PointInEdgesTest,
    testing::Values(PointCase{"BetweenTheRings", false, 1015, 1030, true},
                    PointCase{"InTheHole", false, 1030, 1030, false},
                    PointCase{"OnTheOuterCrossingIsOutside", false, 1010, 1030, false},
                    PointCase{"OnTheInnerCrossingIsOutside", false, 1020, 1030, false},
                    PointCase{"JustInsideTheInnerCrossing", false, 1019, 1030, true},
                    PointCase{"OutsideTheBox", false, 1005, 1030, false},
                    PointCase{"AboveTheBox", false, 1030, 1051, false},
                    PointCase{"DiamondRowThroughTwoVertices", true, 1030, 1030, true},
                    PointCase{"DiamondOnTheMovedCrossing", true, 1049, 1030, false},
                    PointCase{"DiamondJustInside", true, 1048, 1030, true}),
    testing_support::CaseName());

// ---- Boundaries of a map ----

// Map "m": name 0 "LAKE PARK", a boundary of area type `type` (the name's type byte) whose
// lines 0..7 are the two rings, chained through their first name.
void WriteLakeMap(uint8_t type) {
    testing_support::MapContent c;
    std::vector<FillEdge> edges = RingEdges(kOuter);
    for (const FillEdge& e : RingEdges(kInner)) edges.push_back(e);
    for (size_t i = 0; i < edges.size(); ++i) {
        c.lines.push_back({.x1 = edges[i].x1,
                           .y1 = edges[i].y1,
                           .x2 = edges[i].x2,
                           .y2 = edges[i].y2,
                           .name1 = 0,
                           .next1 = i + 1 < edges.size() ? static_cast<int32_t>(i + 1) : -1});
    }
    c.names = {{.text = "LAKE PARK",
                .kind = 2,
                .reserved = type,
                .firstItem = 0,
                .minX = 1010,
                .minY = 1010,
                .maxX = 1050,
                .maxY = 1050}};
    c.mp1.minX = 1010;
    c.mp1.minY = 1010;
    c.mp1.maxX = 1050;
    c.mp1.maxY = 1050;
    testing_support::WriteMap("m", c);
}

class BoundaryTest : public AreaFillerTest {
  protected:
    void Open(uint8_t type) {
        WriteLakeMap(type);
        char name[256] = "m";
        ASSERT_EQ(set_.OpenMap(0, name), 1);
        styles_.assign(AreaFiller::kAreaTypes, Style(kBlack, 0, 0));
        styles_[3] = Style(kRed, 0, 1);
    }
    bool Blank() {
        for (int y = 0; y < 100; ++y) {
            if (RowColours(picture_, y) != std::vector<uint32_t>(100, kGrey)) return false;
        }
        return true;
    }
    MapSet set_;
    // Exactly the 32 styles, on the heap: a read past them is caught by the address checker.
    std::vector<AreaFillRecord> styles_;
    std::span<const AreaFillRecord, AreaFiller::kAreaTypes> Styles() const {
        return std::span<const AreaFillRecord, AreaFiller::kAreaTypes>(styles_.data(),
                                                                       AreaFiller::kAreaTypes);
    }
};

// The same rows as TwoRingsAreFilledBetweenThemWithTheThreeDEnds, in the style of type 3.
TEST_F(BoundaryTest, ABoundaryIsFilledInTheStyleOfItsAreaType) {
    Open(3);
    AreaFiller filler(5000);
    filler.FillBoundaryName(set_, UnitTransform(), picture_.Dc(), tokens_, Styles(), 0, 0);
    for (int y = 0; y < 100; ++y) {
        if (y < 50 || y >= 90) {
            EXPECT_EQ(RowColours(picture_, y), std::vector<uint32_t>(100, kGrey)) << "row " << y;
        } else if (y >= 60 && y < 80) {
            EXPECT_EQ(RowColours(picture_, y), ExpectedRow({{10, 20}, {40, 50}})) << "row " << y;
        } else {
            EXPECT_EQ(RowColours(picture_, y), ExpectedRow({{10, 50}})) << "row " << y;
        }
    }
}

struct TypeCase {
    std::string name;
    uint8_t type;
};

class AreaTypeOutsideTheStylesTest : public BoundaryTest,
                                     public testing::WithParamInterface<TypeCase> {};

// There are 32 area-fill styles: any other type would read past them.
TEST_P(AreaTypeOutsideTheStylesTest, IsNotDrawn) {
    Open(GetParam().type);
    AreaFiller filler(5000);
    filler.FillBoundaryName(set_, UnitTransform(), picture_.Dc(), tokens_, Styles(), 0, 0);
    EXPECT_TRUE(Blank());
}

INSTANTIATE_TEST_SUITE_P(Types, AreaTypeOutsideTheStylesTest,
                         testing::Values(TypeCase{"Type32", 32}, TypeCase{"Type100", 100},
                                         TypeCase{"ClearedByte", 0xFF}),
                         testing_support::CaseName());

// Type 31, the last style, is drawn (in black).
TEST_F(BoundaryTest, TheLastAreaTypeIsDrawn) {
    Open(31);
    AreaFiller filler(5000);
    filler.FillBoundaryName(set_, UnitTransform(), picture_.Dc(), tokens_, Styles(), 0, 0);
    EXPECT_EQ(picture_.Dc().GetPixel(30, 55), kBlack);
    EXPECT_EQ(picture_.Dc().GetPixel(30, 70), kGrey);
}

TEST_F(BoundaryTest, ABoundaryLargerThanTheFillerIsNotFilled) {
    Open(3);
    testing_support::RecordingSeam seam;
    AreaFiller filler(5);
    filler.FillBoundaryName(set_, UnitTransform(), picture_.Dc(), tokens_, Styles(), 0, 0);
    EXPECT_EQ(seam.TakeBoxTexts(),
              std::vector<std::string>{"* Street boundary is too large (5) \"LAKE PARK\"."});
    EXPECT_TRUE(Blank());
}

TEST_F(BoundaryTest, PointsInsideTheBoundary) {
    Open(3);
    AreaFiller filler(5000);
    EXPECT_TRUE(filler.IsPointInArea(set_, 1015, 1030, 0, 0));
    EXPECT_FALSE(filler.IsPointInArea(set_, 1030, 1030, 0, 0));  // the lake
    EXPECT_FALSE(filler.IsPointInArea(set_, 1010, 1030, 0, 0));  // on the crossing
    EXPECT_FALSE(filler.IsPointInArea(set_, 1060, 1030, 0, 0));  // outside the box
    EXPECT_FALSE(filler.IsPointInArea(set_, 1015, 1030, 1, 0));  // no such name

    int16_t loaded = 0;
    EXPECT_TRUE(filler.IsPointInLoadedArea(set_, 1045, 1015, 0, 0, loaded));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(filler.Edges().size(), 8u);
    EXPECT_FALSE(filler.IsPointInLoadedArea(set_, 1025, 1025, 0, 0, loaded));
    EXPECT_TRUE(filler.IsPointInLoadedArea(set_, 1045, 1045, 0, 0, loaded));
}

// ---- Style sample ----

// Code 2: solid rows every 4 pixels from the top, y 10, 14, 18, 22, 26, across the white
// rectangle 10..50 by 10..30.
TEST_F(AreaFillerTest, AFillSampleDrawsThePatternRowsOnWhite) {
    DrawAreaFillSample(picture_.Dc(), 2, 0, CRect{10, 10, 50, 30}, kRed);
    std::vector<int> red;
    for (int y = 0; y < 100; ++y) {
        if (picture_.Dc().GetPixel(30, y) == kRed) red.push_back(y);
    }
    EXPECT_EQ(red, (std::vector<int>{10, 14, 18, 22, 26}));
    EXPECT_EQ(picture_.Dc().GetPixel(30, 12), kWhite);
    EXPECT_EQ(picture_.Dc().GetPixel(30, 31), kGrey);
    EXPECT_EQ(picture_.Dc().GetPixel(55, 14), kGrey);
}

struct SampleCase {
    std::string name;
    int16_t code;
    uint16_t kind;
    uint32_t colour;
};

class BlankSampleTest : public AreaFillerTest, public testing::WithParamInterface<SampleCase> {};

TEST_P(BlankSampleTest, IsOnlyTheWhiteRectangle) {
    const SampleCase& c = GetParam();
    DrawAreaFillSample(picture_.Dc(), c.code, c.kind, CRect{10, 10, 50, 30}, c.colour);
    for (int y = 11; y < 29; ++y) {
        for (int x = 11; x < 49; ++x)
            ASSERT_EQ(picture_.Dc().GetPixel(x, y), kWhite) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, BlankSampleTest,
                         testing::Values(SampleCase{"NoColour", 2, 0, kNone},
                                         SampleCase{"NegativeCode", -1, 0, kRed},
                                         SampleCase{"SymbolKind", 2, 1, kRed},
                                         SampleCase{"InvalidCode", 200, 0, kRed}),
                         testing_support::CaseName());

}  // namespace
