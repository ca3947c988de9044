/*
 * Checks the integer geometry helpers of Tools on small coordinates and, where sizes matter, at
 * map scale near one billion, each suite comparing a call's outputs with worked expectations.
 * Rectangles may be given in either corner order, and most helpers hand back their result through
 * out-parameters while returning 1 or 0 for found or not. The same intersection cases run through
 * the 16-bit form and, shifted by kMap, through the 32-bit form, so both must agree. Truncation
 * and saturation cases pin how doubles and wide integers are squeezed into 32 and 16 bits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "mapdata/tools.h"
#include "tests/support/case_name.h"

namespace {

// Two corners of a segment or rectangle; the tests keep the order given, so reversed rectangles
// reach the helpers unchanged.
struct Rect {
    int32_t x1, y1, x2, y2;
};

struct PointInRectCase {
    const char* name;
    int32_t x, y;
    Rect r;
    int16_t inside;
};

class ToolsPointInRectTest : public testing::TestWithParam<PointInRectCase> {};

TEST_P(ToolsPointInRectTest, EdgesCountAsInside) {
    const auto& c = GetParam();
    EXPECT_EQ(Tools::PointInRect(c.x, c.y, c.r.x1, c.r.y1, c.r.x2, c.r.y2), c.inside);
}

// Points on an edge count as inside, and a rectangle given from (10,10) to (0,0) is handled as if
// ordered, so (5,-1) is still rejected.
INSTANTIATE_TEST_SUITE_P(Cases, ToolsPointInRectTest,
                         testing::Values(PointInRectCase{"Inside", 5, 5, {0, 0, 10, 10}, 1},
                                         PointInRectCase{"OnAnEdge", 10, 0, {0, 0, 10, 10}, 1},
                                         PointInRectCase{"Outside", 11, 5, {0, 0, 10, 10}, 0},
                                         PointInRectCase{"ReversedRect", 5, 5, {10, 10, 0, 0}, 1},
                                         PointInRectCase{
                                             "ReversedRectOutside", 5, -1, {10, 10, 0, 0}, 0}),
                         testing_support::CaseName());

TEST(ToolsGeometry, NormalizeAndClamp) {
    int32_t x1 = 10, y1 = 0, x2 = 0, y2 = 10;
    // Each corner pair is swapped so that x1 <= x2 and y1 <= y2: (10,0,0,10) becomes (0,0,10,10).
    Tools::NormalizeRect(x1, y1, x2, y2);
    // The extra parentheses keep the commas of the brace list from being read as separate macro
    // arguments.
    EXPECT_EQ((Rect{x1, y1, x2, y2}.x1), 0);
    EXPECT_EQ(x2, 10);
    EXPECT_EQ(y1, 0);
    EXPECT_EQ(y2, 10);
    int16_t a = 5, b = 9, c = -5, d = 3;
    Tools::NormalizeRect16(a, b, c, d);
    EXPECT_EQ(a, -5);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 5);
    EXPECT_EQ(d, 9);

    int32_t x = 15, y = -3;
    // The rectangle is given reversed, yet the point is pulled to its nearest edges: 15 to 10 and
    // -3 to 0.
    Tools::ClampToRect(x, y, 10, 10, 0, 0);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 0);
    int16_t sx = -7, sy = 4;
    Tools::ClampToRect16(sx, sy, 0, 0, 10, 2);
    EXPECT_EQ(sx, 0);
    EXPECT_EQ(sy, 2);
}

TEST(ToolsGeometry, DistanceDoesNotOverflowOnMapCoordinates) {
    EXPECT_DOUBLE_EQ(Tools::Distance(0, 0, 3, 4), 5.0);
    EXPECT_DOUBLE_EQ(Tools::Distance(7, 7, 7, 7), 0.0);
    // The expected 4e9 is larger than any int32_t, so the difference of these x values cannot be
    // taken in 32 bits.
    EXPECT_DOUBLE_EQ(Tools::Distance(-2'000'000'000, 0, 2'000'000'000, 0), 4e9);
}

struct ProjectCase {
    const char* name;
    int32_t px, py;
    Rect segment;
    int32_t fx, fy;
    double distance;
};

class ToolsProjectTest : public testing::TestWithParam<ProjectCase> {};

TEST_P(ToolsProjectTest, GivesTheFootOnTheSegmentAndTheDistance) {
    const auto& c = GetParam();
    // Seeding the foot with -1 shows that it is written in every case.
    int32_t fx = -1, fy = -1;
    const double d = Tools::ProjectOnSegment(c.px, c.py, c.segment.x1, c.segment.y1, c.segment.x2,
                                             c.segment.y2, fx, fy);
    EXPECT_EQ(fx, c.fx);
    EXPECT_EQ(fy, c.fy);
    EXPECT_NEAR(d, c.distance, 1e-9);
}

constexpr int32_t kMap = 1'000'000'000;  // map coordinates are offset by this

// The foot is the nearest point of the segment, clamped to its ends: (15,3) onto (0,0)-(10,0)
// falls past the end, so the foot is (10,0) and the distance sqrt(5*5+3*3) = sqrt(34); (0,10)
// meets the diagonal at (5,5), sqrt(50) away, whichever way the segment runs.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsProjectTest,
    testing::Values(
        ProjectCase{"AboveAHorizontalSegment", 5, 5, {0, 0, 10, 0}, 5, 0, 5.0},
        ProjectCase{"BeyondTheEndIsClamped", 15, 3, {0, 0, 10, 0}, 10, 0, std::sqrt(34.0)},
        ProjectCase{"BesideAVerticalSegment", 3, 5, {0, 0, 0, 10}, 0, 5, 3.0},
        ProjectCase{"OntoADiagonal", 0, 10, {0, 0, 10, 10}, 5, 5, std::sqrt(50.0)},
        ProjectCase{"OntoADiagonalGivenBackwards", 0, 10, {10, 10, 0, 0}, 5, 5, std::sqrt(50.0)},
        ProjectCase{"OnTheSegmentItself", 4, 4, {0, 0, 10, 10}, 4, 4, 0.0},
        ProjectCase{"VerticalAtMapScale",
                    kMap + 100,
                    kMap + 500,
                    {kMap, kMap, kMap, kMap + 1000},
                    kMap,
                    kMap + 500,
                    100.0}),
    testing_support::CaseName());

struct ClipCase {
    const char* name;
    Rect segment;
    int16_t result;
    Rect clipped;  // the segment afterwards (checked when result is 1 or when unchanged)
};

class ToolsClipTest : public testing::TestWithParam<ClipCase> {};

TEST_P(ToolsClipTest, ClipsToTheRectangle) {
    const auto& c = GetParam();
    Rect s = c.segment;
    // ClipSegment writes the clipped ends back into s and returns 1 when some part of the segment
    // lies in the rectangle (0,0)-(10,10).
    EXPECT_EQ(Tools::ClipSegment(0, 0, 10, 10, s.x1, s.y1, s.x2, s.y2), c.result);
    EXPECT_EQ(s.x1, c.clipped.x1);
    EXPECT_EQ(s.y1, c.clipped.y1);
    EXPECT_EQ(s.x2, c.clipped.x2);
    EXPECT_EQ(s.y2, c.clipped.y2);
    // SegmentIntersectsRect gets the untouched segment and the rectangle's corners reversed, and
    // must still agree with the clip.
    EXPECT_EQ(Tools::SegmentIntersectsRect(10, 10, 0, 0, c.segment.x1, c.segment.y1, c.segment.x2,
                                           c.segment.y2),
              c.result)
        << "the same answer on copies, for a rectangle given in any order";
}

// (-5,4)-(5,14) has slope 1, so it enters at x=0, y=9 and leaves at y=10, x=1; (-5,8)-(8,21) is
// moved to (0,13) at the left edge, then lies wholly above, so the result is 0 yet the test
// expects those partly clipped coordinates left in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsClipTest,
    testing::Values(ClipCase{"WhollyBelow", {2, -5, 8, -1}, 0, {2, -5, 8, -1}},
                    ClipCase{"WhollyLeft", {-5, 2, -1, 8}, 0, {-5, 2, -1, 8}},
                    ClipCase{"WhollyAbove", {2, 11, 8, 30}, 0, {2, 11, 8, 30}},
                    ClipCase{"WhollyRight", {11, 2, 18, 8}, 0, {11, 2, 18, 8}},
                    ClipCase{"Inside", {2, 2, 8, 8}, 1, {2, 2, 8, 8}},
                    ClipCase{"OnTheEdges", {0, 0, 10, 10}, 1, {0, 0, 10, 10}},
                    ClipCase{"VerticalThrough", {5, -10, 5, 20}, 1, {5, 0, 5, 10}},
                    ClipCase{"HorizontalThrough", {-5, 5, 15, 5}, 1, {0, 5, 10, 5}},
                    ClipCase{"HorizontalGivenBackwards", {15, 5, -5, 5}, 1, {0, 5, 10, 5}},
                    ClipCase{"DiagonalThroughTheCorners", {-5, -5, 15, 15}, 1, {0, 0, 10, 10}},
                    ClipCase{"EntersLeftLeavesTop", {-5, 4, 5, 14}, 1, {0, 9, 1, 10}},
                    ClipCase{"OneEndInside", {5, 5, 15, 5}, 1, {5, 5, 10, 5}},
                    ClipCase{"PassesOutsideACorner", {-5, 8, 8, 21}, 0, {0, 13, 8, 21}}),
    testing_support::CaseName());

struct OverlapCase {
    const char* name;
    Rect segment;
    int16_t overlaps;
};

class ToolsBoxOverlapTest : public testing::TestWithParam<OverlapCase> {};

TEST_P(ToolsBoxOverlapTest, RejectsOnlySegmentsBeyondOneEdge) {
    const auto& s = GetParam().segment;
    // Only the segment's bounding box is compared, so a segment whose box overlaps but which
    // misses the rectangle still gives 1.
    EXPECT_EQ(Tools::SegmentBoxOverlapsRect(s.x1, s.y1, s.x2, s.y2, 0, 0, 10, 10),
              GetParam().overlaps);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolsBoxOverlapTest,
                         testing::Values(OverlapCase{"Left", {-5, 0, -1, 20}, 0},
                                         OverlapCase{"Right", {11, 0, 12, 5}, 0},
                                         OverlapCase{"Below", {0, -3, 20, -1}, 0},
                                         OverlapCase{"Above", {0, 11, 20, 30}, 0},
                                         OverlapCase{"Across", {-5, 5, 15, 5}, 1},
                                         // its box overlaps though the segment misses
                                         OverlapCase{"BoxOnly", {-5, 8, 8, 21}, 1},
                                         OverlapCase{"TouchingAnEdge", {10, 10, 20, 20}, 1}),
                         testing_support::CaseName());

struct XAtYCase {
    const char* name;
    int32_t y;
    Rect segment;
    int16_t found;
    int32_t x;
};

class ToolsXAtYTest : public testing::TestWithParam<XAtYCase> {};

TEST_P(ToolsXAtYTest, FindsWhereTheSegmentCrossesTheRow) {
    const auto& c = GetParam();
    // -777 marks x as untouched: the test expects it written only when the row is found.
    int32_t x = -777;
    EXPECT_EQ(Tools::XAtY(c.y, c.segment.x1, c.segment.y1, c.segment.x2, c.segment.y2, x), c.found);
    EXPECT_EQ(x, c.found == 1 ? c.x : -777);
}

// XAtY gives 1 when y lies between the end y values, ends included, and writes the x there with
// the fraction dropped: y=1 on (0,0)-(10,3) gives 10/3, stored as 3. A horizontal segment at its
// own y gives its first x.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsXAtYTest,
    testing::Values(
        XAtYCase{"Middle", 5, {0, 0, 10, 10}, 1, 5}, XAtYCase{"Above", 11, {0, 0, 10, 10}, 0, 0},
        XAtYCase{"Below", -1, {0, 0, 10, 10}, 0, 0},
        XAtYCase{"AtTheFirstEnd", 0, {3, 0, 10, 10}, 1, 3},
        XAtYCase{"AtTheSecondEnd", 10, {3, 0, 7, 10}, 1, 7},
        XAtYCase{"Truncated", 1, {0, 0, 10, 3}, 1, 3}, XAtYCase{"Falling", 5, {0, 10, 10, 0}, 1, 5},
        XAtYCase{"HorizontalAtItsOwnY", 4, {2, 4, 9, 4}, 1, 2},
        XAtYCase{"HorizontalElsewhere", 5, {2, 4, 9, 4}, 0, 0},
        XAtYCase{"MapScale", kMap + 5, {kMap, kMap, kMap + 10, kMap + 10}, 1, kMap + 5}),
    testing_support::CaseName());

struct BoundsCase {
    const char* name;
    int32_t x, y;
    Rect box;
    Rect expected;
};

class ToolsExtendBoundsTest : public testing::TestWithParam<BoundsCase> {};

TEST_P(ToolsExtendBoundsTest, WidensTheBox) {
    const auto& c = GetParam();
    Rect b = c.box;
    Tools::ExtendBounds(c.x, c.y, b.x1, b.y1, b.x2, b.y2);
    EXPECT_EQ(b.x1, c.expected.x1);
    EXPECT_EQ(b.y1, c.expected.y1);
    EXPECT_EQ(b.x2, c.expected.x2);
    EXPECT_EQ(b.y2, c.expected.y2);
}

// A point with x or y of zero is ignored, an all-zero box counts as empty and becomes the point,
// and a reversed box is ordered before it is widened.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsExtendBoundsTest,
    testing::Values(BoundsCase{"ZeroXIsIgnored", 0, 5, {1, 1, 3, 3}, {1, 1, 3, 3}},
                    BoundsCase{"ZeroYIsIgnored", 5, 0, {1, 1, 3, 3}, {1, 1, 3, 3}},
                    BoundsCase{"EmptyBoxBecomesThePoint", 7, 9, {0, 0, 0, 0}, {7, 9, 7, 9}},
                    BoundsCase{"ZeroPointLeavesTheEmptyBox", 0, 9, {0, 0, 0, 0}, {0, 0, 0, 0}},
                    BoundsCase{"Widens", 10, -2, {1, 1, 3, 3}, {1, -2, 10, 3}},
                    BoundsCase{"InsideChangesNothing", 2, 2, {1, 1, 3, 3}, {1, 1, 3, 3}},
                    BoundsCase{"ReversedBoxIsOrderedFirst", 2, 2, {3, 3, 1, 1}, {1, 1, 3, 3}}),
    testing_support::CaseName());

// Unlike ExtendBounds, the 16-bit form counts a zero coordinate, so x=0 lowers x1 from 1 to 0; an
// all-zero box still becomes the point.
TEST(ToolsGeometry, ExtendBounds16CountsAZeroCoordinate) {
    int16_t x1 = 1, y1 = 1, x2 = 3, y2 = 3;
    Tools::ExtendBounds16(0, 5, x1, y1, x2, y2);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(y1, 1);
    EXPECT_EQ(x2, 3);
    EXPECT_EQ(y2, 5);
    int16_t e1 = 0, e2 = 0, e3 = 0, e4 = 0;
    Tools::ExtendBounds16(4, 6, e1, e2, e3, e4);
    EXPECT_EQ(e1, 4);
    EXPECT_EQ(e2, 6);
    EXPECT_EQ(e3, 4);
    EXPECT_EQ(e4, 6);
}

struct IntersectCase {
    const char* name;
    Rect a, b;
    int16_t mode;
    int16_t result;
    int32_t x, y;  // checked when the result is 1
};

class ToolsIntersectTest : public testing::TestWithParam<IntersectCase> {};

TEST_P(ToolsIntersectTest, SixteenBitForm) {
    const auto& c = GetParam();
    int16_t x = -1, y = -1;
    EXPECT_EQ(Tools::IntersectSegments16(c.a.x1, c.a.y1, c.a.x2, c.a.y2, c.b.x1, c.b.y1, c.b.x2,
                                         c.b.y2, x, y, c.mode),
              c.result);
    if (c.result == 1) {
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST_P(ToolsIntersectTest, ThirtyTwoBitFormAtMapScale) {
    const auto& c = GetParam();
    int32_t x = -1, y = -1;
    // Every coordinate is shifted by kMap, and the crossing point must come back shifted by the
    // same amount.
    EXPECT_EQ(Tools::IntersectSegments(kMap + c.a.x1, kMap + c.a.y1, kMap + c.a.x2, kMap + c.a.y2,
                                       kMap + c.b.x1, kMap + c.b.y1, kMap + c.b.x2, kMap + c.b.y2,
                                       x, y, c.mode),
              c.result);
    if (c.result == 1) {
        EXPECT_EQ(x, kMap + c.x);
        EXPECT_EQ(y, kMap + c.y);
    }
}

// Mode 0 accepts a shared end but not a crossing, mode 1 the reverse, mode 2 both. y=x meets
// y=2+0.97x at x=2/0.03, about 66.67, reported as (67,67). Slopes 1 and 0.99 differ by under two
// percent and count as parallel. (0,0)-(2,2) and (10,0)-(8,2) lie on lines meeting at (5,5),
// outside both, so 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsIntersectTest,
    testing::Values(
        IntersectCase{"SharedEndMode0", {0, 0, 10, 10}, {10, 10, 20, 0}, 0, 1, 10, 10},
        IntersectCase{"SharedEndMode1", {0, 0, 10, 10}, {10, 10, 20, 0}, 1, 0, 0, 0},
        IntersectCase{"SharedEndMode2", {0, 0, 10, 10}, {20, 0, 10, 10}, 2, 1, 10, 10},
        IntersectCase{"SharedFirstEnds", {3, 4, 10, 10}, {3, 4, 20, 0}, 2, 1, 3, 4},
        IntersectCase{"CrossingMode1", {0, 0, 10, 10}, {0, 10, 10, 0}, 1, 1, 5, 5},
        IntersectCase{"CrossingMode2", {0, 0, 10, 10}, {0, 10, 10, 0}, 2, 1, 5, 5},
        IntersectCase{"CrossingMode0", {0, 0, 10, 10}, {0, 10, 10, 0}, 0, 0, 0, 0},
        IntersectCase{"VerticalAcrossHorizontal", {5, 0, 5, 10}, {0, 4, 10, 4}, 1, 1, 5, 4},
        IntersectCase{"RoundedCrossing", {0, 0, 100, 100}, {0, 2, 100, 99}, 1, 1, 67, 67},
        IntersectCase{"Parallel", {0, 0, 10, 10}, {0, 1, 10, 11}, 1, 0, 0, 0},
        IntersectCase{"SlopesWithinTwoPercent", {0, 0, 100, 100}, {0, 1, 200, 199}, 1, 0, 0, 0},
        IntersectCase{
            "FallingSlopesWithinTwoPercent", {0, 100, 100, 0}, {0, 101, 200, -97}, 1, 0, 0, 0},
        IntersectCase{"LinesMeetBeyondTheSegments", {0, 0, 2, 2}, {10, 0, 8, 2}, 1, 0, 0, 0},
        IntersectCase{"FarApart", {0, 0, 1, 1}, {50, 50, 60, 40}, 2, 0, 0, 0}),
    testing_support::CaseName());

struct LeadingDigitCase {
    const char* name;
    double v;
    double expected;
};

class ToolsLeadingDigitTest : public testing::TestWithParam<LeadingDigitCase> {};

TEST_P(ToolsLeadingDigitTest, CutsToOneSignificantDigit) {
    EXPECT_DOUBLE_EQ(Tools::LeadingDigitValue(GetParam().v), GetParam().expected);
}

// One significant digit is kept and the rest dropped towards zero: 9.99 gives 9, 0.0456 gives
// 0.04, 1234 gives 1000; zero stays zero.
INSTANTIATE_TEST_SUITE_P(Cases, ToolsLeadingDigitTest,
                         testing::Values(LeadingDigitCase{"Zero", 0.0, 0.0},
                                         LeadingDigitCase{"One", 1.0, 1.0},
                                         LeadingDigitCase{"Thousands", 1234.0, 1000.0},
                                         LeadingDigitCase{"ExactPower", 100.0, 100.0},
                                         LeadingDigitCase{"NearlyTen", 9.99, 9.0},
                                         LeadingDigitCase{"Fraction", 0.0456, 0.04},
                                         LeadingDigitCase{"Large", 7.5e12, 7e12}),
                         testing_support::CaseName());

struct TruncCase {
    const char* name;
    double v;
    int32_t to32;
    int16_t to16;
};

class ToolsTruncTest : public testing::TestWithParam<TruncCase> {};

TEST_P(ToolsTruncTest, TruncatesTowardsZeroAndSaturates) {
    EXPECT_EQ(Tools::Trunc<int32_t>(GetParam().v), GetParam().to32);
    EXPECT_EQ(Tools::Trunc<int16_t>(GetParam().v), GetParam().to16);
}

// Doubles are cut towards zero, values beyond the target type become its limit, infinities go to
// the matching limit and NaN gives 0; 40000.5 is 40000 as int32_t but INT16_MAX as int16_t.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsTruncTest,
    testing::Values(TruncCase{"Positive", 2.9, 2, 2}, TruncCase{"Negative", -2.9, -2, -2},
                    TruncCase{"Above16Bits", 40000.5, 40000, INT16_MAX},
                    TruncCase{"Below16Bits", -40000.5, -40000, INT16_MIN},
                    TruncCase{"JustBelowTheTop", 2147483646.9, 2147483646, INT16_MAX},
                    TruncCase{"AboveTheTop", 2147483648.0, INT32_MAX, INT16_MAX},
                    TruncCase{"BelowTheBottom", -2147483649.0, INT32_MIN, INT16_MIN},
                    TruncCase{"HugeCountTimesItsLog", 2147483647.0 * 9.33, INT32_MAX, INT16_MAX},
                    TruncCase{"Infinity", INFINITY, INT32_MAX, INT16_MAX},
                    TruncCase{"MinusInfinity", -INFINITY, INT32_MIN, INT16_MIN},
                    TruncCase{"NotANumberIsZero", NAN, 0, 0}),
    testing_support::CaseName());

TEST(ToolsNumbers, Saturate32ClampsIntoTheI32Range) {
    // The sum of two INT32_MAX is formed in int64_t before clamping, so it cannot wrap.
    EXPECT_EQ(Tools::Saturate32(int64_t{INT32_MAX} + INT32_MAX), INT32_MAX);
    EXPECT_EQ(Tools::Saturate32(int64_t{INT32_MIN} - 1), INT32_MIN);
    EXPECT_EQ(Tools::Saturate32(-7), -7);
    EXPECT_EQ(Tools::Saturate32(INT32_MAX), INT32_MAX);
}

}  // namespace
