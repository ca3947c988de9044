// The streets pass: closed streets dashed, one-way symbols, QuickDraw, the walk over a map and
// the types outside the 32 styles; and the boundaries pass over a map.
#include "draw/street_drawing.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "draw/boundary_drawing.h"
#include "draw/drawing_state.h"
#include "draw/symbols/token_table.h"
#include "mapdata/map_set.h"
#include "tests/draw/draw_test_picture.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::Pixels;
using testing_support::TestPicture;
using Pixel = std::pair<int, int>;

constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kGreen = 0x0000FF00;
constexpr uint32_t kBlue = 0x00FF0000;
constexpr uint32_t kNone = 0xFFFFFFFF;

constexpr uint32_t kClosed = 0u << 16;
constexpr uint32_t kOneWay1To2 = 1u << 16;
constexpr uint32_t kOneWay2To1 = 2u << 16;
constexpr uint32_t kTwoWay = 3u << 16;

// A 100 x 100 viewport on the window 1000..1100 both ways: one map unit a pixel. The
// fixed-point path: shift 0, multiplier 65536, origin (1000, 1000), so map (x, y) is pixel
// (x - 1000, 100 - (y - 1000)).
ViewTransform UnitTransform() {
    ViewTransform t;
    t.SetViewport(0, 0, 100, 100);
    t.SetWindow(1000, 1000, 1100, 1100);
    return t;
}

// The same viewport on the window 1000..1200: two map units a pixel (PixelSize 2, 2), the
// multiplier 32768, so map (x, y) is pixel (trunc((x - 1000) / 2), 100 - trunc((y - 1000) / 2)).
ViewTransform HalfTransform() {
    ViewTransform t;
    t.SetViewport(0, 0, 100, 100);
    t.SetWindow(1000, 1000, 1200, 1200);
    return t;
}

LineStyleRecord SolidStyle(uint32_t a, uint32_t b, int16_t width) {
    LineStyleRecord s{};
    s.Init();
    s.penWidth = width;
    s.colorA = a;
    s.colorB = b;
    s.on = 1;
    s.showRange = 1000000;
    return s;
}

LineRecord Line(int8_t type, uint32_t flags, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    LineRecord r;
    r.type = type;
    r.flags = flags;
    r.x1 = x1;
    r.y1 = y1;
    r.x2 = x2;
    r.y2 = y2;
    return r;
}

std::vector<Pixel> PixelsOf(TestPicture& picture, uint32_t colour) {
    std::vector<Pixel> v;
    for (int y = 0; y < picture.Image().height(); ++y) {
        for (int x = 0; x < picture.Image().width(); ++x) {
            if (picture.Dc().GetPixel(x, y) == colour) v.emplace_back(x, y);
        }
    }
    return v;
}

std::vector<Pixel> InkOf(TestPicture& picture) {
    std::vector<Pixel> v;
    for (int y = 0; y < picture.Image().height(); ++y) {
        for (int x = 0; x < picture.Image().width(); ++x) {
            if (picture.Ink(x, y)) v.emplace_back(x, y);
        }
    }
    return v;
}

// The runs from..to of row y, or of column x.
std::vector<Pixel> RowRuns(int y, std::vector<std::pair<int, int>> runs) {
    std::vector<Pixel> v;
    for (auto [a, b] : runs) {
        for (int x = a; x <= b; ++x) v.emplace_back(x, y);
    }
    return v;
}
std::vector<Pixel> ColumnRuns(int x, std::vector<std::pair<int, int>> runs) {
    std::vector<Pixel> v;
    for (auto [a, b] : runs) {
        for (int y = a; y <= b; ++y) v.emplace_back(x, y);
    }
    return v;
}

// Symbol 0 is the stroke (0,0)-(10,0), after loading (-19,0)-(20,0). At size 5 Scale(-19) =
// floor(-4.75) = -5 and Scale(20) = 5: unturned, a stroke from x - 5 to x + 5 on row y, its
// last pixel left out: pixels x - 5 .. x + 4.
constexpr const char* kStrokeSymbol = "+---\n0 0 0\n0 0\n10 0\n-64 -64\n";

class StreetDrawingTest : public testing::Test {
  protected:
    void SetUp() override {
        g_Printing = 0;
        g_QuickDrawCount = 0;
        testing_support::WriteFileText("Vx32.tok", kStrokeSymbol);
        tokens_.Load("Vx32.tok");
        ASSERT_EQ(tokens_.SymbolCount(), 1);
        styles_.assign(kLineTypes, SolidStyle(kRed, kNone, 1));
        transform_ = UnitTransform();
    }
    void TearDown() override { g_Printing = 0; }
    // Exactly the 32 styles, on the heap: a read past them is caught by the address checker.
    std::span<const LineStyleRecord, kLineTypes> Styles() const {
        return std::span<const LineStyleRecord, kLineTypes>(styles_.data(), kLineTypes);
    }
    StreetPassInput Input() {
        StreetPassInput input{.transform = &transform_, .styles = Styles()};
        input.tokens = &tokens_;
        input.oneWay.code = 0;
        input.oneWay.size = 5;
        input.oneWay.color1 = kGreen;
        input.oneWay.color2 = kNone;
        input.oneWay.color3 = kNone;
        input.drawMode = 2;
        input.quickDraw = 1;
        input.windowWidth = 100;
        return input;
    }
    void Draw(const LineRecord& line, const StreetPassInput& input) {
        StreetPens pens(&picture_.Dc(), input.styles);
        DrawStreetSegment(picture_.Dc(), input, line, pens, transform_.PixelSize());
    }

    testing_support::RecordingSeam seam_;
    TestPicture picture_{100, 100};
    TokenTable tokens_;
    std::vector<LineStyleRecord> styles_;
    ViewTransform transform_;
};

// ---- Closed streets ----

struct ClosedCase {
    std::string name;
    int32_t x1, y1, x2, y2;
    std::vector<Pixel> red;
};

class ClosedStreetTest : public StreetDrawingTest,
                         public testing::WithParamInterface<ClosedCase> {};

// A closed street of a solid type (colour A red, colour B blue at width 1, which a closed
// street never uses) is dashed 5, 5 in colour A.
TEST_P(ClosedStreetTest, IsDashedFiveFiveInColourA) {
    const ClosedCase& c = GetParam();
    styles_[4] = SolidStyle(kRed, kBlue, 1);
    Draw(Line(4, kClosed, c.x1, c.y1, c.x2, c.y2), Input());
    EXPECT_EQ(PixelsOf(picture_, kRed), c.red);
    EXPECT_EQ(InkOf(picture_), c.red);
}

INSTANTIATE_TEST_SUITE_P(
    Streets, ClosedStreetTest,
    testing::Values(
        // Pixels (10, 50) to (88, 50), mostly horizontal: the walk is anchored to the column,
        // period 10, phase 10 % 10 = 0, so it starts with a whole dash: 10 -> 15 drawn (10..14,
        // the end pixel left out), 15 -> 20 gap, 20 -> 25 drawn, ... 80 -> 85 drawn, 85 -> 88
        // gap, end.
        ClosedCase{
            "Horizontal", 1010, 1050, 1088, 1050,
            RowRuns(
                50,
                {{10, 14}, {20, 24}, {30, 34}, {40, 44}, {50, 54}, {60, 64}, {70, 74}, {80, 84}})},
        // Pixels (50, 10) to (50, 88): not anchored, the walk starts at row 10 with a dash,
        // so the same runs down the column.
        ClosedCase{
            "Vertical", 1050, 1090, 1050, 1012,
            ColumnRuns(
                50,
                {{10, 14}, {20, 24}, {30, 34}, {40, 44}, {50, 54}, {60, 64}, {70, 74}, {80, 84}})},
        // Pixels (12, 30) to (40, 30): phase 12 % 10 = 2, the first dash runs 12 -> 15, then
        // 15 -> 20 gap, 20 -> 25, 25 -> 30 gap, 30 -> 35, 35 -> 40 gap.
        ClosedCase{"StartingMidDash", 1012, 1070, 1040, 1070,
                   RowRuns(30, {{12, 14}, {20, 24}, {30, 34}})}),
    testing_support::CaseName());

// A two-way street of the same type is one solid line: pixels 10..87 of row 50.
TEST_F(StreetDrawingTest, ATwoWayStreetOfASolidTypeIsSolid) {
    styles_[4] = SolidStyle(kRed, kBlue, 1);
    Draw(Line(4, kTwoWay, 1010, 1050, 1088, 1050), Input());
    EXPECT_EQ(InkOf(picture_), RowRuns(50, {{10, 87}}));
}

// ---- One-way symbols ----

struct ArrowCase {
    std::string name;
    uint32_t flags;
    int32_t x1, y1, x2, y2;
    bool drawn;
    double angle;              // the symbol's angle, degrees
    std::vector<Pixel> green;  // exact pixels of the symbol; empty: only its row or column
    int row = -1;              // every symbol pixel on this row (-1: not checked)
    int column = -1;           // every symbol pixel in this column (-1: not checked)
};

class OneWayTest : public StreetDrawingTest, public testing::WithParamInterface<ArrowCase> {};

TEST_P(OneWayTest, PutsTheSymbolSixPixelsLeftOfTheMiddle) {
    const ArrowCase& c = GetParam();
    tokens_.SetAngle(12345.0);  // a mark: DrawToken sets the angle
    Draw(Line(0, c.flags, c.x1, c.y1, c.x2, c.y2), Input());
    const std::vector<Pixel> green = PixelsOf(picture_, kGreen);
    if (!c.drawn) {
        EXPECT_TRUE(green.empty());
        EXPECT_EQ(tokens_.Angle(), 12345.0);
        return;
    }
    EXPECT_DOUBLE_EQ(tokens_.Angle(), c.angle);
    ASSERT_FALSE(green.empty());
    if (!c.green.empty()) {
        EXPECT_EQ(green, c.green);
    }
    for (const Pixel& p : green) {
        if (c.row >= 0) {
            EXPECT_EQ(p.second, c.row) << p.first << "," << p.second;
        }
        if (c.column >= 0) {
            EXPECT_EQ(p.first, c.column) << p.first << "," << p.second;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Streets, OneWayTest,
    testing::Values(
        // East, pixels (10, 50) to (90, 50), 80 px. Direction atan2(0, 80) = 0; code 2 turns
        // the symbol by 0. d = 6 x 1 unit. Middle (1010 + 40, 1050); p = (1050 - sin 0 x 6,
        // 1050 + cos 0 x 6) = (1050, 1056), pixel (50, 100 - 56) = (50, 44): the stroke
        // 45..54 of row 44, six pixels above (left of) the street going east.
        ArrowCase{"EastCode2", kOneWay2To1, 1010, 1050, 1090, 1050, true, 0.0,
                  RowRuns(44, {{45, 54}}), 44},
        // The same street with code 1: turned by 0 - 180, at the same place.
        ArrowCase{"EastCode1", kOneWay1To2, 1010, 1050, 1090, 1050, true, -180.0, {}, 44},
        // Pixels (10, 50) to (50, 50): 40 px, no symbol.
        ArrowCase{"FortyPixelsHasNone", kOneWay2To1, 1010, 1050, 1050, 1050, false, 0.0, {}},
        // Pixels (10, 50) to (51, 50): 41 px. Middle trunc(1010 + 20.5) = 1030; p = (1030,
        // 1056), pixel (30, 44): the stroke 25..34.
        ArrowCase{"FortyOnePixelsHasOne", kOneWay2To1, 1010, 1050, 1051, 1050, true, 0.0,
                  RowRuns(44, {{25, 34}}), 44},
        // Straight down the screen, pixels (50, 10) to (50, 90): direction -90 (x1 = x2, y2 <
        // y1). Code 2: -90; p = (1050 - sin(-90) x 6, 1050 + cos(-90) x 6) = (1056, 1050),
        // pixel (56, 50), to the east: the left of a street going south. The stroke turned a
        // quarter lies in column 56.
        ArrowCase{"DownCode2", kOneWay2To1, 1050, 1090, 1050, 1010, true, -90.0, {}, -1, 56},
        // Code 1: -90 - 180 = -270, the same place.
        ArrowCase{"DownCode1", kOneWay1To2, 1050, 1090, 1050, 1010, true, -270.0, {}, -1, 56},
        // Two-way and closed streets get no symbol.
        ArrowCase{"TwoWayHasNone", kTwoWay, 1010, 1050, 1090, 1050, false, 0.0, {}},
        ArrowCase{"ClosedHasNone", kClosed, 1010, 1050, 1090, 1050, false, 0.0, {}}),
    testing_support::CaseName());

// A type whose colour A is -1 draws only its one-way symbol (its colour B at width 1 is not
// drawn either).
TEST_F(StreetDrawingTest, ColourANoneDrawsOnlyTheSymbol) {
    styles_[0] = SolidStyle(kNone, kBlue, 1);
    Draw(Line(0, kOneWay2To1, 1010, 1050, 1090, 1050), Input());
    EXPECT_EQ(InkOf(picture_), RowRuns(44, {{45, 54}}));
}

// ---- QuickDraw ----

struct QuickCase {
    std::string name;
    uint8_t quickDraw;
    std::vector<Pixel> ink;
};

class QuickDrawTest : public StreetDrawingTest, public testing::WithParamInterface<QuickCase> {};

// Three segments of one unit each way at two units a pixel (smaller than a pixel both ways):
// (1101,1101)-(1102,1102) is pixels (50, 50) to (51, 49), (1105,1105)-(1106,1106) is (52, 48)
// to (53, 47), (1109,1109)-(1110,1110) is (54, 46) to (55, 45) (x: trunc(101 / 2) = 50,
// trunc(102 / 2) = 51; y: 100 - 50, 100 - 51). Each line shows only its first pixel. With
// QuickDraw the count goes 1, 2, 3: the first and third are drawn as (sx, sy) to (sx + 1,
// sy + 1), their first pixel; the second is not drawn.
TEST_P(QuickDrawTest, DrawsEveryOtherSubPixelSegment) {
    const QuickCase& c = GetParam();
    transform_ = HalfTransform();
    StreetPassInput input = Input();
    input.quickDraw = c.quickDraw;
    StreetPens pens(&picture_.Dc(), input.styles);
    for (int32_t v : {1101, 1105, 1109}) {
        DrawStreetSegment(picture_.Dc(), input, Line(0, kTwoWay, v, v, v + 1, v + 1), pens,
                          transform_.PixelSize());
    }
    EXPECT_EQ(InkOf(picture_), c.ink);
    EXPECT_EQ(g_QuickDrawCount, c.quickDraw == 1 ? 3 : 0);
}

INSTANTIATE_TEST_SUITE_P(Streets, QuickDrawTest,
                         testing::Values(QuickCase{"On", 1, {{54, 46}, {50, 50}}},
                                         QuickCase{"Off", 0, {{54, 46}, {52, 48}, {50, 50}}}),
                         testing_support::CaseName());

// ---- The pen cache ----

// Runs of one type keep their pen: three segments of type 0 and one of type 1 select the pen
// twice; a colour-B line (width 3 in red, blue in the middle) selects pen B after pen A.
TEST_F(StreetDrawingTest, APenIsSelectedOnlyWhenTheCacheNamesAnother) {
    StreetPassInput input = Input();
    StreetPens pens(&picture_.Dc(), input.styles);
    for (int y : {1020, 1030, 1040}) {
        DrawStreetSegment(picture_.Dc(), input, Line(0, kTwoWay, 1010, y, 1090, y), pens,
                          transform_.PixelSize());
    }
    DrawStreetSegment(picture_.Dc(), input, Line(1, kTwoWay, 1010, 1050, 1090, 1050), pens,
                      transform_.PixelSize());
    EXPECT_EQ(pens.Selections(), 2);
    EXPECT_EQ(pens.CachedType(), 1);
    EXPECT_EQ(pens.CachedKind(), StreetPens::kPenA);
}

TEST_F(StreetDrawingTest, AWideTypeDrawsColourBAlongItsMiddle) {
    styles_[2] = SolidStyle(kRed, kBlue, 3);
    StreetPassInput input = Input();
    StreetPens pens(&picture_.Dc(), input.styles);
    DrawStreetSegment(picture_.Dc(), input, Line(2, kTwoWay, 1010, 1050, 1090, 1050), pens,
                      transform_.PixelSize());
    EXPECT_EQ(pens.Selections(), 2);
    EXPECT_EQ(pens.CachedKind(), StreetPens::kPenB);
    // The width-1 blue line along pixels 10..89 of row 50 covers the middle of the red one.
    EXPECT_EQ(PixelsOf(picture_, kBlue), RowRuns(50, {{10, 89}}));
    EXPECT_FALSE(PixelsOf(picture_, kRed).empty());
}

// ---- Types outside the 32 styles ----

struct OutsideCase {
    std::string name;
    int8_t type;
};

class LineTypeOutsideTheStylesTest : public StreetDrawingTest,
                                     public testing::WithParamInterface<OutsideCase> {};

// The type indexes the 32 styles: a record of another type is neither shown nor drawn, in
// every draw mode and on the QuickDraw path too (the styles end at 32 on the heap).
TEST_P(LineTypeOutsideTheStylesTest, IsNotDrawn) {
    const int8_t type = GetParam().type;
    for (uint8_t mode : {0, 1, 2}) EXPECT_FALSE(IsLineTypeShown(Styles(), type, mode, 100));
    Draw(Line(type, kOneWay2To1, 1010, 1050, 1090, 1050), Input());
    transform_ = HalfTransform();
    Draw(Line(type, kTwoWay, 1101, 1101, 1102, 1102), Input());
    EXPECT_TRUE(InkOf(picture_).empty());
    EXPECT_EQ(g_QuickDrawCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Types, LineTypeOutsideTheStylesTest,
                         testing::Values(OutsideCase{"Type32", 32}, OutsideCase{"Type127", 127},
                                         OutsideCase{"TypeMinus1", -1}),
                         testing_support::CaseName());

// ---- Which types are shown ----

struct ShownCase {
    std::string name;
    uint8_t mode;
    int type;
    uint8_t on;
    int32_t range;
    int64_t width;
    bool shown;
};

class LineTypeShownTest : public StreetDrawingTest,
                          public testing::WithParamInterface<ShownCase> {};

TEST_P(LineTypeShownTest, FollowsTheDrawMode) {
    const ShownCase& c = GetParam();
    styles_[static_cast<size_t>(c.type)].on = c.on;
    styles_[static_cast<size_t>(c.type)].showRange = c.range;
    EXPECT_EQ(IsLineTypeShown(Styles(), c.type, c.mode, c.width), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Modes, LineTypeShownTest,
                         testing::Values(ShownCase{"AllEvenOff", 0, 31, 0, 10, 500, true},
                                         ShownCase{"MajorType2", 1, 2, 0, 10, 500, true},
                                         ShownCase{"MajorType3", 1, 3, 1, 1000, 500, false},
                                         ShownCase{"ByTypeInRange", 2, 5, 1, 500, 500, true},
                                         ShownCase{"ByTypeBeyondRange", 2, 5, 1, 499, 500, false},
                                         ShownCase{"ByTypeOff", 2, 5, 0, 1000, 500, false}),
                         testing_support::CaseName());

// ---- The pass over a map ----

// Map "m": line 0 a two-way street of type 1 across the window (1010,1020)-(1090,1020), line
// 1 one of type 40 (outside the styles) at y 1030, line 2 a one-way street (code 2) of type 0
// running west from (1150, 1060) to (1010, 1060), its east part outside the window.
void WriteStreetMap() {
    testing_support::MapContent c;
    c.lines = {{.type = 1, .flags = kTwoWay, .x1 = 1010, .y1 = 1020, .x2 = 1090, .y2 = 1020},
               {.type = 40, .flags = kTwoWay, .x1 = 1010, .y1 = 1030, .x2 = 1090, .y2 = 1030},
               {.type = 0, .flags = kOneWay2To1, .x1 = 1150, .y1 = 1060, .x2 = 1010, .y2 = 1060}};
    c.mp1.minX = 1010;
    c.mp1.minY = 1020;
    c.mp1.maxX = 1150;
    c.mp1.maxY = 1060;
    testing_support::WriteMap("m", c);
}

// Line 0: pixels 10..89 of row 80 (100 - 20). Line 1: nothing. Line 2 is clipped at x 1100
// to (1100, 1060)-(1010, 1060), still running west: pixels 11..100 of row 40 (the line from
// 100 to 10 leaves out pixel 10; 100 is outside the picture), so 11..99. Its direction 180:
// code 2 turns the symbol by 180; middle (1055, 1060), p = (1055 - sin 180 x 6, 1060 + cos
// 180 x 6) = (1055, 1054), pixel (55, 46): below the street, the left of a street going west.
TEST_F(StreetDrawingTest, ThePassDrawsTheStreetsOfTheMap) {
    WriteStreetMap();
    MapSet set;
    char name[256] = "m";
    ASSERT_EQ(set.OpenMap(0, name), 1);
    int ticks = 0;
    int polls = 0;
    StreetPassProgress progress{.tick = [&] { ++ticks; },
                                .abort =
                                    [&] {
                                        ++polls;
                                        return false;
                                    }};
    tokens_.SetAngle(0.0);
    DrawStreets(&picture_.Dc(), set, Input(), progress);
    EXPECT_EQ(PixelsOf(picture_, kRed), [] {
        std::vector<Pixel> v = RowRuns(40, {{11, 99}});
        const std::vector<Pixel> r80 = RowRuns(80, {{10, 89}});
        v.insert(v.end(), r80.begin(), r80.end());
        return v;
    }());
    const std::vector<Pixel> green = PixelsOf(picture_, kGreen);
    ASSERT_FALSE(green.empty());
    for (const Pixel& p : green) EXPECT_EQ(p.second, 46) << p.first;
    EXPECT_DOUBLE_EQ(tokens_.Angle(), 180.0);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(polls, 1);  // record 0 only
}

// Map "many": 300 short two-way streets of type 0, more than the line file's cache holds, each
// on a row and column of its own in the window: line i from (1000 + 25 (i / 75), 1001 + i % 75)
// 20 units east.
void WriteManyStreets() {
    testing_support::MapContent c;
    for (int32_t i = 0; i < 300; ++i) {
        const int32_t x = 1000 + 25 * (i / 75);
        const int32_t y = 1001 + i % 75;
        c.lines.push_back({.type = 0, .flags = kTwoWay, .x1 = x, .y1 = y, .x2 = x + 20, .y2 = y});
    }
    c.mp1.minX = 1000;
    c.mp1.minY = 1000;
    c.mp1.maxX = 1095;
    c.mp1.maxY = 1075;
    testing_support::WriteMap("many", c);
}

// The progress calls dispatch messages, whose handlers may read the map: here each reads a line
// far from the one the pass is at, which refills the line file's cache. The picture is the
// same as without them: every record is drawn as it was read.
TEST_F(StreetDrawingTest, ThePassDrawsEachRecordAsReadWhatTheProgressCallsRead) {
    WriteManyStreets();
    MapSet set;
    char name[256] = "many";
    ASSERT_EQ(set.OpenMap(0, name), 1);
    DrawStreets(&picture_.Dc(), set, Input(), StreetPassProgress{});
    const std::vector<Pixel> quiet = InkOf(picture_);
    ASSERT_EQ(quiet.size(), 300u * 20u);

    TestPicture busy(100, 100);
    int32_t far = 0;
    LineRecord read;
    const auto readFar = [&] {
        far = (far + 157) % 300;
        ASSERT_TRUE(set.Mp1().ReadCached(far, read));
    };
    StreetPassProgress progress{.tick = readFar, .abort = [&] {
                                    readFar();
                                    return false;
                                }};
    DrawStreets(&busy.Dc(), set, Input(), progress);
    EXPECT_EQ(InkOf(busy), quiet);
}

TEST_F(StreetDrawingTest, EscEndsThePassAtItsFirstPoll) {
    WriteStreetMap();
    MapSet set;
    char name[256] = "m";
    ASSERT_EQ(set.OpenMap(0, name), 1);
    StreetPassProgress progress{.tick = {}, .abort = [] { return true; }};
    DrawStreets(&picture_.Dc(), set, Input(), progress);
    EXPECT_TRUE(InkOf(picture_).empty());
}

// Without a drawing context the walk still runs (each record ticks) but nothing is drawn.
TEST_F(StreetDrawingTest, ANullContextWalksWithoutDrawing) {
    WriteStreetMap();
    MapSet set;
    char name[256] = "m";
    ASSERT_EQ(set.OpenMap(0, name), 1);
    int ticks = 0;
    StreetPassProgress progress{.tick = [&] { ++ticks; }, .abort = {}};
    tokens_.SetAngle(12345.0);
    DrawStreets(nullptr, set, Input(), progress);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(InkOf(picture_).empty());
    EXPECT_EQ(tokens_.Angle(), 12345.0) << "no symbol drawn";
}

// ---- The boundaries pass ----

// Map "b": name 0 "PARK", a boundary of area type `type`, the ring 1010..1050 both ways
// (lines 0..3 chained through their first name); the boundary chain starts at name 0.
void WriteParkMap(uint8_t type) {
    testing_support::MapContent c;
    const int32_t r[4][4] = {{1010, 1010, 1050, 1010},
                             {1050, 1010, 1050, 1050},
                             {1050, 1050, 1010, 1050},
                             {1010, 1050, 1010, 1010}};
    for (int i = 0; i < 4; ++i) {
        c.lines.push_back({.type = 0,
                           .x1 = r[i][0],
                           .y1 = r[i][1],
                           .x2 = r[i][2],
                           .y2 = r[i][3],
                           .name1 = 0,
                           .next1 = i < 3 ? i + 1 : -1});
    }
    c.names = {{.text = "PARK",
                .kind = 2,
                .reserved = type,
                .firstItem = 0,
                .minX = 1010,
                .minY = 1010,
                .maxX = 1050,
                .maxY = 1050}};
    c.mp3.at58 = 0;
    c.mp1.minX = 1010;
    c.mp1.minY = 1010;
    c.mp1.maxX = 1050;
    c.mp1.maxY = 1050;
    testing_support::WriteMap("b", c);
}

AreaFillRecord FillStyle(uint32_t colour, uint8_t on, int32_t range) {
    AreaFillRecord style{};
    style.fill.code = 0;  // solid, every row
    style.fill.color1 = colour;
    style.fill.color2 = kNone;
    style.fill.color3 = kNone;
    style.fill.kind = 0;
    style.fill.on = on;
    style.fill.showRange = range;
    style.effect3d = 0;
    return style;
}

struct BoundaryCase {
    std::string name;
    uint8_t type;
    uint8_t on;
    int32_t range;
    bool filled;
};

class BoundaryPassTest : public StreetDrawingTest,
                         public testing::WithParamInterface<BoundaryCase> {};

// Rows from the row of 1050 + 1 (49) while below the row of 1010 (90); at row 50 (y 1050) the
// side ends move to 1051 and cross at 1010 and 1050; each run is pixels 11..50 (x1 + 1 to
// x2 + 1, end left out). Row 49 (y 1051) meets no edge; rows 50..89 are filled.
TEST_P(BoundaryPassTest, FillsTheShownBoundaries) {
    const BoundaryCase& c = GetParam();
    WriteParkMap(c.type);
    MapSet set;
    char name[256] = "b";
    ASSERT_EQ(set.OpenMap(0, name), 1);
    std::vector<AreaFillRecord> styles(AreaFiller::kAreaTypes, FillStyle(kBlue, 0, 1000));
    if (c.type < AreaFiller::kAreaTypes) styles[c.type] = FillStyle(kRed, c.on, c.range);
    int polls = 0;
    BoundaryPassProgress progress{.abort =
                                      [&] {
                                          ++polls;
                                          return false;
                                      },
                                  .tick = {}};
    DrawBoundaries(picture_.Dc(), set, transform_, tokens_,
                   std::span<const AreaFillRecord, AreaFiller::kAreaTypes>(styles.data(), 32),
                   progress);
    std::vector<Pixel> expected;
    if (c.filled) {
        for (int y = 50; y <= 89; ++y) {
            for (int x = 11; x <= 50; ++x) expected.emplace_back(x, y);
        }
    }
    EXPECT_EQ(InkOf(picture_), expected);
    EXPECT_EQ(PixelsOf(picture_, kRed), expected);
}

INSTANTIATE_TEST_SUITE_P(Types, BoundaryPassTest,
                         testing::Values(BoundaryCase{"Shown", 3, 1, 100, true},
                                         BoundaryCase{"Off", 3, 0, 100, false},
                                         // The window is 100 units wide.
                                         BoundaryCase{"BeyondItsRange", 3, 1, 99, false},
                                         BoundaryCase{"Type32", 32, 1, 100, false},
                                         BoundaryCase{"Type200", 200, 1, 100, false}),
                         testing_support::CaseName());

TEST(AreaTypeShownTest, TypesOutsideTheStylesAreNeverShown) {
    std::vector<AreaFillRecord> styles(AreaFiller::kAreaTypes, FillStyle(kRed, 1, 1000));
    const std::span<const AreaFillRecord, AreaFiller::kAreaTypes> s(styles.data(), 32);
    EXPECT_TRUE(IsAreaTypeShown(s, 0, 1000));
    EXPECT_TRUE(IsAreaTypeShown(s, 31, 1000));
    EXPECT_FALSE(IsAreaTypeShown(s, 31, 1001));
    EXPECT_FALSE(IsAreaTypeShown(s, 32, 10));
    EXPECT_FALSE(IsAreaTypeShown(s, -1, 10));
}

}  // namespace
