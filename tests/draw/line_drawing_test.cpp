#include "draw/line_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "draw/drawing_state.h"
#include "draw/style_pen.h"
#include "tests/draw/draw_test_picture.h"
#include "tests/support/case_name.h"

namespace {

using platform::paint::CPen;
using platform::paint::PS_SOLID;
using testing_support::Join;
using testing_support::Pixels;
using testing_support::TestPicture;

constexpr uint32_t kBlack = 0;
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kBlue = 0x00FF0000;

LineStyleRecord Style(int16_t p0, int16_t p1, int16_t p2) {
    LineStyleRecord style{};
    style.Init();
    style.SetPattern(p0, p1, p2, 0, 0, 0);
    return style;
}

class LineDrawingTest : public testing::Test {
  protected:
    void SetUp() override { g_Printing = 0; }
    void TearDown() override { g_Printing = 0; }
    TestPicture picture_{100, 80};
};

// The dash walk of 5, 5 from x = 12: period 10, phase 2, so the first dash is 3 long (12 to
// 15); then dashes 20 to 25 and 30 to 35. Each dash is drawn as a line whose last pixel is
// left out, which gives the pixels 12-14, 20-24 and 30-34.
TEST_F(LineDrawingTest, DashesAreAnchoredToTheScreenColumn) {
    const LineStyleRecord dash = Style(5, 5, 0);
    DrawStyledLine(picture_.Dc(), dash, 12, 10, 40, 10, kBlack, kBlack, 1);
    EXPECT_EQ(picture_.InkInRow(10), Join({Pixels(12, 14), Pixels(20, 24), Pixels(30, 34)}));
    // A second segment from x = 40 keeps the rhythm.
    DrawStyledLine(picture_.Dc(), dash, 40, 20, 70, 20, kBlack, kBlack, 1);
    EXPECT_EQ(picture_.InkInRow(20), Join({Pixels(40, 44), Pixels(50, 54), Pixels(60, 64)}));
}

TEST_F(LineDrawingTest, AVerticalDashStartsWithAFullDash) {
    DrawStyledLine(picture_.Dc(), Style(5, 5, 0), 33, 12, 33, 40, kBlack, kBlack, 1);
    EXPECT_EQ(picture_.InkInColumn(33), Join({Pixels(12, 16), Pixels(22, 26), Pixels(32, 36)}));
}

TEST_F(LineDrawingTest, ASolidStyleIsOneLineHoweverLong) {
    LineStyleRecord solid{};
    solid.Init();
    DrawStyledLine(picture_.Dc(), solid, 0, 5, 99, 5, kBlack, kBlack, 1);
    EXPECT_EQ(picture_.InkInRow(5), Pixels(0, 98));
}

TEST_F(LineDrawingTest, RailroadTiesAreSixPixelsEveryTwentyWithoutOneOnTheEndPoint) {
    DrawStyledLine(picture_.Dc(), Style(-1, 20, 3), 10, 30, 60, 30, kBlack, kBlack, 1);
    EXPECT_EQ(picture_.InkInRow(30), Pixels(10, 59));
    // A tie runs from y + 3 to y - 3, its last pixel left out.
    for (int x : {30, 50}) EXPECT_EQ(picture_.InkInColumn(x), Pixels(28, 33)) << x;
    for (int x : {29, 31, 49, 51}) EXPECT_EQ(picture_.InkInColumn(x), std::vector<int>{30}) << x;
    // Exactly 40 pixels: the tie at the end point is left out.
    DrawStyledLine(picture_.Dc(), Style(-1, 20, 3), 10, 60, 50, 60, kBlack, kBlack, 1);
    EXPECT_EQ(picture_.InkInRow(63), std::vector<int>{30});
    EXPECT_EQ(picture_.InkInRow(59), std::vector<int>{30});
}

TEST_F(LineDrawingTest, ColourBIsDrawnOnlyWhenItDiffersAndThePenIsWide) {
    LineStyleRecord solid{};
    solid.Init();
    DrawStyledLine(picture_.Dc(), solid, 10, 10, 90, 10, kRed, kBlue, 1);
    EXPECT_EQ(picture_.Dc().GetPixel(50, 10), kRed);
    DrawStyledLine(picture_.Dc(), solid, 10, 40, 90, 40, kRed, kBlue, 5);
    EXPECT_EQ(picture_.Dc().GetPixel(50, 40), kBlue);  // the middle line
    EXPECT_EQ(picture_.Dc().GetPixel(50, 38), kRed);   // the wide line around it
    DrawStyledLine(picture_.Dc(), solid, 10, 60, 90, 60, 0xFFFFFFFFu, kBlue, 5);
    EXPECT_TRUE(picture_.InkInRow(60).empty());  // no colour A: nothing at all
}

TEST_F(LineDrawingTest, WhilePrintingThinPensAreTwoWideAndDashesDouble) {
    g_Printing = 1;
    StylePen pen(1, kRed);
    EXPECT_EQ(pen.Pen().Width(), 2);
    EXPECT_EQ(pen.Pen().Colour(), kRed);
    g_Printing = 0;
    StylePen screen(1, kRed);
    EXPECT_EQ(screen.Pen().Width(), 1);
    EXPECT_EQ(screen.Pen().Colour(), 0x02000000u | kRed);
    // Doubled dashes, drawn here with a thin pen to count pixels: 10, 10 from x = 0.
    g_Printing = 1;
    CPen thin(PS_SOLID, 1, kBlack);
    picture_.Dc().SelectObject(&thin);
    const int16_t dash[6] = {5, 5, 0, 0, 0, 0};
    DrawDashes(picture_.Dc(), dash, 0, 5, 40, 5);
    EXPECT_EQ(picture_.InkInRow(5), Join({Pixels(0, 9), Pixels(20, 29)}));
}

TEST_F(LineDrawingTest, AnInvertedLineDrawnTwiceIsGone) {
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) picture_.Image().setPixel(x, y, qRgb(x * 2, y * 3, 77));
    }
    const QImage before = picture_.Image().copy();
    g_XorLineStyle.SetDash();
    DrawInvertedLine(picture_.Dc(), g_XorLineStyle, 5, 5, 90, 70, 1);
    EXPECT_NE(picture_.Image(), before);
    EXPECT_EQ(g_XorLineStyle.pattern[0], LineStyleRecord::kSolidMark);  // made solid
    DrawInvertedLine(picture_.Dc(), g_XorLineStyle, 5, 5, 90, 70, 1);
    EXPECT_EQ(picture_.Image(), before);
    EXPECT_EQ(picture_.Dc().GetROP2(), platform::paint::R2_COPYPEN);
}

// One dash walk with a thin pen: the pixels it inks, (x, y) in picture coordinates.
using Ink = std::vector<std::pair<int, int>>;

// The pixels from..to of row y.
Ink Row(int y, int from, int to) {
    Ink ink;
    for (int x = from; x <= to; ++x) ink.emplace_back(x, y);
    return ink;
}

// The pixels from..to of column x.
Ink Column(int x, int from, int to) {
    Ink ink;
    for (int y = from; y <= to; ++y) ink.emplace_back(x, y);
    return ink;
}

// Every inked pixel of the picture, sorted.
Ink AllInk(TestPicture& picture) {
    Ink ink;
    for (int x = 0; x < picture.Image().width(); ++x) {
        for (int y = 0; y < picture.Image().height(); ++y) {
            if (picture.Ink(x, y)) ink.emplace_back(x, y);
        }
    }
    return ink;
}

Ink JoinInk(std::initializer_list<Ink> parts) {
    Ink ink;
    for (const Ink& part : parts) ink.insert(ink.end(), part.begin(), part.end());
    return ink;
}

struct DashCase {
    const char* name;
    int16_t pattern[6];
    int x1, y1, x2, y2;
    int originX;  // viewport origin: shows pixels left of x = 0
    Ink ink;
};

class DashWalkTest : public testing::TestWithParam<DashCase> {
  protected:
    void SetUp() override { g_Printing = 0; }
    TestPicture picture_{100, 80};
};

TEST_P(DashWalkTest, InksThePixelsOfTheWalk) {
    const DashCase& c = GetParam();
    CPen thin(PS_SOLID, 1, kBlack);
    picture_.Dc().SelectObject(&thin);
    picture_.Dc().SetViewportOrg(c.originX, 0);
    DrawDashes(picture_.Dc(), c.pattern, c.x1, c.y1, c.x2, c.y2);
    picture_.Dc().SetViewportOrg(0, 0);
    EXPECT_EQ(AllInk(picture_), c.ink);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DashWalkTest,
    testing::Values(
        // Phase 0: a full dash first.
        DashCase{"StartOnAPeriodBoundary",
                 {5, 5, 0, 0, 0, 0},
                 10,
                 5,
                 40,
                 5,
                 0,
                 JoinInk({Row(5, 10, 14), Row(5, 20, 24), Row(5, 30, 34)})},
        // Phase 5 equals the end of the dash: an empty dash, then the gap.
        DashCase{"StartOnADashEnd",
                 {5, 5, 0, 0, 0, 0},
                 15,
                 5,
                 40,
                 5,
                 0,
                 JoinInk({Row(5, 20, 24), Row(5, 30, 34)})},
        // -3 % 10 is -3 (truncating), so the first dash is 8 long: -3 to 5, shown at 7 to 14
        // with the origin at 10.
        DashCase{"NegativeStart",
                 {5, 5, 0, 0, 0, 0},
                 -3,
                 5,
                 30,
                 5,
                 10,
                 JoinInk({Row(5, 7, 14), Row(5, 20, 24), Row(5, 30, 34)})},
        // The other coordinate follows the slope and is truncated: 0,0 to 5,2.5 is drawn as
        // the line 0,0 to 5,2.
        DashCase{"Sloped", {5, 5, 0, 0, 0, 0}, 0, 0, 40, 20, 0, Ink{{0, 0},   {1, 0},   {2, 1},
                                                                    {3, 1},   {4, 2},   {10, 5},
                                                                    {11, 5},  {12, 6},  {13, 6},
                                                                    {14, 7},  {20, 10}, {21, 10},
                                                                    {22, 11}, {23, 11}, {24, 12},
                                                                    {30, 15}, {31, 15}, {32, 16},
                                                                    {33, 16}, {34, 17}}},
        // 20, 3, 3, 3, 3, 3: period 35; from x = 30 the phase falls in the third dash (29-32).
        DashCase{"BoundaryStyle",
                 {20, 3, 3, 3, 3, 3},
                 30,
                 5,
                 70,
                 5,
                 0,
                 JoinInk({Row(5, 30, 31), Row(5, 35, 54), Row(5, 58, 60), Row(5, 64, 66)})},
        DashCase{"BoundaryStyleFromZero",
                 {20, 3, 3, 3, 3, 3},
                 0,
                 5,
                 99,
                 5,
                 0,
                 JoinInk({Row(5, 0, 19), Row(5, 23, 25), Row(5, 29, 31), Row(5, 35, 54),
                          Row(5, 58, 60), Row(5, 64, 66), Row(5, 70, 89), Row(5, 93, 95)})},
        // Negative lengths after P0, as a damaged project file may hold them, count as 0: what
        // is left is the solid line (a period of 0 and a walk backwards before).
        DashCase{"NegativeGapIsSolid", {5, -5, 0, 0, 0, 0}, 12, 5, 40, 5, 0, Row(5, 12, 39)},
        DashCase{"LongNegativeGapIsSolid", {1, -3, 0, 0, 0, 0}, 12, 5, 40, 5, 0, Row(5, 12, 39)},
        DashCase{"NegativeFirstDrawsNothing", {-5, 5, 0, 0, 0, 0}, 12, 5, 40, 5, 0, Ink{}},
        // No length in P0 would never move the walk on.
        DashCase{"EmptyFirstDrawsNothing", {0, 0, 5, 0, 0, 0}, 12, 5, 40, 5, 0, Ink{}}),
    testing_support::CaseName());

struct RailroadCase {
    const char* name;
    int x1, y1, x2, y2;
    int printing;  // g_Printing
    Ink ink;
};

class RailroadWalkTest : public testing::TestWithParam<RailroadCase> {
  protected:
    void TearDown() override { g_Printing = 0; }
    TestPicture picture_{100, 80};
};

// Ties every 20 pixels reaching 3 to either side (40 and 6 while printing), drawn with a thin
// pen so that pixels can be counted.
TEST_P(RailroadWalkTest, InksTheLineAndItsTies) {
    const RailroadCase& c = GetParam();
    g_Printing = c.printing;
    CPen thin(PS_SOLID, 1, kBlack);
    picture_.Dc().SelectObject(&thin);
    DrawRailroad(picture_.Dc(), c.x1, c.y1, c.x2, c.y2, 20, 3);
    Ink expected = c.ink;
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(AllInk(picture_), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RailroadWalkTest,
    testing::Values(
        // Downwards: the tie ends are 3 left and 3 right of the point (x - 3 .. x + 3, the
        // last pixel left out); none on the end point at y = 70.
        RailroadCase{"VerticalDown", 30, 10, 30, 70, 0,
                     JoinInk({Column(30, 10, 69), Row(30, 27, 32), Row(50, 27, 32)})},
        // Upwards the tie runs from x + 3 to x - 3.
        RailroadCase{"VerticalUp", 30, 70, 30, 10, 0,
                     JoinInk({Column(30, 11, 70), Row(50, 28, 33), Row(30, 28, 33)})},
        // 45 degrees: tie ends at (-2, +2) and (+2, -2) from the point (3 x 0.707 rounded),
        // one tie at (30, 30); the step to y = 50 lands on the end point.
        RailroadCase{"Diagonal", 10, 10, 50, 50, 0,
                     [] {
                         Ink ink;
                         for (int i = 10; i < 50; ++i) ink.emplace_back(i, i);
                         for (auto p : Ink{{28, 32}, {29, 31}, {31, 29}}) ink.push_back(p);
                         return ink;
                     }()},
        // While printing: every 40 pixels, reaching 6 to either side.
        RailroadCase{"PrintingDoubles", 10, 30, 90, 30, 1,
                     JoinInk({Row(30, 10, 89), Column(50, 25, 36)})}),
    testing_support::CaseName());

}  // namespace
