/*
 * Checks ViewTransform, a copyable value that maps map units in a window onto the pixels of a
 * viewport and back. Each test first sets the viewport, then fits a window with SetWindow,
 * SetWindowByWidth, FitRect, FitRectF, ZoomBy or CenterOn. It then reads the window in its double,
 * 32-bit or 16-bit copy, the scale, the fixed-point multiplier and shift, or converts points
 * between map units, pixels and per-mille. Order matters: a window request made while the viewport
 * has no width or no height is ignored, so the transform keeps its earlier window and scale. Most
 * suites are parameterised, each case carrying a name and either plain values or an Apply lambda
 * that runs the window calls, so one test body checks every case.
 */
#include "draw/view_transform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iomanip>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/support/case_name.h"

// Readable failures: doubles with every digit, so a window that moved by a fraction shows it.
static void PrintTo(const WindowF& w, std::ostream* os) {
    *os << std::setprecision(17) << "{" << w.x0 << ", " << w.y0 << ", " << w.x1 << ", " << w.y1
        << "}";
}
// The integer point and rectangle types print with the stream's default format, since their fields
// hold whole numbers; only WindowF and PointF need the 17 digits.
static void PrintTo(const ScreenPoint& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
static void PrintTo(const MapPoint& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
static void PrintTo(const MapRect& r, std::ostream* os) {
    *os << "{" << r.x1 << ", " << r.y1 << ", " << r.x2 << ", " << r.y2 << "}";
}
// PointF is compared exactly in the centre and round-trip tests, so it gets the same full
// precision as WindowF.
static void PrintTo(const PointF& p, std::ostream* os) {
    *os << std::setprecision(17) << "(" << p.x << ", " << p.y << ")";
}
static void PrintTo(const PixelUnits& u, std::ostream* os) {
    *os << "(" << u.ux << ", " << u.uy << ")";
}

namespace {

// The transform is a value that drawing layers take by copy.
static_assert(std::is_trivially_copyable_v<ViewTransform>);
// Together with the trivially-copyable check, this pins down that a copy needs no virtual table,
// so a plain memberwise copy carries the whole state to each layer that takes the transform by
// value.
static_assert(!std::is_polymorphic_v<ViewTransform>);

using Apply = std::function<void(ViewTransform&)>;

// The reference viewport, 800 x 600. Its width of 800 gives a SizeFactor of 1, and its aspect of
// 600 / 800 = 0.75 turns a half-width into a half-height in most of the worked numbers below.
constexpr ViewportRect kVga{0, 0, 800, 600};

// Sets only the viewport. The window stays all zero until one of the window calls runs, as
// WindowWaitsForAViewport shows.
ViewTransform WithViewport(ViewportRect v) {
    ViewTransform t;
    t.SetViewport(v.left, v.top, v.right, v.bottom);
    return t;
}

// The 32-bit copy that GetWindow is expected to report for a given double window. Each corner is
// truncated toward zero by static_cast, so 999.25 becomes 999 and 1000.75 becomes 1000.
MapRect Truncated(const WindowF& w) {
    return {static_cast<int32_t>(w.x0), static_cast<int32_t>(w.y0), static_cast<int32_t>(w.x1),
            static_cast<int32_t>(w.y1)};
}

// ---- Construction -------------------------------------------------------------------------

TEST(ViewTransformConstructionTest, EveryFieldStartsAtZeroButTheUnitFactors) {
    // The default transform has a viewport of 0 x 0, so it has no area.
    const ViewTransform t;
    EXPECT_EQ(t.GetViewport(), (ViewportRect{0, 0, 0, 0}));
    EXPECT_EQ(t.ViewportBottom(), 0.0);
    EXPECT_FALSE(t.ViewportHasArea());
    EXPECT_EQ(t.GetWindowF(), (WindowF{0.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ(t.GetWindow(), (MapRect{0, 0, 0, 0}));
    EXPECT_EQ(t.GetWindowI16(), (WindowI16{0, 0, 0, 0}));
    // Only the three factors start at 1. The fixed multiplier, the fixed origins and the shift
    // start at 0 like every other field.
    EXPECT_EQ(t.SizeFactor(), 1.0);
    EXPECT_EQ(t.Scale(), 1.0);
    EXPECT_EQ(t.UnitsPerPixel(), 1.0);
    EXPECT_EQ(t.FixedMultiplier(), 0);
    EXPECT_EQ(t.FixedOriginX(), 0);
    EXPECT_EQ(t.FixedOriginY(), 0);
    EXPECT_EQ(t.Shift(), 0);
}

// With the default 0 x 0 viewport, each of the three window setters leaves the window at zero and
// the scale at 1.
TEST(ViewTransformConstructionTest, WindowWaitsForAViewport) {
    ViewTransform t;
    t.SetWindow(1000.0, 1000.0, 1800.0, 1600.0);
    // SetWindowByWidth takes the width first and then the centre x and y.
    t.SetWindowByWidth(800, 1400, 1300);
    t.FitRect(1000, 1000, 1800, 1600);
    EXPECT_EQ(t.GetWindowF(), (WindowF{0.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ(t.Scale(), 1.0);
}

// ---- Viewport -----------------------------------------------------------------------------

struct ViewportCase {
    std::string name;
    ViewportRect viewport;
    double sizeFactor;
};

class ViewportTest : public testing::TestWithParam<ViewportCase> {};

// SizeFactor is the viewport width over 800 (right minus left, so an offset viewport counts only
// its own width). ViewportBottom is the bottom edge as a double.
TEST_P(ViewportTest, KeepsTheRectangleAndTheSizeFactor) {
    const ViewTransform t = WithViewport(GetParam().viewport);
    EXPECT_EQ(t.GetViewport(), GetParam().viewport);
    EXPECT_EQ(t.ViewportBottom(), GetParam().viewport.bottom);
    EXPECT_EQ(t.SizeFactor(), GetParam().sizeFactor);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewportTest,
    testing::Values(ViewportCase{"Reference", kVga, 1.0},             // 800 / 800
                    ViewportCase{"Wider", {0, 0, 1200, 900}, 1.5},    // 1200 / 800
                    ViewportCase{"Offset", {100, 0, 500, 300}, 0.5},  // (500 - 100) / 800
                    ViewportCase{"Minimised", {0, 0, 0, 0}, 0.0}),    // 0 / 800
    testing_support::CaseName());

// ---- Window rules -------------------------------------------------------------------------

struct WindowRuleCase {
    std::string name;
    ViewportRect viewport;
    // Runs the window calls on a transform whose viewport is already set.
    Apply apply;
    WindowF expected;
};

class WindowRuleTest : public testing::TestWithParam<WindowRuleCase> {};

// Doubles are compared with EXPECT_EQ, so GetWindowF must match bit for bit, and GetWindow must
// equal that window truncated corner by corner.
TEST_P(WindowRuleTest, GivesTheWindowInAllThreeCopies) {
    ViewTransform t = WithViewport(GetParam().viewport);
    GetParam().apply(t);
    EXPECT_EQ(t.GetWindowF(), GetParam().expected);
    EXPECT_EQ(t.GetWindow(), Truncated(GetParam().expected));
}

// Start of the zoom cases: width 800 about (1,000,000, 2,000,000) on 800 x 600 gives half-width
// 400 and half-height 400 x 600 / 800 = 300.
void Base(ViewTransform& view) {
    // On kVga this gives the window 999,600..1,000,400 x 1,999,700..2,000,300 at 1 pixel a unit.
    // NoAreaTest and PointInsideTest start from this same window.
    view.SetWindowByWidth(800, 1000000, 2000000);
}

// SetWindow fits the request to the viewport's aspect about the request's own centre. The extent
// that is short for the aspect is widened, reversed corners are put in order, and a window that
// starts below zero is slid up. SetWindowByWidth treats any width below 1, including 0 and
// negatives, as a width of 2.
INSTANTIATE_TEST_SUITE_P(
    Request, WindowRuleTest,
    testing::Values(
        // x0 == x1 is widened to 900..1000 (100 wide); 50 high fits a square; the centre is
        // the request's (1000, 1025): 1000 -+ 50, 1025 -+ 50.
        WindowRuleCase{"EqualXCornersWidenedBy100",
                       {0, 0, 100, 100},
                       [](ViewTransform& view) { view.SetWindow(1000, 1000, 1000, 1050); },
                       {950, 975, 1050, 1075}},
        // Half-width 1, half-height 1 x 600 / 800 = 0.75 about (1000, 1000).
        WindowRuleCase{"ZeroWidthTakenAsTwo",
                       kVga,
                       [](ViewTransform& view) { view.SetWindowByWidth(0, 1000, 1000); },
                       {999, 999.25, 1001, 1000.75}},
        // 0.5 would truncate to 0.
        WindowRuleCase{"SubUnitWidthTakenAsTwo",
                       kVga,
                       [](ViewTransform& view) { view.SetWindowByWidth(0.5, 1000.0, 1000.0); },
                       {999, 999.25, 1001, 1000.75}},
        WindowRuleCase{"NegativeWidthTakenAsTwo",
                       kVga,
                       [](ViewTransform& view) { view.SetWindowByWidth(-5, 1000, 1000); },
                       {999, 999.25, 1001, 1000.75}},
        // 100 x 200 on a square: width from the height, 200 x 400 / 400 = 200, about the
        // request's centre (1050, 1100).
        WindowRuleCase{"TallRequestWidened",
                       {0, 0, 400, 400},
                       [](ViewTransform& view) { view.SetWindow(1000, 1000, 1100, 1200); },
                       {950, 1000, 1150, 1200}},
        // 400 x 100 on 400 x 200: the width decides, half-height 200 x 200 / 400 = 100 about
        // (1200, 1050).
        WindowRuleCase{"WideRequestHeightened",
                       {0, 0, 400, 200},
                       [](ViewTransform& view) { view.SetWindow(1000, 1000, 1400, 1100); },
                       {1000, 950, 1400, 1150}},
        // Centre 1100 + (1000 - 1100) x 0.5 = 1050; corners swapped to 1000..1100.
        WindowRuleCase{"XCornersSwapped",
                       {0, 0, 400, 400},
                       [](ViewTransform& view) { view.SetWindow(1100, 1000, 1000, 1100); },
                       {1000, 1000, 1100, 1100}},
        // Centre x 0, width 100: -50..50 slides to 0..100.
        WindowRuleCase{"StartBelowZeroSlidToZero",
                       {0, 0, 400, 400},
                       [](ViewTransform& view) { view.SetWindow(-50, 1000, 50, 1100); },
                       {0, 1000, 100, 1100}},
        // Width 800 already has the aspect (600 high): the request stays as it is.
        WindowRuleCase{"RequestWithTheAspectKept",
                       kVga,
                       [](ViewTransform& view) { view.SetWindow(1000, 1000, 1800, 1600); },
                       {1000, 1000, 1800, 1600}},
        // Width 801, half-height 400.5 x 0.75 = 300.375 = half of 600.75: kept as given,
        // about the exact centre (1401.5, 1300.375), not the truncated (1401, 1300).
        WindowRuleCase{"CentreFromTheExactRequest",
                       kVga,
                       [](ViewTransform& view) { view.SetWindow(1001, 1000, 1802, 1600.75); },
                       {1001, 1000, 1802, 1600.75}}),
    testing_support::CaseName());

// On each axis the window is slid, not cut, so that it lies within 0..2,147,483,600. A width
// larger than that span is limited to it. Sliding keeps the width and the half-height.
INSTANTIATE_TEST_SUITE_P(
    Range, WindowRuleTest,
    testing::Values(
        // 2,147,482,900..2,147,483,900 slides down to end at 2,147,483,600, 1000 wide; y
        // 1,000,000,000 -+ 375 (500 x 0.75).
        WindowRuleCase{
            "BeyondTopOfXSlidDown",
            kVga,
            [](ViewTransform& view) { view.SetWindowByWidth(1000, 2147483400, 1000000000); },
            {2147482600, 999999625, 2147483600, 1000000375}},
        // -400..600 slides up to 0..1000.
        WindowRuleCase{"BelowZeroOfXSlidUp",
                       kVga,
                       [](ViewTransform& view) { view.SetWindowByWidth(1000, 100, 1000000000); },
                       {0, 999999625, 1000, 1000000375}},
        // y 100 -+ 300 = -200..400 slides up to 0..600.
        WindowRuleCase{"BelowZeroOfYSlidUp",
                       kVga,
                       [](ViewTransform& view) { view.SetWindowByWidth(800, 1000000000, 100); },
                       {999999600, 0, 1000000400, 600}},
        // y 2,147,483,500 -+ 300 slides down to 2,147,483,000..2,147,483,600.
        WindowRuleCase{
            "BeyondTopOfYSlidDown",
            kVga,
            [](ViewTransform& view) { view.SetWindowByWidth(800, 1000000000, 2147483500); },
            {999999600, 2147483000, 1000000400, 2147483600}},
        // Width 2,147,483,647 is limited to 2,147,483,600 and starts at 0; half-height
        // 1,073,741,823.5 x 0.75 = 805,306,367.625 about 1,000,000,000.
        WindowRuleCase{
            "WiderThanTheRangeLimited",
            kVga,
            [](ViewTransform& view) { view.SetWindowByWidth(2147483647, 1000000000, 1000000000); },
            {0, 194693632.375, 2147483600, 1805306367.625}}),
    testing_support::CaseName());

// Both fit calls take only the rectangle's width and centre and ignore its height. FitRect works
// on integers, while FitRectF keeps a fractional centre such as 1400.5.
INSTANTIATE_TEST_SUITE_P(
    Fit, WindowRuleTest,
    testing::Values(
        // Width 800 and centre (1400, 5500) decide; the height 7000 is ignored: 5500 -+ 300.
        WindowRuleCase{"FitRectIgnoresTheHeight",
                       kVga,
                       [](ViewTransform& view) { view.FitRect(1000, 2000, 1800, 9000); },
                       {1000, 5200, 1800, 5800}},
        // Width 801 about the exact centre 1400.5: 1000..1801; 5000 -+ 300.375.
        WindowRuleCase{"FitRectFKeepsAnOddWidthInPlace",
                       kVga,
                       [](ViewTransform& view) { view.FitRectF(1000, 5000, 1801, 5000); },
                       {1000, 4699.625, 1801, 5300.375}}),
    testing_support::CaseName());

// ZoomBy scales both half-extents by its factor about the unchanged centre, and a factor of zero
// or below leaves the window alone. CenterOn moves the centre and keeps both extents, fractions
// included.
INSTANTIATE_TEST_SUITE_P(
    ZoomAndCentre, WindowRuleTest,
    testing::Values(WindowRuleCase{"Base", kVga, Base, {999600, 1999700, 1000400, 2000300}},
                    // Half-extents 800 and 600 about the same centre.
                    WindowRuleCase{"ZoomByTwoDoubles",
                                   kVga,
                                   [](ViewTransform& view) {
                                       Base(view);
                                       view.ZoomBy(2.0);
                                   },
                                   {999200, 1999400, 1000800, 2000600}},
                    // Half-extents 200 and 150 about the same centre.
                    WindowRuleCase{"ZoomByHalfHalves",
                                   kVga,
                                   [](ViewTransform& view) {
                                       Base(view);
                                       view.ZoomBy(0.5);
                                   },
                                   {999800, 1999850, 1000200, 2000150}},
                    WindowRuleCase{"ZoomByZeroIgnored",
                                   kVga,
                                   [](ViewTransform& view) {
                                       Base(view);
                                       view.ZoomBy(0.0);
                                   },
                                   {999600, 1999700, 1000400, 2000300}},
                    WindowRuleCase{"ZoomByNegativeIgnored",
                                   kVga,
                                   [](ViewTransform& view) {
                                       Base(view);
                                       view.ZoomBy(-2.0);
                                   },
                                   {999600, 1999700, 1000400, 2000300}},
                    // 5,000,000 -+ 400, 7,000,000 -+ 300.
                    WindowRuleCase{"CenterOnKeepsWidthAndHeight",
                                   kVga,
                                   [](ViewTransform& view) {
                                       Base(view);
                                       view.CenterOn(5000000, 7000000);
                                   },
                                   {4999600, 6999700, 5000400, 7000300}},
                    // Width 801 (half 400.5) and half-height 300.375 kept about (5000, 6000).
                    WindowRuleCase{"CenterOnKeepsAFractionalExtent",
                                   kVga,
                                   [](ViewTransform& view) {
                                       // Before the move the window is 599.5..1400.5 about 1000,
                                       // so its half-width of 400.5 is not a whole number.
                                       view.SetWindowByWidth(801, 1000, 1000);
                                       view.CenterOn(5000, 6000);
                                   },
                                   {4599.5, 5699.625, 5400.5, 6300.375}}),
    testing_support::CaseName());

// ---- A viewport without area --------------------------------------------------------------

struct NoAreaCase {
    std::string name;
    ViewportRect viewport;
    Apply apply;
};

class NoAreaTest : public testing::TestWithParam<NoAreaCase> {};

// The window is fitted on kVga first, then the viewport is replaced by one without area, and only
// then is the case's call made. The expected values are Base's, so neither the viewport change nor
// the later window call recomputes the window, scale, multiplier, shift or origin.
TEST_P(NoAreaTest, LeavesWindowAndScaleAsTheyWere) {
    ViewTransform t = WithViewport(kVga);
    Base(t);
    t.SetViewport(GetParam().viewport.left, GetParam().viewport.top, GetParam().viewport.right,
                  GetParam().viewport.bottom);
    GetParam().apply(t);
    EXPECT_EQ(t.GetWindowF(), (WindowF{999600, 1999700, 1000400, 2000300}));
    EXPECT_EQ(t.Scale(), 1.0);              // 800 pixels / 800 units
    EXPECT_EQ(t.UnitsPerPixel(), 1.0);      // 1 / 1
    EXPECT_EQ(t.FixedMultiplier(), 65536);  // 1 x 65536 x 2^0
    EXPECT_EQ(t.Shift(), 0);                // 800 <= 65536
    EXPECT_EQ(t.FixedOriginX(), 999600);    // trunc(x0)
}

// A minimised viewport. PerMilleTest also uses it, where a zero extent gives 0.
constexpr ViewportRect kMinimised{0, 0, 0, 0};

// Every window setter is tried on a 0 x 0 viewport. The last two cases show that a missing width
// alone or a missing height alone is enough to count as no area.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoAreaTest,
    testing::Values(
        NoAreaCase{"SetWindowOnZeroByZero", kMinimised,
                   [](ViewTransform& view) { view.SetWindow(0, 0, 5000, 5000); }},
        NoAreaCase{"SetWindowByWidthOnZeroByZero", kMinimised,
                   [](ViewTransform& view) { view.SetWindowByWidth(5000, 7000, 7000); }},
        NoAreaCase{"SetWindowByWidthOfDoublesOnZeroByZero", kMinimised,
                   [](ViewTransform& view) { view.SetWindowByWidth(5000.0, 7000.0, 7000.0); }},
        NoAreaCase{"FitRectOnZeroByZero", kMinimised,
                   [](ViewTransform& view) { view.FitRect(0, 0, 5000, 5000); }},
        NoAreaCase{"FitRectFOnZeroByZero", kMinimised,
                   [](ViewTransform& view) { view.FitRectF(0, 0, 5000, 5000); }},
        NoAreaCase{"SetWindowWithoutWidth",
                   {0, 0, 0, 600},
                   [](ViewTransform& view) { view.SetWindow(0, 0, 5000, 5000); }},
        NoAreaCase{"FitRectWithoutHeight",
                   {0, 0, 800, 0},
                   [](ViewTransform& view) { view.FitRect(0, 0, 5000, 5000); }}),
    testing_support::CaseName());

// ---- No creep -----------------------------------------------------------------------------

enum class RefitBy { kSetWindow, kFitRectF };

struct NoCreepCase {
    std::string name;
    ViewportRect viewport;
    Apply apply;
    // Chooses which setter feeds the window back in: SetWindow or FitRectF.
    RefitBy refit;
};

class NoCreepTest : public testing::TestWithParam<NoCreepCase> {};

// Each pass reads the current window and requests exactly that window again. Any rounding in the
// aspect fit, the centre or the slide that is not stable on its own output would move the window a
// little on each pass. The ASSERT stops at the first pass that drifts and reports which one.
TEST_P(NoCreepTest, RepeatedRefitsLeaveTheWindowBitIdentical) {
    ViewTransform t = WithViewport(GetParam().viewport);
    GetParam().apply(t);
    const WindowF first = t.GetWindowF();
    for (int i = 0; i < 100; ++i) {
        const WindowF w = t.GetWindowF();
        if (GetParam().refit == RefitBy::kSetWindow) {
            t.SetWindow(w.x0, w.y0, w.x1, w.y1);
        } else {
            t.FitRectF(w.x0, w.y0, w.x1, w.y1);
        }
        ASSERT_EQ(t.GetWindowF(), first) << "after re-fit " << i + 1;
    }
}

// 1001 units wide on 700 x 301: half-height 500.5 x 301 / 700 = 215.215, a fraction, and an
// odd width, so corners and centres are fractional on both axes.
constexpr ViewportRect kOddAspect{0, 0, 700, 301};

// 1001 wide about (1e9, 1e9): the x corners are 999,999,499.5 and 1,000,000,500.5, and the
// half-height is about 215.215.
void OddWindow(ViewTransform& view) {
    view.SetWindowByWidth(1001, 1000000000, 1000000000);
}

// The cases cover both refit paths, fractional corner requests, a tall viewport, windows slid to
// either end of the range, a sub-unit request, an aspect where comparing quotients is close, and a
// window after a zoom.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoCreepTest,
    testing::Values(
        NoCreepCase{"OddWidthBySetWindow", kOddAspect, OddWindow, RefitBy::kSetWindow},
        NoCreepCase{"OddWidthByFitRectF", kOddAspect, OddWindow, RefitBy::kFitRectF},
        NoCreepCase{"FractionalRequestBySetWindow",
                    {0, 0, 640, 479},
                    [](ViewTransform& view) {
                        // 12,345.6 units wide and 999.4 high on 640 x 479. The width decides,
                        // since 12,345.6 x 479 / 640 is about 9,240, so the height is widened, and
                        // every corner and the centre are fractional.
                        view.SetWindow(1000000000.3, 500000000.7, 1000012345.9, 500001000.1);
                    },
                    RefitBy::kSetWindow},
        NoCreepCase{"FractionalRequestByFitRectF",
                    {0, 0, 640, 479},
                    [](ViewTransform& view) {
                        view.FitRectF(1000000000.3, 500000000.7, 1000012345.9, 500001000.1);
                    },
                    RefitBy::kFitRectF},
        NoCreepCase{"TallViewportBySetWindow",
                    {0, 0, 301, 700},
                    [](ViewTransform& view) { view.SetWindow(3000, 3000, 3001, 4001); },
                    RefitBy::kSetWindow},
        NoCreepCase{
            "SlidToTheTopBySetWindow", kOddAspect,
            [](ViewTransform& view) { view.SetWindowByWidth(1001, 2147483400, 2147483400); },
            RefitBy::kSetWindow},
        NoCreepCase{"SlidToZeroByFitRectF", kOddAspect,
                    [](ViewTransform& view) { view.SetWindowByWidth(1001, 10, 10); },
                    RefitBy::kFitRectF},
        // 0.0034 units wide on 964 x 4 pixels: taken as 2 wide, 2 x 4 / 964 = 0.0083 high.
        NoCreepCase{"SubUnitRequestOnAFlatViewport",
                    {0, 0, 964, 4},
                    [](ViewTransform& view) {
                        view.FitRectF(1143880860.2866817, 203071619.8032966, 1143880860.2900255,
                                      203071619.82559022);
                    },
                    RefitBy::kFitRectF},
        // 71 wide on 100 x 63: half-height 35.5 x 0.63 = 22.365 (snapped to the corner grid), where
        // comparing the quotients 44.73 / 71 and 63 / 100 can take the height to decide.
        NoCreepCase{"AspectAsTheWindowWasFitted",
                    {0, 0, 100, 63},
                    [](ViewTransform& view) { view.SetWindowByWidth(71, 1000000, 1000000); },
                    RefitBy::kSetWindow},
        NoCreepCase{"AfterZoomBySetWindow", kOddAspect,
                    [](ViewTransform& view) {
                        OddWindow(view);
                        // A factor of 0.37 gives a half-width of 500.5 x 0.37 = 185.185, not a
                        // whole number, and the refits must keep it.
                        view.ZoomBy(0.37);
                    },
                    RefitBy::kSetWindow}),
    testing_support::CaseName());

// After 100 refits the x corners and the centre are still exact, while y may lie on the 1/65536
// grid. Truncation then gives y0 = 1e9 - 215.215 = 999,999,784.785 to 999,999,784, and y1 =
// 1,000,000,215.215 to 1,000,000,215.
TEST(NoCreepTest, OddWindowKeepsItsWidthAndCentre) {
    ViewTransform t = WithViewport(kOddAspect);
    OddWindow(t);
    for (int i = 0; i < 100; ++i) {
        const WindowF w = t.GetWindowF();
        t.SetWindow(w.x0, w.y0, w.x1, w.y1);
    }
    const WindowF w = t.GetWindowF();
    EXPECT_EQ(w.x0, 999999499.5);   // 1,000,000,000 - 500.5
    EXPECT_EQ(w.x1, 1000000500.5);  // 1,000,000,000 + 500.5
    EXPECT_EQ(t.GetCenterF(), (PointF{1000000000.0, 1000000000.0}));
    // Half-height 215.215 within the 1/65536-unit grid of the corners.
    EXPECT_NEAR(w.y1 - 1000000000.0, 215.215, 1.0 / 65536);
    // x0 999,999,499.5 truncates to 999,999,499 and x1 1,000,000,500.5 truncates to 1,000,000,500.
    EXPECT_EQ(t.GetWindow(), (MapRect{999999499, 999999784, 1000000500, 1000000215}));
}

// ---- Scale, shift and fixed multiplier ----------------------------------------------------

struct ShiftCase {
    std::string name;
    int32_t width;
    uint16_t shift;
    int32_t multiplier;
};

class ShiftTest : public testing::TestWithParam<ShiftCase> {};

// Shift counts how many times the width is halved until it is at most 65536, and the multiplier
// absorbs the same power of two. WorldToScreenFixed then shifts an offset right by Shift before
// multiplying by FixedMultiplier and shifting right by 16, so the shifted offset stays within 16
// bits.
TEST_P(ShiftTest, HalvesTheWidthUntilItFitsSixteenBits) {
    ViewTransform t = WithViewport(kVga);
    t.SetWindowByWidth(GetParam().width, 1000000000, 1000000000);
    EXPECT_EQ(t.Shift(), GetParam().shift);
    EXPECT_EQ(t.FixedMultiplier(), GetParam().multiplier);
}

// Viewport 800 wide; the width is the larger extent, so scale = 800 / width and the multiplier
// is trunc(800 / width x 65536 x 2^shift).
INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftTest,
    testing::Values(ShiftCase{"Width800", 800, 0, 65536},    // 800 / 800 x 65536
                    ShiftCase{"Width65536", 65536, 0, 800},  // 800 / 65536 x 65536 = 800
                    // 65537 / 2 <= 65536: shift 1; 800 x 131072 / 65537 = 1599.97...
                    ShiftCase{"Width65537", 65537, 1, 1599},
                    // 200,000 / 4 = 50,000: shift 2; 800 x 262144 / 200,000 = 1048.576
                    ShiftCase{"Width200000", 200000, 2, 1048}),
    testing_support::CaseName());

TEST(ScaleTest, PixelsPerUnitAndUnitsPerPixel) {
    ViewTransform t = WithViewport(kVga);
    // The centre is chosen so that both corners start exactly at 1e9: the half-width is 32,768 and
    // the half-height is 32,768 x 0.75 = 24,576.
    t.SetWindowByWidth(65536, 1000032768, 1000024576);
    EXPECT_EQ(t.Scale(), 0.01220703125);      // 800 / 65536
    EXPECT_EQ(t.UnitsPerPixel(), 81.92);      // 65536 / 800
    EXPECT_EQ(t.FixedOriginX(), 1000000000);  // 1,000,032,768 - 32,768
    EXPECT_EQ(t.FixedOriginY(), 1000000000);  // 1,000,024,576 - 32,768 x 0.75
}

// ---- Window copies and Contains -----------------------------------------------------------

// Width 65536 about (1,000,032,768, 1,000,024,576) on 800 x 600: x 1,000,000,000..1,000,065,536,
// y 1,000,000,000..1,000,049,152.
ViewTransform Window65536() {
    // Window 1e9..1,000,065,536 x 1e9..1,000,049,152, with a scale of 800 / 65536 and a bottom of
    // 600. Several suites below reuse it.
    ViewTransform t = WithViewport(kVga);
    t.SetWindowByWidth(65536, 1000032768, 1000024576);
    return t;
}

// GetWindowI16 keeps only the low 16 bits of each 32-bit corner and reads them as signed, so
// corners that differ by a multiple of 65536 give the same value.
TEST(WindowCopiesTest, SixteenBitCopiesWrap) {
    // 1,000,000,000 = 15258 x 65536 + 51712, and 51712 - 65536 = -13824; x1 adds 65536 (same
    // low bits); y1: 51712 + 49152 = 100864, low 16 bits 35328, 35328 - 65536 = -30208.
    EXPECT_EQ(Window65536().GetWindowI16(), (WindowI16{-13824, -13824, -13824, -30208}));
}

struct ContainsCase {
    std::string name;
    int32_t x;
    int32_t y;
    int16_t expected;
};

class ContainsTest : public testing::TestWithParam<ContainsCase> {};

TEST_P(ContainsTest, IncludesTheEdges) {
    // Contains returns an int16 flag, 1 or 0. The cases put points exactly on both corners and one
    // unit outside each of the four edges.
    EXPECT_EQ(Window65536().Contains(GetParam().x, GetParam().y), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContainsTest,
    testing::Values(ContainsCase{"LowerLeftCorner", 1000000000, 1000000000, 1},
                    ContainsCase{"UpperRightCorner", 1000065536, 1000049152, 1},
                    ContainsCase{"Inside", 1000001000, 1000002000, 1},
                    ContainsCase{"WestOfTheWindow", 999999999, 1000000000, 0},
                    ContainsCase{"EastOfTheWindow", 1000065537, 1000000000, 0},
                    ContainsCase{"SouthOfTheWindow", 1000000000, 999999999, 0},
                    ContainsCase{"NorthOfTheWindow", 1000000000, 1000049153, 0}),
    testing_support::CaseName());

struct PointInsideCase {
    std::string name;
    double x;
    double y;
    bool inViewport;
    bool inWindow;
};

class PointInsideTest : public testing::TestWithParam<PointInsideCase> {};

// Viewport 10..810 x 20..620; window of Base: 999,600..1,000,400 x 1,999,700..2,000,300. The
// point is tested against both, taken once as pixels and once as map units.
TEST_P(PointInsideTest, IncludesTheEdgesOnDoubles) {
    // The viewport edges at 810 and 620 are inside and half a pixel past them is outside. The same
    // double is checked against both the viewport and the window, so a point on the window is
    // never in this viewport and a point in the viewport is never in the window.
    ViewTransform t = WithViewport({10, 20, 810, 620});
    Base(t);
    EXPECT_EQ(t.ViewportContains(GetParam().x, GetParam().y), GetParam().inViewport);
    EXPECT_EQ(t.WindowContainsF(GetParam().x, GetParam().y), GetParam().inWindow);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointInsideTest,
    testing::Values(PointInsideCase{"ViewportTopLeft", 10, 20, true, false},
                    PointInsideCase{"ViewportBottomRight", 810, 620, true, false},
                    PointInsideCase{"LeftOfViewport", 9.5, 100, false, false},
                    PointInsideCase{"BelowViewport", 100, 620.5, false, false},
                    PointInsideCase{"WindowLowerLeft", 999600, 1999700, false, true},
                    PointInsideCase{"WindowUpperRight", 1000400, 2000300, false, true},
                    PointInsideCase{"WestOfWindow", 999599.5, 2000000, false, false},
                    PointInsideCase{"NorthOfWindow", 1000000, 2000300.5, false, false}),
    testing_support::CaseName());

// ---- World to screen ----------------------------------------------------------------------

struct WorldToScreenCase {
    std::string name;
    double x;
    double y;
    ScreenPoint expected;
};

class WorldToScreenTest : public testing::TestWithParam<WorldToScreenCase> {};

// Window65536: scale 800 / 65536, origin (1,000,000,000, 1,000,000,000), bottom 600.
TEST_P(WorldToScreenTest, TruncatesAndWrapsToSixteenBits) {
    // x is trunc((x - 1e9) x scale). y is 600 minus trunc((y - 1e9) x scale). Both are truncated
    // toward zero, and each result wraps to 16 bits.
    EXPECT_EQ(Window65536().WorldToScreen(GetParam().x, GetParam().y), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldToScreenTest,
    testing::Values(WorldToScreenCase{"Origin", 1000000000, 1000000000, {0, 600}},
                    // 65536 x 800 / 65536 = 800; 49152 x 800 / 65536 = 600, 600 - 600 = 0.
                    WorldToScreenCase{"UpperRight", 1000065536, 1000049152, {800, 0}},
                    // -100 x 0.0122 = -1.22 truncates to -1; 600 - (-1) = 601.
                    WorldToScreenCase{"NegativeOffsetTowardZero", 999999900, 999999900, {-1, 601}},
                    // 6,553,600 x 800 / 65536 = 80,000, wrapped 80,000 - 65,536 = 14,464.
                    WorldToScreenCase{"FarEastWraps", 1006553600, 1000000000, {14464, 600}}),
    testing_support::CaseName());

struct FixedCase {
    std::string name;
    int32_t width;
    int32_t cx;
    int32_t cy;
    int32_t x;
    int32_t y;
    ScreenPoint expected;
};

class FixedPointTest : public testing::TestWithParam<FixedCase> {};

// The offset from the fixed origin is taken as a magnitude, shifted right by Shift, multiplied by
// FixedMultiplier and shifted right by 16, and then given its sign back. The y result is
// subtracted from the viewport bottom. Taking the magnitude makes negative offsets round toward
// zero like WorldToScreen.
TEST_P(FixedPointTest, ShiftsTowardZero) {
    ViewTransform t = WithViewport(kVga);
    t.SetWindowByWidth(GetParam().width, GetParam().cx, GetParam().cy);
    EXPECT_EQ(t.WorldToScreenFixed(GetParam().x, GetParam().y), GetParam().expected);
}

// Width 65536: origin (1e9, 1e9), shift 0, multiplier 800. Width 200,000 about
// (1,000,100,000, 1,000,075,000): origin (1e9, 1e9), shift 2, multiplier 1048.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedPointTest,
    testing::Values(
        FixedCase{"Origin", 65536, 1000032768, 1000024576, 1000000000, 1000000000, {0, 600}},
        // 65536 x 800 >> 16 = 800; 49152 x 800 >> 16 = 600, 600 - 600 = 0.
        FixedCase{"UpperRight", 65536, 1000032768, 1000024576, 1000065536, 1000049152, {800, 0}},
        // 800,000 >> 16 = 12; 1,600,000 >> 16 = 24, 600 - 24 = 576.
        FixedCase{"Inside", 65536, 1000032768, 1000024576, 1000001000, 1000002000, {12, 576}},
        // -100 x 800 = -80,000: magnitude >> 16 = 1, so -1 (an arithmetic shift gives -2).
        FixedCase{"NegativeOffsetKeepsSign",
                  65536,
                  1000032768,
                  1000024576,
                  999999900,
                  999999900,
                  {-1, 601}},
        // 200,000 >> 2 = 50,000, x 1048 = 52,400,000 >> 16 = 799; 150,000 >> 2 = 37,500,
        // x 1048 = 39,300,000 >> 16 = 599, 600 - 599 = 1.
        FixedCase{
            "ShiftedUpperRight", 200000, 1000100000, 1000075000, 1000200000, 1000150000, {799, 1}},
        // -1001: 1001 >> 2 = 250, x 1048 = 262,000 >> 16 = 3, so -3 (arithmetic shifts give
        // -251 x 1048 = -263,048 >> 16 = -5); 600 - (-3) = 603.
        FixedCase{"ShiftedNegativeOffsetKeepsSign",
                  200000,
                  1000100000,
                  1000075000,
                  999998999,
                  999998999,
                  {-3, 603}}),
    testing_support::CaseName());

struct AgreementCase {
    std::string name;
    ViewportRect viewport;
    int32_t width;
    int32_t cx;
    int32_t cy;
};

class FixedAgreementTest : public testing::TestWithParam<AgreementCase> {};

// The window is walked on a grid of 98 x 90 points, edges included, and the fixed-point and
// floating-point paths must agree to one pixel at each point. The first disagreement stops the
// test and names the point.
TEST_P(FixedAgreementTest, WithinOnePixelOfWorldToScreenInsideTheWindow) {
    ViewTransform t = WithViewport(GetParam().viewport);
    t.SetWindowByWidth(GetParam().width, GetParam().cx, GetParam().cy);
    const MapRect w = t.GetWindow();
    const int64_t stepsX = 97;
    const int64_t stepsY = 89;
    for (int64_t i = 0; i <= stepsX; ++i) {
        for (int64_t j = 0; j <= stepsY; ++j) {
            // Done in 64 bits, so that the extent times the step index cannot overflow before the
            // division.
            const auto x = static_cast<int32_t>(w.x1 + (int64_t{w.x2} - w.x1) * i / stepsX);
            const auto y = static_cast<int32_t>(w.y1 + (int64_t{w.y2} - w.y1) * j / stepsY);
            const ScreenPoint fixed = t.WorldToScreenFixed(x, y);
            const ScreenPoint exact = t.WorldToScreen(x, y);
            ASSERT_LE(std::abs(fixed.x - exact.x), 1) << x << ", " << y;
            ASSERT_LE(std::abs(fixed.y - exact.y), 1) << x << ", " << y;
        }
    }
}

// Views on which the fixed-point path is checked.
std::vector<AgreementCase> FixedPathViews() {
    // 801 is just over the viewport width, and 65537 needs the first shift. 200,001 about 1e9 has
    // a half-width of 100,000.5, so the origin x is fractional. The other views vary the viewport
    // size, the aspect and where the window lies in the range.
    return {AgreementCase{"SmallWindow", kVga, 801, 1000000000, 1000000000},
            AgreementCase{"Width65537", kVga, 65537, 1000000000, 1000000000},
            AgreementCase{"FractionalOrigin", kVga, 200001, 1000000000, 1000000000},
            AgreementCase{"QuarterMile", {0, 0, 1024, 730}, 50000, 1100000000, 915000000},
            AgreementCase{"WideViewport", {0, 0, 1920, 1080}, 3333333, 5000000, 7000000},
            AgreementCase{"OddAspect", kOddAspect, 123457, 40000000, 30000000}};
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedAgreementTest, testing::ValuesIn(FixedPathViews()),
                         testing_support::CaseName());

// The map y of a row on the fixed-point path: the least y that WorldToScreenFixed puts on the
// row or above it, for every row of the viewport and a few beyond its edges.
class FixedRowTest : public testing::TestWithParam<AgreementCase> {};

// x is held at the window's left edge and only the y result is checked. RowToWorldFixed must
// return a y that lands on the row or above it, while y - 1 must land below it, so the returned y
// is the least such value. Rows from 3 above the viewport to 3 below it are tried.
TEST_P(FixedRowTest, IsTheLeastMapYDrawnOnTheRowOrAbove) {
    ViewTransform t = WithViewport(GetParam().viewport);
    t.SetWindowByWidth(GetParam().width, GetParam().cx, GetParam().cy);
    const int32_t x = t.GetWindow().x1;
    for (int row = -3; row <= GetParam().viewport.bottom + 3; ++row) {
        // The row is passed as a 16-bit value; every row tried here, up to 1083, fits.
        const int32_t y = t.RowToWorldFixed(static_cast<int16_t>(row));
        ASSERT_LE(t.WorldToScreenFixed(x, y).y, row) << "row " << row << ": " << y;
        ASSERT_GT(t.WorldToScreenFixed(x, y - 1).y, row) << "row " << row << ": " << y;
    }
}

// And a view of 100 units on 800 pixels: 8 pixels a unit, so most rows hold no map y of their
// own and take the next one up.
std::vector<AgreementCase> FixedRowViews() {
    std::vector<AgreementCase> views = FixedPathViews();
    // 100 units on 800 pixels gives 8 pixels a unit, so one map y step jumps 8 rows.
    views.push_back({"EightPixelsAUnit", kVga, 100, 1000000000, 1000000000});
    return views;
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedRowTest, testing::ValuesIn(FixedRowViews()),
                         testing_support::CaseName());

// ---- Screen to world ----------------------------------------------------------------------

struct RoundTripCase {
    std::string name;
    int16_t px;
    int16_t py;
    MapPoint world;
};

class RoundTripTest : public testing::TestWithParam<RoundTripCase> {};

// Width 819,200 about (1e9, 1e9) on 800 x 600: scale 1/1024, 1024 units per pixel, x0
// 999,590,400, y0 = 1e9 - 307,200 = 999,692,800. A pixel (px, py) is the map point
// (px x 1024 + x0, (600 - py) x 1024 + y0), and back.
TEST_P(RoundTripTest, PixelToMapAndBack) {
    ViewTransform t = WithViewport(kVga);
    // 819,200 = 800 x 1024, so each pixel is exactly 1024 units, and every conversion in both
    // directions is exact with no truncation.
    t.SetWindowByWidth(819200, 1000000000, 1000000000);
    const RoundTripCase& c = GetParam();
    // All four conversions are checked: the integer pair and the double pair, each in both
    // directions.
    EXPECT_EQ(t.ScreenToWorld(c.px, c.py), c.world);
    EXPECT_EQ(t.WorldToScreen(c.world.x, c.world.y), (ScreenPoint{c.px, c.py}));
    EXPECT_EQ(t.ScreenToWorldF(c.px, c.py),
              (PointF{static_cast<double>(c.world.x), static_cast<double>(c.world.y)}));
    EXPECT_EQ(t.WorldToScreenF(c.world.x, c.world.y),
              (PointF{static_cast<double>(c.px), static_cast<double>(c.py)}));
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundTripTest,
                         testing::Values(
                             // y = 600 x 1024 + 999,692,800 = 1,000,307,200.
                             RoundTripCase{"TopLeft", 0, 0, {999590400, 1000307200}},
                             // x = 800 x 1024 + 999,590,400 = 1,000,409,600.
                             RoundTripCase{"BottomRight", 800, 600, {1000409600, 999692800}},
                             RoundTripCase{"Middle", 400, 300, {1000000000, 1000000000}},
                             // 999,590,400 + 1024; 999,692,800 + 1024.
                             RoundTripCase{"NextToBottomLeft", 1, 599, {999591424, 999693824}}),
                         testing_support::CaseName());

struct PixelSizeCase {
    std::string name;
    int32_t width;
    PixelUnits expected;
};

class PixelSizeTest : public testing::TestWithParam<PixelSizeCase> {};

TEST_P(PixelSizeTest, NeverBelowOneUnit) {
    ViewTransform t = WithViewport(kVga);
    t.SetWindowByWidth(GetParam().width, 1000000000, 1000000000);
    // PixelSize gives units per pixel on each axis, never less than 1. The two values are equal
    // here because both axes share one scale.
    EXPECT_EQ(t.PixelSize(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PixelSizeTest,
    testing::Values(
        // 2 units on 800 pixels: 0.0025 units per pixel, pixels 1 and 2 fall on the same unit.
        PixelSizeCase{"ZoomedFarIn", 2, {1, 1}},
        PixelSizeCase{"OneUnitPerPixel", 800, {1, 1}},      // 800 / 800
        PixelSizeCase{"TwoUnitsPerPixel", 1600, {2, 2}},    // 1600 / 800
        PixelSizeCase{"ZoomedOut", 819200, {1024, 1024}}),  // 819,200 / 800
    testing_support::CaseName());

// ---- Centres --------------------------------------------------------------------------------

struct MidPointCase {
    std::string name;
    MapRect corners;
    MapPoint expected;
};

class MidPointTest : public testing::TestWithParam<MidPointCase> {};

TEST_P(MidPointTest, TruncatesTheHalfwayPoint) {
    const MapRect& r = GetParam().corners;
    // The halfway point is x1 + (x2 - x1) x 0.5, truncated toward zero. The last case shows it
    // does not overflow 32 bits even across the whole positive range.
    EXPECT_EQ(ViewTransform::MidPoint(r.x1, r.y1, r.x2, r.y2), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MidPointTest,
    testing::Values(MidPointCase{"Halves", {0, 0, 3, 5}, {1, 2}},          // 1.5, 2.5
                    MidPointCase{"TowardZero", {-3, -5, 0, 0}, {-1, -2}},  // -1.5, -2.5
                    MidPointCase{"Reversed", {10, 10, 0, 0}, {5, 5}},      // 10 + (-10) x 0.5
                    // 1,073,741,823.5 without overflowing 32 bits.
                    MidPointCase{
                        "WholeRange", {0, 0, 2147483647, 2147483647}, {1073741823, 1073741823}}),
    testing_support::CaseName());

TEST(CenterTest, ExactAndTruncatedCentre) {
    ViewTransform t = WithViewport(kVga);
    // FitRectF keeps the odd width of 801, so the exact centre is 1400.5 while the integer centre
    // truncates it to 1400.
    t.FitRectF(1000, 5000, 1801, 5000);  // 1000..1801 about 1400.5
    EXPECT_EQ(t.GetCenterF(), (PointF{1400.5, 5000}));
    EXPECT_EQ(t.GetCenter(), (MapPoint{1400, 5000}));
}

// ---- Segment angle --------------------------------------------------------------------------

struct AngleCase {
    std::string name;
    int32_t x1;
    int32_t y1;
    int32_t x2;
    int32_t y2;
    int16_t full;
    double degrees;
};

class SegmentAngleTest : public testing::TestWithParam<AngleCase> {};

TEST_P(SegmentAngleTest, GivesDegrees) {
    const AngleCase& c = GetParam();
    // With full set to 1 the angle is atan2 of the y and x differences, from -180 to 180 degrees.
    // With 0 it is atan of the slope, folded into -90..90, where a vertical segment gives 90 in
    // either direction. Coincident points give 0 in both modes.
    EXPECT_NEAR(ViewTransform::SegmentAngle(c.x1, c.y1, c.x2, c.y2, c.full), c.degrees, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentAngleTest,
    testing::Values(AngleCase{"SamePointFull", 5, 5, 5, 5, 1, 0},
                    AngleCase{"SamePointHalf", 5, 5, 5, 5, 0, 0},
                    AngleCase{"VerticalUpFull", 0, 0, 0, 10, 1, 90},
                    AngleCase{"VerticalDownFull", 0, 10, 0, 0, 1, -90},
                    AngleCase{"VerticalUpHalf", 0, 0, 0, 10, 0, 90},
                    AngleCase{"VerticalDownHalf", 0, 10, 0, 0, 0, 90},
                    AngleCase{"FortyFiveFull", 0, 0, 10, 10, 1, 45},
                    AngleCase{"FortyFiveHalf", 0, 0, 10, 10, 0, 45},
                    // atan2(10, -10) = 135; atan(10 / -10) = -45: folded to the right half.
                    AngleCase{"LeftwardUpFull", 0, 0, -10, 10, 1, 135},
                    AngleCase{"LeftwardUpHalf", 0, 0, -10, 10, 0, -45},
                    // atan2(-10, -10) = -135; atan(-10 / -10) = 45.
                    AngleCase{"LeftwardDownFull", 0, 0, -10, -10, 1, -135},
                    AngleCase{"LeftwardDownHalf", 0, 0, -10, -10, 0, 45},
                    AngleCase{"LeftFull", 10, 0, 0, 0, 1, 180},
                    AngleCase{"LeftHalf", 10, 0, 0, 0, 0, 0},
                    // Differences beyond 32 bits: atan2(1, 1) on 4,294,967,295 each.
                    AngleCase{"AcrossTheWholeRange", -2147483647 - 1, -2147483647 - 1, 2147483647,
                              2147483647, 1, 45}),
    testing_support::CaseName());

// ---- Per-mille ------------------------------------------------------------------------------

enum class Axis { kPerMilleToPixelsX, kPerMilleToPixelsY, kPixelsToPerMilleX, kPixelsToPerMilleY };

struct PerMilleCase {
    std::string name;
    ViewportRect viewport;
    Axis axis;
    int32_t value;
    int32_t expected;
};

class PerMilleTest : public testing::TestWithParam<PerMilleCase> {};

// Per-mille to pixels multiplies by the viewport extent (right - left or bottom - top), divides by
// 1000, adds 0.5 and truncates. Pixels to per-mille multiplies by 1000, divides by the extent and
// truncates. With a zero extent both give 0.
TEST_P(PerMilleTest, ConvertsToAndFromPixels) {
    const ViewTransform t = WithViewport(GetParam().viewport);
    const int32_t v = GetParam().value;
    int32_t result = 0;
    switch (GetParam().axis) {
        case Axis::kPerMilleToPixelsX:
            result = t.PerMilleToPixelsX(v);
            break;
        case Axis::kPerMilleToPixelsY:
            result = t.PerMilleToPixelsY(v);
            break;
        case Axis::kPixelsToPerMilleX:
            result = t.PixelsToPerMilleX(v);
            break;
        case Axis::kPixelsToPerMilleY:
            result = t.PixelsToPerMilleY(v);
            break;
    }
    EXPECT_EQ(result, GetParam().expected);
}

// From 400 pixels: 400 x 1000 / 800 = 500 per-mille of an offset viewport's 400-pixel width gives
// 100 pixels, and 50 pixels of its 200-pixel height give 250 per-mille.
INSTANTIATE_TEST_SUITE_P(
    Cases, PerMilleTest,
    testing::Values(
        PerMilleCase{"HalfWidth", kVga, Axis::kPerMilleToPixelsX, 500, 400},      // 400 + 0.5
        PerMilleCase{"ThirdOfHeight", kVga, Axis::kPerMilleToPixelsY, 333, 200},  // 199.8 + 0.5
        PerMilleCase{"RoundsUp", kVga, Axis::kPerMilleToPixelsX, 1, 1},           // 0.8 + 0.5
        PerMilleCase{"Zero", kVga, Axis::kPerMilleToPixelsY, 0, 0},
        PerMilleCase{"PixelsTruncated", kVga, Axis::kPixelsToPerMilleX, 401, 501},   // 501.25
        PerMilleCase{"OnePixelHigh", kVga, Axis::kPixelsToPerMilleY, 1, 1},          // 1.67
        PerMilleCase{"NearlyFullHeight", kVga, Axis::kPixelsToPerMilleY, 599, 998},  // 998.3
        // Width 500 - 100 = 400, height 250 - 50 = 200.
        PerMilleCase{"OffsetViewportX", {100, 50, 500, 250}, Axis::kPerMilleToPixelsX, 250, 100},
        PerMilleCase{"OffsetViewportY", {100, 50, 500, 250}, Axis::kPixelsToPerMilleY, 50, 250},
        PerMilleCase{"NoWidth", kMinimised, Axis::kPixelsToPerMilleX, 10, 0},
        PerMilleCase{"NoHeight", kMinimised, Axis::kPixelsToPerMilleY, 10, 0}),
    testing_support::CaseName());

}  // namespace
