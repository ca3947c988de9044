// The search area of a leg: the ellipse around the stops, the rings of the test pass and the
// two strategies that choose the rings to load.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "mapdata/map_set.h"
#include "platform/native_file.h"
#include "route/autoroute.h"
#include "route/travel_route.h"
#include "tests/route/route_fixture.h"
#include "tests/route/town_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::kTownX;
using testing_support::kTownY;

struct EllipseCase {
    std::string name;
    int32_t endDx, endDy;
    int16_t mode;
    int32_t a, b;
    double slope;
};

class SearchEllipseTest : public testing::TestWithParam<EllipseCase> {};

TEST_P(SearchEllipseTest, PlacedAroundBothStops) {
    const EllipseCase& c = GetParam();
    Autoroute autoroute(100);
    RouteRequest& r = autoroute.Request();
    r.startX = kTownX;
    r.startY = kTownY;
    r.endX = kTownX + c.endDx;
    r.endY = kTownY + c.endDy;
    autoroute.SetupEllipse(c.mode);
    const SearchEllipse& e = autoroute.Ellipse();
    EXPECT_EQ(e.a, c.a);
    EXPECT_EQ(e.b, c.b);
    EXPECT_EQ(e.cx, kTownX + c.endDx / 2);
    EXPECT_EQ(e.cy, kTownY + c.endDy / 2);
    EXPECT_EQ(e.slope, c.slope);
    EXPECT_EQ(e.majorAxis, 2.0 * std::max(c.a, c.b));
    // Along the axis the box reaches a, across it b (within the truncation of the outline).
    const bool vertical = c.slope > 1.0;
    EXPECT_NEAR(e.maxX - e.cx, vertical ? c.b : c.a, 1);
    EXPECT_NEAR(e.cy - e.minY, vertical ? c.a : c.b, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Autoroute, SearchEllipseTest,
    testing::Values(
        // D = 550: both semi-axes are raised to 100,000, a circle round the midpoint.
        EllipseCase{"ThousandApart", 1000, 0, 0, 100000, 100000, 0.0},
        EllipseCase{"SameX", 0, 400000, 0, 286000, 132000, 1000000.0},
        EllipseCase{"SameY", 400000, 0, 0, 286000, 132000, 0.0},
        EllipseCase{"LargerWhenNear", 1000, 0, 1, 125000, 140000, 0.0},
        EllipseCase{"SmallerWhenNearStaysAtTheLeast", 1000, 0, -1, 100000, 100000, 0.0},
        EllipseCase{"SmallerWhenFar", 1000000, 0, -1, 572000, 264000, 0.0}),
    testing_support::CaseName());

// b > a: the foci lie across the slope's direction.
TEST(SearchEllipse, WiderAcrossThanAlongHasItsFociAcross) {
    SearchEllipse e;
    e.Set(kTownX, kTownY, 125000, 140000, 0.0);
    // c = sqrt(140000^2 - 125000^2) = 63047.6..., each coordinate truncated toward zero.
    EXPECT_LE(std::abs(e.focus1x - kTownX), 1);
    EXPECT_EQ(e.focus1y, kTownY + 63047);
    EXPECT_LE(std::abs(e.focus2x - kTownX), 1);
    EXPECT_EQ(e.focus2y, kTownY - 63048);  // 999,936,952.4
}

TEST(SearchEllipse, ContainsThePointsInsideItsOutline) {
    SearchEllipse e;
    e.Set(kTownX, kTownY, 100000, 100000, 0.0);
    EXPECT_EQ(e.Contains(kTownX + 99999, kTownY), 1);
    EXPECT_EQ(e.Contains(kTownX + 99999, kTownY), 1);  // the cached answer
    EXPECT_EQ(e.Contains(kTownX, kTownY - 99999), 1);
    // In the box, outside the circle.
    EXPECT_EQ(e.InBox(kTownX + 70711, kTownY + 70711), 1);
    EXPECT_EQ(e.Contains(kTownX + 70711, kTownY + 70711), 0);
    EXPECT_EQ(e.Contains(kTownX + 100002, kTownY), 0);
}

// A map set, a route and an Autoroute bound to them.
struct Bound {
    MapSet set;
    TravelRoute route;
    Autoroute autoroute{Autoroute::kLineCapacity};

    explicit Bound(const std::string& town) {
        testing_support::WriteRouteFiles("R", {}, {});
        if (!town.empty()) {
            char name[256] = {};
            town.copy(name, 255);
            EXPECT_EQ(set.OpenMap(0, name), 1);
        }
        EXPECT_EQ(route.OpenFiles("R.RT1", platform::GENERIC_READ | platform::GENERIC_WRITE,
                                  platform::FILE_SHARE_READ),
                  1);
        autoroute.Init(route, set);
        autoroute.Request().capacity = Autoroute::kLineCapacity;
    }
    void Stops(int32_t sx, int32_t sy, int32_t ex, int32_t ey) {
        RouteRequest& r = autoroute.Request();
        r.startX = kTownX + sx;
        r.startY = kTownY + sy;
        r.endX = kTownX + ex;
        r.endY = kTownY + ey;
        autoroute.SetupEllipse(0);
    }
};

// Stops 33,000 apart: D = 1,000, ring 0 has radius 1000 x (16^(1/16) - 1), ring 15 15,000.
TEST(SearchArea, RingsGrowFromTheStops) {
    Bound b("");
    b.Stops(0, 0, 33000, 0);
    // No line at all near the stops: the leg is not found here, so the retry widens the area.
    EXPECT_EQ(b.autoroute.TestArea(), 0);
    EXPECT_EQ(b.autoroute.Request().status, kRouteNotFound);
    const auto& rings = b.autoroute.Table().rings;
    EXPECT_NEAR(std::sqrt(rings[0].squaredRadius), 189.207, 0.001);
    EXPECT_NEAR(std::sqrt(rings[15].squaredRadius), 15000.0, 1e-6);
    for (int k = 1; k < 16; ++k) EXPECT_GT(rings[k].squaredRadius, rings[k - 1].squaredRadius);
}

TEST(SearchArea, ALineIsTakenByItsFirstEndPoint) {
    testing_support::WriteTown(
        "town", {{.type = 0, .x1 = 0, .y1 = 0, .x2 = 1000, .y2 = 0, .name = "MAIN ST"},
                 // First end far outside the ellipse, second end beside the stops.
                 {.type = 0, .x1 = 300000, .y1 = 0, .x2 = 500, .y2 = 50, .name = "LONG RD"},
                 {.type = 1, .x1 = 400, .y1 = 30, .x2 = 400, .y2 = 500, .name = "SIDE ST"}});
    Bound b("town");
    b.Stops(0, -100, 1000, -100);
    ASSERT_EQ(b.autoroute.TestArea(), 1);
    const SearchAreaTable& t = b.autoroute.Table();
    EXPECT_EQ(t.total, 2);
    EXPECT_EQ(t.classCount[0], 1);
    EXPECT_EQ(t.classCount[1], 1);
    EXPECT_EQ(b.autoroute.Request().startLine, 0);
    EXPECT_EQ(b.autoroute.Request().startProjX, kTownX);
    EXPECT_EQ(b.autoroute.Request().startProjY, kTownY);
    EXPECT_EQ(b.autoroute.Request().endLine, 0);
    EXPECT_EQ(b.autoroute.Request().endProjX, kTownX + 1000);
    ASSERT_EQ(b.autoroute.ChooseRingsNormal(), 1);
    // MAIN ST is the stops' own line (added in pieces later): only SIDE ST is loaded.
    ASSERT_EQ(b.autoroute.LoadArea(), 1);
    EXPECT_EQ(b.autoroute.Engine().LineCount(), 1);
}

// Stops 33,000 apart (rings of radius 1,000 x (16^((k + 1) / 16) - 1)): a line 1,200 from the
// start lies beyond ring 3 (1,000) and within ring 4 (1,378), so it is counted in the start
// rows 4 to 15, as the load pass takes it, and not as a line outside both stops' rings.
TEST(SearchArea, ALineIsCountedInEveryStartRingThatHoldsIt) {
    testing_support::WriteTown(
        "town", {{.type = 3, .x1 = 1200, .y1 = 0, .x2 = 1300, .y2 = 0, .name = "ELM ST"},
                 {.type = 3, .x1 = 32500, .y1 = 0, .x2 = 33000, .y2 = 0, .name = "OAK ST"}});
    Bound b("town");
    b.Stops(0, 0, 33000, 0);
    ASSERT_EQ(b.autoroute.TestArea(), 1);
    const SearchAreaTable& t = b.autoroute.Table();
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(t.rings[k].start[3], k >= 4 ? 1 : 0) << "start ring " << k;
    }
    // OAK ST's first end is 500 from the end stop: beyond ring 1 (414), within ring 2 (682).
    for (int k = 0; k < 16; ++k) EXPECT_EQ(t.rings[k].end[3], k >= 2 ? 1 : 0) << "end ring " << k;
    EXPECT_EQ(t.total, 2);
}

// Capacity 20,000 with 2,000 class 0 lines: budget 18,000, a fifth of it 3,600.
void FillTable(SearchAreaTable& t) {
    t.Clear();
    t.classCount[0] = 2000;
    for (int k = 0; k < 16; ++k) {
        t.rings[k].start[0] = 50 * k;    // above 100 from ring 3
        t.rings[k].start[1] = 6000 * k;  // above 100 from ring 1
        t.rings[k].start[2] = 40 * k;    // above 100 from ring 3
        t.rings[k].start[3] = 1000 * k + 1000;
    }
}

TEST(SearchArea, NormalStrategyFitsTheRingsToTheBudget) {
    Bound b("");
    FillTable(b.autoroute.Table());
    ASSERT_EQ(b.autoroute.ChooseRingsNormal(), 1);
    const auto& chosen = b.autoroute.Table().chosen;
    // Class 3 start begins at ring 3 (4,000 > 3,600) and is lowered to ring 2 (3,000); class 1
    // start begins at ring 3 (18,000 > 15,000) and is lowered to ring 2 (12,000); class 2 start
    // begins at ring 1. Nothing lies near the end: its rings stay at 15.
    EXPECT_EQ(chosen[0][2], 2);
    EXPECT_EQ(chosen[0][0], 2);
    EXPECT_EQ(chosen[0][1], 1);
    EXPECT_EQ(chosen[1][0], 15);
    EXPECT_EQ(chosen[1][1], 15);
    EXPECT_EQ(chosen[1][2], 15);
}

TEST(SearchArea, LargeStrategyTakesASixthOfTheBudgetPerRing) {
    Bound b("");
    FillTable(b.autoroute.Table());
    ASSERT_EQ(b.autoroute.ChooseRingsLarge(), 1);
    const auto& chosen = b.autoroute.Table().chosen;
    // Class 1 start: the largest ring below 3,000 (18,000 / 6) is ring 0; class 2 start: every
    // ring is below 3,000; class 3 start: below 2,900 (17,400 / 6) is ring 1.
    EXPECT_EQ(chosen[0][0], 0);
    EXPECT_EQ(chosen[0][1], 15);
    EXPECT_EQ(chosen[0][2], 1);
    EXPECT_EQ(chosen[1][0], 15);
    EXPECT_EQ(chosen[1][2], 15);
}

TEST(SearchArea, MoreMajorLinesThanTheCapacityDoNotFit) {
    Bound b("");
    b.autoroute.Table().Clear();
    b.autoroute.Table().classCount[0] = Autoroute::kLineCapacity + 1;
    EXPECT_EQ(b.autoroute.ChooseRingsNormal(), 0);
    EXPECT_EQ(b.autoroute.Request().status, kRouteTooLarge);
    b.autoroute.Request().status = kRouteOk;
    EXPECT_EQ(b.autoroute.ChooseRingsLarge(), 0);
    EXPECT_EQ(b.autoroute.Request().status, kRouteTooLarge);
}

}  // namespace
