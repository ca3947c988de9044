// One calculation of the travel route's path: every leg whose end stop is unreached, from the
// stop before it, fastest by travel time over the lines of the loaded maps. Each leg chooses
// and loads a search area around its two stops (autoroute_area.cpp), ties the stops into the
// graph, searches and appends its points to the path file; a leg that does not fit or is not
// found is tried again with a smaller or a larger area. Built for one calculation and thrown
// away; progress and errors go through ReportMessage. The map lines come from the map set's
// line cache (route_line_cache.h), which Init brings up to date and which outlives the
// calculation while the maps stay unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "route/route_engine.h"
#include "route/route_line_cache.h"
#include "route/route_request.h"
#include "route/search_ellipse.h"

class MapSet;
class TravelRoute;

class Autoroute {
  public:
    static constexpr int32_t kLineCapacity = 20000;

    // The graph holds `lineCapacity` lines and line states and 1.1 times as many nodes.
    explicit Autoroute(int32_t lineCapacity = kLineCapacity);
    Autoroute(const Autoroute&) = delete;
    Autoroute& operator=(const Autoroute&) = delete;

    // Binds the route (opened by the caller) and the map set whose maps are searched, and
    // brings the set's line cache up to date.
    void Init(TravelRoute& route, MapSet& set);
    // Every leg whose end stop is unreached, in order; a failed leg ends the calculation.
    void CalculateAllLegs();
    // The leg to stop k with up to three attempts.
    int16_t CalculateLegWithRetries(int16_t k);
    // One attempt of the leg to stop k.
    int16_t CalculateLeg(int16_t k);

    // ---- The search area ----

    // Places the ellipse around the request's stops: mode 0 normal, 1 larger, -1 smaller.
    void SetupEllipse(int16_t mode);
    // Test pass, ring choice, load pass; on 0 the request's status says why.
    int16_t TestAndLoadArea();
    int16_t TestArea();
    int16_t ChooseRingsNormal();
    int16_t ChooseRingsLarge();
    int16_t LoadArea();

    RouteRequest& Request() { return request_; }
    SearchEllipse& Ellipse() { return ellipse_; }
    SearchAreaTable& Table() { return table_; }
    RouteEngine& Engine() { return engine_; }

  private:
    // Squared distance from the point to (sx, sy), 0 when not positive.
    static double SquaredDistance(int32_t x, int32_t y, int32_t sx, int32_t sy);
    // Fits a chosen ring against the budget (and a further limit): lowered until its count
    // fits, its count then taken from the budget.
    void FitRing(int end, int lineClass, int32_t& budget, int32_t limit);
    // The first ring whose radius reaches beyond a squared distance from its stop; kRings when
    // none does. It reads the table's radii as TakeRadii copied them.
    int FirstRingHolding(double squaredDistance) const;
    void TakeRadii();

    // A line the test pass measured (routable, first end point in the ellipse) with the first
    // ring of each stop that holds that point (kRings: none; the end's -1 when not looked for).
    struct AreaLine {
        const LineRecord* line;
        int32_t index;
        int16_t slot;
        int8_t lineClass;
        int8_t startRing;
        int8_t endRing;
    };
    // What the measured lines were measured for: the load pass takes its lines from them when it
    // comes for the same stops and ellipse and its walk holds the same lines of the box.
    struct AreaKey {
        int32_t startX, startY, endX, endY;
        int32_t cx, cy, a, b;
        double slope;
        std::array<uint16_t, 33> speeds;  // types 0 to 31 and off-street
        bool operator==(const AreaKey&) const = default;
    };
    AreaKey CurrentAreaKey() const;

    SearchAreaTable table_{};
    double radii_[kRings] = {};  // the table's squared radii, side by side
    std::vector<AreaLine> area_;
    RouteLineCache::Ranges areaWalk_{};
    AreaKey areaKey_{};
    bool areaMeasured_ = false;
    TravelRoute* route_ = nullptr;
    MapSet* set_ = nullptr;
    RouteLineCache* lines_ = nullptr;
    RouteEngine engine_;
    SearchEllipse ellipse_;
    RouteRequest request_;
    GraphArray<LineIdentifier> ids_;
};
