// The label layer: what is shown at a window width, one label drawn by its own rules, and the
// highway-sign pass over a map into the automatic label file.
#include "draw/label_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "draw/drawing_state.h"
#include "draw/symbols/token_table.h"
#include "mapdata/map_set.h"
#include "tests/draw/draw_test_picture.h"
#include "tests/draw/label_style_tables.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::ByteReader;
using testing_support::ReadFileBytes;
using testing_support::TestPicture;

constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kBlue = 0x00FF0000;
constexpr uint32_t kNone = 0xFFFFFFFF;

// Map units: 1 mile is 200,000 at the default 5 miles per 1,000,000 units; signs show up to
// 50 miles.
constexpr int32_t kMile = 200000;
constexpr int32_t kSignRange = 50 * kMile;
constexpr int32_t kOrigin = 1000000000;

// Symbol 0 a stroke, symbol 1 a closed square (the test's shield).
constexpr const char* kSymbols =
    "+---\n0 0 0\n0 0\n10 0\n-64 -64\n"
    "+---\n1 0 0\n0 0\n10 0\n10 10\n0 10\n0 0\n-64 -64\n";

// The project's tables as the tests need them: every street type shown at any width, type 1
// carrying signs; sign 1 is "US Hwy" with symbol 1 in red, its number in blue.
struct Styles : testing_support::OwnedLabelStyles {
    Styles() : OwnedLabelStyles(kSignRange) {
        lineStyles[1].signsOn = 1;
        std::strcpy(signs[1].prefix, "US Hwy");
        signs[1].symbol.code = 1;
        signs[1].symbol.color1 = kRed;
        signs[1].symbol.color2 = kNone;
        signs[1].symbol.color3 = kNone;
        signs[1].text.textColor = kBlue;
        signs[1].text.size = 12;
    }
};

// ---- Scale visibility ----

struct VisibilityCase {
    std::string name;
    uint8_t variableSize;
    int32_t width;  // in multiples of the range R = 1000
    int16_t size;
};

class PointSymbolSizeTest : public testing::TestWithParam<VisibilityCase> {};

// A point symbol of size 8 and show range R keeps its size up to R; beyond, a variable-size one
// shrinks by R / W and a fixed-size one is hidden.
TEST_P(PointSymbolSizeTest, ShrinksOrHidesPastItsRange) {
    const VisibilityCase& c = GetParam();
    Styles styles;
    styles.pointSymbols[3].size = 8;
    styles.pointSymbols[3].showRange = 1000;
    styles.pointSymbols[3].variableSize = c.variableSize;
    const LabelStyleTables tables = styles.Tables();
    const ScaleVisibility visibility(tables, c.width);
    EXPECT_EQ(visibility.PointSymbolSize(3), c.size);
    EXPECT_EQ(visibility.IsShown(ScaleVisibility::kPointType, 3, 0), c.size >= 1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PointSymbolSizeTest,
                         testing::Values(VisibilityCase{"VariableAtRange", 1, 1000, 8},
                                         VisibilityCase{"VariableAtTwiceRange", 1, 2000, 4},
                                         VisibilityCase{"VariableAtThreeTimes", 1, 3000, 2},
                                         VisibilityCase{"FixedAtRange", 0, 1000, 8},
                                         VisibilityCase{"FixedPastRange", 0, 1001, 0}),
                         testing_support::CaseName());

struct ShownCase {
    std::string name;
    int16_t category;
    int32_t index;
    int16_t legible;
    uint8_t drawMode;
    int16_t shown;
};

class IsShownTest : public testing::TestWithParam<ShownCase> {};

// At a window 5000 wide: street type 7 is off with range 100, types 0..2 too; sign 2's symbol
// is off, sign 3's range is 4000; street labels of type 4 are of size 3.
TEST_P(IsShownTest, FollowsTheStylesAndTheDrawMode) {
    const ShownCase& c = GetParam();
    Styles styles;
    styles.drawMode = c.drawMode;
    for (int t : {0, 1, 2, 7}) {
        styles.lineStyles[static_cast<size_t>(t)].on = 0;
        styles.lineStyles[static_cast<size_t>(t)].showRange = 100;
    }
    styles.lineLabels[4].text.size = 3;
    styles.signs[2].symbol.on = 0;
    styles.signs[3].symbol.showRange = 4000;
    const LabelStyleTables tables = styles.Tables();
    const ScaleVisibility visibility(tables, 5000);
    EXPECT_EQ(visibility.IsShown(c.category, c.index, c.legible), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, IsShownTest,
                         testing::Values(ShownCase{"StreetByTypeOff", 0, 7, 0, 2, 0},
                                         ShownCase{"StreetByTypeOn", 0, 8, 0, 2, 1},
                                         ShownCase{"MajorTypesPassInDrawMode1", 0, 2, 0, 1, 1},
                                         ShownCase{"OtherTypesFailInDrawMode1", 0, 8, 0, 1, 0},
                                         ShownCase{"EveryTypeInDrawMode0", 0, 7, 0, 0, 1},
                                         ShownCase{"StreetLabelTooSmall", 0, 4, 1, 2, 0},
                                         ShownCase{"StreetLabelLegible", 0, 5, 1, 2, 1},
                                         ShownCase{"StreetTypeOutsideTheStyles", 0, 32, 0, 0, 0},
                                         ShownCase{"SignShown", 4, 1, 0, 2, 1},
                                         ShownCase{"SignSymbolOff", 4, 2, 1, 2, 0},
                                         ShownCase{"SignPastItsRange", 4, 3, 0, 2, 0},
                                         ShownCase{"SignOutsideTheTable", 4, 8, 0, 2, 0},
                                         ShownCase{"OtherCategory", 3, 0, 0, 2, 1}),
                         testing_support::CaseName());

// ---- The layer over a map ----

class LabelLayerTest : public testing::Test {
  protected:
    void SetUp() override {
        g_Printing = 0;
        testing_support::WriteFileText("Vx32.tok", kSymbols);
        tokens_.Load("Vx32.tok");
        ASSERT_EQ(tokens_.SymbolCount(), 2);
        ASSERT_EQ(autoLabels_.Create("p.PJ2"), 1);
        ASSERT_EQ(autoLabels_.OpenLabels("p.PJ2"), 1);
        ASSERT_EQ(userLabels_.Create("p.PJ3"), 1);
        ASSERT_EQ(userLabels_.OpenLabels("p.PJ3"), 1);
    }

    // A window `miles` wide centred on (cx, cy) over the 400 x 300 picture.
    void Window(double miles, int32_t cx, int32_t cy) {
        transform_.SetViewport(0, 0, 400, 300);
        transform_.SetWindowByWidth(static_cast<int32_t>(miles * kMile), cx, cy);
    }

    LabelLayerInput Input() {
        return LabelLayerInput{.transform = &transform_,
                               .set = &set_,
                               .tokens = &tokens_,
                               .styles = tables_,
                               .userLabels = &userLabels_,
                               .autoLabels = &autoLabels_,
                               .autoLabelsOn = 1,
                               .colors = &colors_,
                               .alwaysRange = 2000000000};
    }

    // Map "m": "US HWY 82" (name 0) of type 1 as two chained segments along y = origin, from x
    // origin to origin + 100,000 (line 0) and on to origin + 150,000 (line 1); "MAIN ST" (name
    // 1) of type 1 crossing them; "US HWY 31" (name 2) of type 3, which carries no signs.
    void WriteSignMap() {
        testing_support::MapContent c;
        c.lines = {{.type = 1,
                    .x1 = kOrigin,
                    .y1 = kOrigin,
                    .x2 = kOrigin + 100000,
                    .y2 = kOrigin,
                    .name1 = 0,
                    .next1 = 1},
                   {.type = 1,
                    .x1 = kOrigin + 100000,
                    .y1 = kOrigin,
                    .x2 = kOrigin + 150000,
                    .y2 = kOrigin,
                    .name1 = 0},
                   {.type = 1,
                    .x1 = kOrigin + 20000,
                    .y1 = kOrigin - 30000,
                    .x2 = kOrigin + 20000,
                    .y2 = kOrigin + 30000,
                    .name1 = 1},
                   {.type = 3,
                    .x1 = kOrigin,
                    .y1 = kOrigin + 20000,
                    .x2 = kOrigin + 150000,
                    .y2 = kOrigin + 20000,
                    .name1 = 2}};
        c.names = {{.text = "US HWY 82", .kind = 0, .reserved = 0, .firstItem = 0},
                   {.text = "MAIN ST", .kind = 0, .reserved = 0, .firstItem = 2},
                   {.text = "US HWY 31", .kind = 0, .reserved = 0, .firstItem = 3}};
        c.mp1.minX = kOrigin;
        c.mp1.minY = kOrigin - 30000;
        c.mp1.maxX = kOrigin + 150000;
        c.mp1.maxY = kOrigin + 30000;
        testing_support::WriteMap("m", c);
        char name[256] = "m";
        ASSERT_EQ(set_.OpenMap(0, name), 1);
    }

    // Only the sign pass places labels.
    void NoStreetNames() {
        for (auto& entry : styles_.lineLabels) entry.text.on = 0;
    }

    // Map "s": "OAK AVE" (name 0) of street type 5 as three chained segments, x from origin
    // to + 40,000, on to + 100,000 (the longest, rising by `rise`) and on to + 130,000.
    void WriteStreetMap(int32_t rise) {
        testing_support::MapContent c;
        c.lines = {{.type = 5,
                    .x1 = kOrigin,
                    .y1 = kOrigin,
                    .x2 = kOrigin + 40000,
                    .y2 = kOrigin,
                    .name1 = 0,
                    .next1 = 1},
                   {.type = 5,
                    .x1 = kOrigin + 40000,
                    .y1 = kOrigin,
                    .x2 = kOrigin + 100000,
                    .y2 = kOrigin + rise,
                    .name1 = 0,
                    .next1 = 2},
                   {.type = 5,
                    .x1 = kOrigin + 100000,
                    .y1 = kOrigin + rise,
                    .x2 = kOrigin + 130000,
                    .y2 = kOrigin + rise,
                    .name1 = 0}};
        c.names = {{.text = "OAK AVE", .kind = 0, .reserved = 0, .firstItem = 0}};
        c.mp1.minX = kOrigin;
        c.mp1.minY = kOrigin;
        c.mp1.maxX = kOrigin + 130000;
        c.mp1.maxY = kOrigin + std::max(rise, 1);
        testing_support::WriteMap("s", c);
        char name[256] = "s";
        ASSERT_EQ(set_.OpenMap(0, name), 1);
    }

    // The records of .PJ2 as the file holds them.
    ByteReader AutoLabelBytes() {
        autoLabels_.Close();
        return ByteReader(ReadFileBytes("p.PJ2"));
    }

    // The picture's pixels of a colour.
    std::vector<std::pair<int, int>> PixelsOf(uint32_t colour) {
        std::vector<std::pair<int, int>> v;
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 400; ++x) {
                if (picture_.Dc().GetPixel(x, y) == colour) v.emplace_back(x, y);
            }
        }
        return v;
    }

    testing_support::RecordingSeam seam_;
    TestPicture picture_{400, 300};
    TokenTable tokens_;
    Styles styles_;
    LabelStyleTables tables_ = styles_.Tables();
    ColorTable colors_{};
    ViewTransform transform_;
    MapSet set_;
    LabelFile autoLabels_;
    LabelFile userLabels_;
    LabelPassProgress progress_;
};

// The window is one mile (200,000 units) over 400 pixels, 500 units a pixel, centred on
// (origin + 75,000, origin): it starts at origin - 25,000 and its height of 150,000 at
// origin - 75,000. Line 0 is the longest visible segment of "US HWY 82"; its middle
// trunc(origin + 0.5 x 100,000 + 0.5) = origin + 50,000 is pixel ((75,000) / 500, 300 - 75,000
// / 500) = (150, 150).
TEST_F(LabelLayerTest, AStreetWithASignPrefixGetsOneSignInAOneMileWindow) {
    WriteSignMap();
    NoStreetNames();
    Window(1.0, kOrigin + 75000, kOrigin);
    LabelLayer layer(picture_.Dc(), Input(), progress_);
    layer.DrawLabels(0, 0);
    autoLabels_.Close();

    const ByteReader pj2(ReadFileBytes("p.PJ2"));
    ASSERT_EQ(pj2.Size(), 12u + 148u);
    EXPECT_EQ(pj2.Text(0, 8), "LBL 1.0");
    EXPECT_EQ(pj2.U32(8), 1u);
    const size_t r = 12;
    EXPECT_EQ(pj2.Text(r + 112, 36), "82");
    EXPECT_EQ(pj2.I16(r + 66 + 12), 1);  // sign 1's symbol code
    EXPECT_EQ(pj2.I32(r + 104), 0);      // made for name 0
    EXPECT_EQ(pj2.I16(r + 108), 0);      // of slot 0
    EXPECT_EQ(pj2.I32(r + 66), kOrigin + 50000);
    EXPECT_EQ(pj2.I32(r + 66 + 4), kOrigin);
    EXPECT_EQ(pj2.I32(r + 0), kOrigin + 50000);
    EXPECT_EQ(pj2.I32(r + 4), kOrigin);
    EXPECT_EQ(pj2.U8(r + 64), 2);  // centred vertically

    // The shield (red) and its number (blue) stand about (150, 150), and nothing else is drawn.
    const auto red = PixelsOf(kRed);
    const auto blue = PixelsOf(kBlue);
    ASSERT_FALSE(red.empty());
    ASSERT_FALSE(blue.empty());
    int minX = 400, maxX = -1, minY = 300, maxY = -1;
    for (const auto& [x, y] : red) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    EXPECT_LE(std::abs((minX + maxX) / 2 - 150), 2) << minX << ".." << maxX;
    EXPECT_LE(std::abs((minY + maxY) / 2 - 150), 2) << minY << ".." << maxY;
    for (const auto& [x, y] : blue) {
        EXPECT_TRUE(x >= minX && x <= maxX && y >= minY && y <= maxY) << x << ", " << y;
    }
}

// "MAIN ST" (name 1, no sign prefix) is the first name of both segments of type 1 along
// y = origin: line 0 from x origin to origin + 50,000, line 1 on to origin + 150,000, whose
// second name is "US HWY 82" (name 0). Line 0 finds no sign; at line 1 "MAIN ST" again has none,
// and the second name takes the sign, on line 1, its only segment: middle origin + 100,000.
TEST_F(LabelLayerTest, ASecondNameTakesTheSignAfterTheFirstNameHadNoneBefore) {
    testing_support::MapContent c;
    c.lines = {{.type = 1,
                .x1 = kOrigin,
                .y1 = kOrigin,
                .x2 = kOrigin + 50000,
                .y2 = kOrigin,
                .name1 = 1,
                .next1 = 1},
               {.type = 1,
                .x1 = kOrigin + 50000,
                .y1 = kOrigin,
                .x2 = kOrigin + 150000,
                .y2 = kOrigin,
                .name1 = 1,
                .name2 = 0}};
    c.names = {{.text = "US HWY 82", .kind = 0, .reserved = 0, .firstItem = 1},
               {.text = "MAIN ST", .kind = 0, .reserved = 0, .firstItem = 0}};
    c.mp1.minX = kOrigin;
    c.mp1.minY = kOrigin;
    c.mp1.maxX = kOrigin + 150000;
    c.mp1.maxY = kOrigin;
    testing_support::WriteMap("m", c);
    char name[256] = "m";
    ASSERT_EQ(set_.OpenMap(0, name), 1);
    NoStreetNames();
    Window(1.0, kOrigin + 75000, kOrigin);
    LabelLayer layer(picture_.Dc(), Input(), progress_);
    layer.DrawLabels(0, 0);

    const ByteReader pj2 = AutoLabelBytes();
    ASSERT_EQ(pj2.Size(), 12u + 148u);
    const size_t r = 12;
    EXPECT_EQ(pj2.Text(r + 112, 36), "82");
    EXPECT_EQ(pj2.I32(r + 104), 0);  // made for name 0
    EXPECT_EQ(pj2.I32(r + 0), kOrigin + 100000);
    EXPECT_EQ(pj2.I32(r + 4), kOrigin);
}

// 60 miles is wider than the signs' 50: .PJ2 is emptied and nothing is drawn.
TEST_F(LabelLayerTest, NoSignShowsInASixtyMileWindow) {
    WriteSignMap();
    NoStreetNames();
    LabelRecord old;
    old.Init(colors_, 1);
    ASSERT_EQ(autoLabels_.Append(&old), 1);
    Window(60.0, kOrigin + 75000, kOrigin);
    LabelLayer layer(picture_.Dc(), Input(), progress_);
    layer.DrawLabels(0, 0);
    autoLabels_.Close();
    const ByteReader pj2(ReadFileBytes("p.PJ2"));
    EXPECT_EQ(pj2.U32(8), 0u);
    EXPECT_TRUE(PixelsOf(kRed).empty());
    EXPECT_TRUE(PixelsOf(kBlue).empty());
}

// A user label made for "US HWY 82" keeps its sign away while it stands in the window, also
// when it is deleted (an automatic label deleted in the editor stays away); one of another slot
// or outside the window does not.
TEST_F(LabelLayerTest, AVisibleUserLabelForTheNameTakesThePlaceOfItsSign) {
    WriteSignMap();
    NoStreetNames();
    Window(1.0, kOrigin + 75000, kOrigin);
    struct Case {
        const char* name;
        int32_t x;
        uint8_t deleted;
        int16_t slot;
        uint32_t signs;
    };
    for (const Case& c :
         {Case{"InWindow", kOrigin + 60000, 0, 0, 0}, Case{"Deleted", kOrigin + 60000, 1, 0, 0},
          Case{"OtherSlot", kOrigin + 60000, 0, 1, 1},
          Case{"OutsideTheWindow", kOrigin + 500000, 0, 0, 1}}) {
        SCOPED_TRACE(c.name);
        userLabels_.Empty();
        LabelRecord user;
        user.Init(colors_, 2000000000);
        user.SetText("MY LABEL");
        user.text.on = 0;
        user.text.x = user.token.x = c.x;
        user.text.y = user.token.y = kOrigin;
        user.source = 0;
        user.slot = c.slot;
        user.deleted = c.deleted;
        ASSERT_EQ(userLabels_.Append(&user), 1);
        LabelLayer layer(picture_.Dc(), Input(), progress_);
        EXPECT_EQ(layer.IsPlacedAsUserLabel(0, 0), c.signs == 0 ? 1 : 0);
        layer.DrawLabels(0, 0);
        EXPECT_EQ(static_cast<uint32_t>(autoLabels_.Count()), c.signs);
    }
}

// Both segments of "US HWY 82" are visible: the longest is line 0, clipped, and the length
// is doubled; a name of another type or a negative name has none.
TEST_F(LabelLayerTest, TheLongestVisibleSegmentOfAName) {
    WriteSignMap();
    Window(1.0, kOrigin + 75000, kOrigin);
    LabelLayer layer(picture_.Dc(), Input(), progress_);
    LineRecord segment;
    int32_t length = 0;
    ASSERT_EQ(layer.FindLongestVisibleSegment(1, 0, segment, 0, length), 1);
    EXPECT_EQ(+segment.x1, kOrigin);
    EXPECT_EQ(+segment.x2, kOrigin + 100000);
    EXPECT_EQ(length, 200000);
    // A window that shows only line 1's last 20,000 units (x from origin + 130,000).
    Window(1.0, kOrigin + 230000, kOrigin);
    ASSERT_EQ(layer.FindLongestVisibleSegment(1, 0, segment, 0, length), 1);
    EXPECT_EQ(+segment.x1, kOrigin + 130000);
    EXPECT_EQ(+segment.x2, kOrigin + 150000);
    EXPECT_EQ(length, 20000);
    EXPECT_EQ(layer.FindLongestVisibleSegment(2, 0, segment, 0, length), 0);
    EXPECT_EQ(layer.FindLongestVisibleSegment(1, -1, segment, 0, length), 0);
}

// With keep 1 the labels of .PJ2 are drawn as they are, and .PJ2 is not made again.
TEST_F(LabelLayerTest, KeepDrawsTheStoredAutomaticLabels) {
    WriteSignMap();
    Window(1.0, kOrigin + 75000, kOrigin);
    LabelRecord stored;
    stored.Init(colors_, 2000000000);
    stored.SetText("STORED");
    stored.text.x = kOrigin + 50000;
    stored.text.y = kOrigin;
    stored.text.textColor = kRed;
    stored.text.backColor = kNone;
    ASSERT_EQ(autoLabels_.Append(&stored), 1);
    LabelLayer layer(picture_.Dc(), Input(), progress_);
    layer.DrawLabels(1, 0);
    EXPECT_EQ(autoLabels_.Count(), 1);
    EXPECT_FALSE(PixelsOf(kRed).empty());
}

// ---- One label ----

struct DrawCase {
    std::string name;
    int32_t symbolX;  // offset from the window's centre, map units
    int32_t textX;
    uint8_t deleted;
    int32_t textRange;  // the window is 200,000 wide
    bool symbolDrawn;
    bool textDrawn;
};

class DrawLabelTest : public LabelLayerTest, public testing::WithParamInterface<DrawCase> {};

TEST_P(DrawLabelTest, FollowsItsRangesAndTheWindow) {
    const DrawCase& c = GetParam();
    Window(1.0, kOrigin, kOrigin);
    LabelRecord label;
    label.Init(colors_, 2000000000);
    label.SetText("AB");
    label.token.code = 1;
    label.token.size = 10;
    label.token.color1 = kRed;
    label.token.color2 = kNone;
    label.token.color3 = kNone;
    label.token.x = kOrigin + c.symbolX;
    label.token.y = kOrigin;
    label.text.x = kOrigin + c.textX;
    label.text.y = kOrigin;
    label.text.hAlign = 1;
    label.text.textColor = kBlue;
    label.text.backColor = kNone;
    label.text.showRange = c.textRange;
    label.deleted = c.deleted;
    LabelLayer layer(picture_.Dc(), Input(), progress_);
    layer.DrawLabel(label);
    EXPECT_EQ(!PixelsOf(kRed).empty(), c.symbolDrawn);
    EXPECT_EQ(!PixelsOf(kBlue).empty(), c.textDrawn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawLabelTest,
    testing::Values(DrawCase{"Both", 0, 0, 0, 2000000000, true, true},
                    DrawCase{"Deleted", 0, 0, 1, 2000000000, false, false},
                    DrawCase{"SymbolOutsideHidesTheText", 500000, 0, 0, 2000000000, false, false},
                    DrawCase{"TextOutside", 0, 500000, 0, 2000000000, true, false},
                    DrawCase{"TextPastItsRange", 0, 0, 0, 199999, true, false},
                    DrawCase{"TextAtItsRange", 0, 0, 0, 200000, true, true}),
    testing_support::CaseName());

// ---- Street names ----

// Record i of a label file: text +112, source +104, slot +108, deleted +110; the text style's
// x +0, y +4, size +12, angle +22, alignments +63, +64; the symbol's x +66, y +70, code +78,
// colours +82, +86.
size_t At(int i) {
    return 12 + 148 * static_cast<size_t>(i);
}

// The window of one mile about (origin + 75,000, origin) shows the whole street. Its longest
// segment, line 1, from (o + 40,000, o) to (o + 100,000, o + 30,000), gives the anchor
// (trunc(o + 40,000 + 60,001 x 0.5), trunc(o + 30,001 x 0.5)) = (o + 70,000, o + 15,000) and,
// as the type's names follow the line, the angle atan(30,000 / 60,000).
TEST_F(LabelLayerTest, ANamedStreetGetsOneLabelOnItsLongestVisibleSegment) {
    WriteStreetMap(30000);
    styles_.lineStyles[5].colorA = kRed;
    styles_.lineStyles[5].colorB = kBlue;
    Window(1.0, kOrigin + 75000, kOrigin);
    LabelLayer layer(picture_.Dc(), Input(), progress_);
    layer.DrawLabels(0, 0);
    const ByteReader pj2 = AutoLabelBytes();
    ASSERT_EQ(pj2.U32(8), 1u);
    ASSERT_EQ(pj2.Size(), At(1));
    EXPECT_EQ(pj2.Text(At(0) + 112, 36), "OAK AVE");
    EXPECT_EQ(pj2.I32(At(0) + 104), 0);
    EXPECT_EQ(pj2.I16(At(0) + 108), 0);
    EXPECT_EQ(pj2.U8(At(0) + 110), 0);
    EXPECT_EQ(pj2.I32(At(0) + 0), kOrigin + 70000);
    EXPECT_EQ(pj2.I32(At(0) + 4), kOrigin + 15000);
    EXPECT_EQ(pj2.I32(At(0) + 66), kOrigin + 70000);
    EXPECT_EQ(pj2.I32(At(0) + 70), kOrigin + 15000);
    float angle = 0.0f;
    const std::vector<uint8_t> bytes = ReadFileBytes("p.PJ2");
    std::memcpy(&angle, bytes.data() + At(0) + 22, sizeof angle);
    EXPECT_NEAR(angle, std::atan(0.5) * 180.0 / std::numbers::pi, 0.01);
    EXPECT_EQ(pj2.U8(At(0) + 63), 1);    // centred
    EXPECT_EQ(pj2.U8(At(0) + 64), 1);    // on its bottom line
    EXPECT_EQ(pj2.I16(At(0) + 78), -1);  // no symbol
    EXPECT_EQ(pj2.U32(At(0) + 82), kRed);
    EXPECT_EQ(pj2.U32(At(0) + 86), kBlue);
    EXPECT_EQ(pj2.I16(At(0) + 12), 15);  // fits: not shrunk
}

// A type whose names do not follow the line writes them level.
TEST_F(LabelLayerTest, AStreetNameStaysLevelWhenItsTypeDoesNotFollowTheLine) {
    WriteStreetMap(30000);
    styles_.lineLabels[5].followLine = 0;
    Window(1.0, kOrigin + 75000, kOrigin);
    LabelLayer layer(picture_.Dc(), Input(), progress_);
    layer.DrawLabels(0, 0);
    autoLabels_.Close();
    const ByteReader pj2(ReadFileBytes("p.PJ2"));
    ASSERT_EQ(pj2.U32(8), 1u);
    float angle = 1.0f;
    std::memcpy(&angle, ReadFileBytes("p.PJ2").data() + At(0) + 22, sizeof angle);
    EXPECT_EQ(angle, 0.0f);
}

struct WidenedCase {
    std::string name;
    int32_t wideWidth;
    int32_t offsetY;  // of the anchor from the segment's middle (o + 70,000, o)
};

class WidenedStreetTest : public LabelLayerTest, public testing::WithParamInterface<WidenedCase> {};

// The level street, 500 map units a pixel: a text of size 15 stands 7,500 units high. The name
// of a street narrower than that goes half the street's width to one side, that of a wider
// street to the other.
TEST_P(WidenedStreetTest, MovesTheNameHalfTheWidthToTheSide) {
    const WidenedCase& c = GetParam();
    WriteStreetMap(0);
    styles_.lineStyles[5].widened = 1;
    styles_.lineStyles[5].wideWidth = c.wideWidth;
    Window(1.0, kOrigin + 75000, kOrigin);
    LabelLayer layer(picture_.Dc(), Input(), progress_);
    layer.DrawLabels(0, 0);
    const ByteReader pj2 = AutoLabelBytes();
    ASSERT_EQ(pj2.U32(8), 1u);
    EXPECT_EQ(pj2.I32(At(0) + 0), kOrigin + 70000);
    EXPECT_EQ(pj2.I32(At(0) + 4), kOrigin + c.offsetY);
    EXPECT_EQ(pj2.I32(At(0) + 66), kOrigin + 70000);
    EXPECT_EQ(pj2.I32(At(0) + 70), kOrigin + c.offsetY);
}

// OffsetFromLine with d at angle 0: y - d. Text height 7,500 >= 4,000: x2 > x1 gives -2,000,
// so y + 2,000. 7,500 < 20,000: x2 > x1 gives +10,000, so y - 10,000.
INSTANTIATE_TEST_SUITE_P(Cases, WidenedStreetTest,
                         testing::Values(WidenedCase{"NarrowerThanTheText", 4000, 2000},
                                         WidenedCase{"WiderThanTheText", 20000, -10000}),
                         testing_support::CaseName());

struct FitCase {
    std::string name;
    int16_t size;
    int32_t length;  // map units; 500 a pixel
    int16_t width;   // pixels
    int16_t fitted;
};

class FitLabelSizeTest : public LabelLayerTest, public testing::WithParamInterface<FitCase> {};

TEST_P(FitLabelSizeTest, ShrinksToEightyPercentOfTheSegment) {
    const FitCase& c = GetParam();
    Window(1.0, kOrigin, kOrigin);
    LabelLayer layer(picture_.Dc(), Input(), progress_);
    LabelRecord label;
    label.Init(colors_, 1);
    label.text.size = c.size;
    layer.FitLabelSize(label, c.length, c.width);
    EXPECT_EQ(label.text.size, c.fitted);
}

// 80 % of 100,000 is 160 pixels; of 50,000, 80; of 5,000, 8.
INSTANTIATE_TEST_SUITE_P(Cases, FitLabelSizeTest,
                         testing::Values(FitCase{"Fits", 15, 100000, 100, 15},
                                         FitCase{"ShrinksByTheRatio", 40, 50000, 160, 20},
                                         FitCase{"NeverBelowAQuarter", 40, 5000, 160, 10},
                                         FitCase{"NeverBelowEight", 20, 5000, 160, 8},
                                         FitCase{"AnEmptyTextChangesNothing", 15, 5000, 0, 15}),
                         testing_support::CaseName());

// A user label of the same source and slot with its text point in the window keeps the name
// out of .PJ2, deleted or not; once a scroll keeps the street but not the user label, the
// automatic label is back.
TEST_F(LabelLayerTest, AVisibleUserLabelKeepsTheStreetNameAwayUntilItIsScrolledOut) {
    WriteStreetMap(0);
    for (const uint8_t deleted : {0, 1}) {
        SCOPED_TRACE(deleted);
        userLabels_.Empty();
        LabelRecord user;
        user.Init(colors_, 2000000000);
        user.SetText("OAK");
        user.text.x = kOrigin - 20000;
        user.text.y = kOrigin;
        user.token.x = kOrigin - 20000;
        user.token.y = kOrigin;
        user.source = 0;
        user.slot = 0;
        user.deleted = deleted;
        ASSERT_EQ(userLabels_.AppendLabel(user), 1);

        Window(1.0, kOrigin + 75000, kOrigin);
        {
            LabelLayer layer(picture_.Dc(), Input(), progress_);
            layer.DrawLabels(0, 0);
        }
        EXPECT_EQ(autoLabels_.Count(), 0);
        // The window x o + 20,000 .. o + 220,000 still shows the street.
        Window(1.0, kOrigin + 120000, kOrigin);
        {
            LabelLayer layer(picture_.Dc(), Input(), progress_);
            layer.DrawLabels(0, 0);
        }
        ASSERT_EQ(autoLabels_.Count(), 1);
        LabelRecord back;
        ASSERT_EQ(autoLabels_.ReadBuffered(0, &back), 1);
        EXPECT_EQ(back.Text(), "OAK AVE");
    }
}

// ---- Point names ----

struct LookupCase {
    std::string name;
    const char* display;
    bool everyPointType;  // type 7 is named "*.*"
    int16_t result;
    int16_t type;
};

class LookupPointStyleTest : public testing::TestWithParam<LookupCase> {};

// Type 2 "SCHOOL", type 4 "PARK*" (a pattern), type 9 "HOSPITAL" with nothing switched on.
TEST_P(LookupPointStyleTest, FindsTheTypeByNameThenByPattern) {
    const LookupCase& c = GetParam();
    Styles styles;
    std::strcpy(styles.pointLabels[2].name, "SCHOOL");
    std::strcpy(styles.pointLabels[4].name, "PARK*");
    std::strcpy(styles.pointLabels[9].name, "HOSPITAL");
    styles.pointLabels[9].text.on = 0;
    styles.pointSymbols[9].on = 0;
    if (c.everyPointType) std::strcpy(styles.pointLabels[7].name, "*.*");
    const LabelStyleTables tables = styles.Tables();
    int16_t type = 33;
    EXPECT_EQ(LookupPointStyle(tables, type, c.display), c.result);
    EXPECT_EQ(type, c.type);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LookupPointStyleTest,
    testing::Values(LookupCase{"ByName", "school", true, 1, 2},
                    LookupCase{"ByThePatternOfAName", "PARKING", false, 1, 4},
                    LookupCase{"EveryPointType", "MALL", true, 1, 7},
                    LookupCase{"NoMatch", "MALL", false, 0, 0},
                    LookupCase{"AnUnlabelledTypeIsPassedOver", "HOSPITAL", false, 0, 0},
                    LookupCase{"EmptyThroughEveryPointType", "", true, 1, 7},
                    LookupCase{"EmptyWithoutEveryPointType", "", false, 0, 33}),
    testing_support::CaseName());

// Map "p" in slot 0: "OAK SCHOOL" (name 0, display type "SCHOOL") and "MALL 1" (name 1, "MALL");
// map "g" as the GPS map (slot 11) with a point in the window, which gets no label.
TEST_F(LabelLayerTest, PointsAreNamedInTheirTypesStyleAndEveryOtherThroughStarDotStar) {
    testing_support::MapContent c;
    c.points = {{.x = kOrigin + 10000, .y = kOrigin, .name = 0, .typeCode = "SCHOOL"},
                {.x = kOrigin + 50000, .y = kOrigin + 5000, .name = 1, .typeCode = "MALL"}};
    c.names = {{.text = "OAK SCHOOL", .kind = 1, .reserved = 0},
               {.text = "MALL 1", .kind = 1, .reserved = 0}};
    c.mp1.minX = kOrigin;
    c.mp1.minY = kOrigin;
    c.mp1.maxX = kOrigin + 50000;
    c.mp1.maxY = kOrigin + 5000;
    c.mp4.recordCount = 2;
    testing_support::WriteMap("p", c);
    char name[256] = "p";
    ASSERT_EQ(set_.OpenMap(0, name), 1);
    testing_support::MapContent g = c;
    g.points = {{.x = kOrigin + 30000, .y = kOrigin, .name = 1, .typeCode = "MALL"}};
    g.mp4.recordCount = 1;
    testing_support::WriteMap("g", g);
    char gps[256] = "g";
    ASSERT_EQ(set_.OpenMap(MapSet::GPS_SLOT, gps), 1);
    std::strcpy(styles_.pointLabels[2].name, "SCHOOL");
    styles_.pointLabels[2].text.size = 21;
    styles_.pointSymbols[2].on = 0;
    std::strcpy(styles_.pointLabels[7].name, "*.*");
    styles_.pointLabels[7].text.size = 17;
    styles_.pointSymbols[7].code = 1;

    Window(1.0, kOrigin + 25000, kOrigin);
    LabelLayer layer(picture_.Dc(), Input(), progress_);
    layer.DrawLabels(0, 0);
    const ByteReader pj2 = AutoLabelBytes();
    ASSERT_EQ(pj2.U32(8), 2u);
    EXPECT_EQ(pj2.Text(At(0) + 112, 36), "OAK SCHOOL");
    EXPECT_EQ(pj2.I16(At(0) + 12), 21);
    EXPECT_EQ(pj2.U8(At(0) + 63), 1);  // no symbol: centred
    EXPECT_EQ(pj2.I32(At(0) + 104), 0);
    EXPECT_EQ(pj2.I16(At(0) + 108), 0);
    EXPECT_EQ(pj2.I32(At(0) + 0), kOrigin + 10000);
    EXPECT_EQ(pj2.Text(At(1) + 112, 36), "MALL 1");
    EXPECT_EQ(pj2.I16(At(1) + 12), 17);
    EXPECT_EQ(pj2.I16(At(1) + 78), 1);
    EXPECT_EQ(pj2.I32(At(1) + 66), kOrigin + 50000);
    EXPECT_EQ(pj2.I32(At(1) + 70), kOrigin + 5000);
    EXPECT_EQ(pj2.I16(At(1) + 108), 0);
}

// ---- Label markers ----

// Symbol 20 is needed for the markers: a table of 21 squares.
TEST_F(LabelLayerTest, MarkersStandAtTheSymbolPointAndAtADifferingTextPoint) {
    std::string symbols;
    for (int code = 0; code <= 20; ++code) {
        symbols += "+---\n" + std::to_string(code) + " 0 0\n0 0\n10 0\n10 10\n0 10\n0 0\n-64 -64\n";
    }
    testing_support::WriteFileText("Vx32.tok", symbols);
    tokens_.Load("Vx32.tok");
    ASSERT_EQ(tokens_.SymbolCount(), 21);
    Window(1.0, kOrigin, kOrigin);
    // 500 units a pixel: the symbol point at pixel (200, 150), the text point at (300, 150);
    // a second label with only its symbol point in the window, at (100, 100); a deleted one.
    LabelRecord label;
    label.Init(colors_, 2000000000);
    label.token.x = kOrigin;
    label.token.y = kOrigin;
    label.text.x = kOrigin + 50000;
    label.text.y = kOrigin;
    ASSERT_EQ(userLabels_.AppendLabel(label), 1);
    label.token.x = kOrigin - 50000;
    label.token.y = kOrigin + 25000;
    label.text.x = kOrigin + 900000;
    ASSERT_EQ(autoLabels_.AppendLabel(label), 1);
    label.deleted = 1;
    label.token.x = kOrigin - 80000;
    label.token.y = kOrigin - 50000;
    label.text.x = label.token.x;
    label.text.y = label.token.y;
    ASSERT_EQ(userLabels_.AppendLabel(label), 1);
    LabelLayer layer(picture_.Dc(), Input(), progress_);
    layer.DrawLabelMarkers(kRed, kBlue, kNone);
    const auto red = PixelsOf(kRed);
    const auto near = [&](int x, int y) {
        return std::any_of(red.begin(), red.end(), [&](const auto& p) {
            return std::abs(p.first - x) <= 6 && std::abs(p.second - y) <= 6;
        });
    };
    EXPECT_TRUE(near(200, 150));
    EXPECT_TRUE(near(300, 150));
    EXPECT_TRUE(near(100, 100));
    EXPECT_FALSE(near(40, 250));  // the deleted label
}

// ---- Label files ----

// Reading a missing label file creates nothing; the first label written creates it with its
// header.
TEST(LabelFileTest, AMissingFileIsCreatedByTheFirstLabelWrittenOnly) {
    testing_support::RecordingSeam seam;
    LabelFile file;
    EXPECT_EQ(file.OpenLabels("gone.PJ3"), 0);
    EXPECT_EQ(file.Count(), 0);
    LabelRecord label;
    EXPECT_EQ(file.ReadBuffered(0, &label), 0);
    file.Empty();
    file.Close();
    EXPECT_FALSE(std::filesystem::exists("gone.PJ3"));

    label.Init(ColorTable{}, 1);
    label.SetText("FIRST");
    ASSERT_EQ(file.AppendLabel(label), 1);
    label.SetText("SECOND");
    ASSERT_EQ(file.AppendLabel(label), 1);
    file.Close();
    const ByteReader bytes(ReadFileBytes("gone.PJ3"));
    ASSERT_EQ(bytes.Size(), At(2));
    EXPECT_EQ(bytes.Text(0, 8), "LBL 1.0");
    EXPECT_EQ(bytes.U32(8), 2u);
    EXPECT_EQ(bytes.Text(At(0) + 112, 36), "FIRST");
    EXPECT_EQ(bytes.Text(At(1) + 112, 36), "SECOND");
}

}  // namespace
