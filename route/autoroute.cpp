/*
 * Runs the path calculation leg by leg. CalculateAllLegs walks the stop file and loads each leg's
 * stop pair into the shared request_. CalculateLegWithRetries sets the ellipse and calls
 * CalculateLeg up to three times. Each attempt resets the engine, loads the area, searches,
 * appends the path and marks the stop reached. Init must run first, because every other method
 * reads the route, the set and the line cache it binds.
 */
#include "route/autoroute.h"

#include "platform/messages.h"
#include "route/route_line_cache.h"
#include "route/travel_route.h"
#include "texts/user_texts.h"

// The node count is lineCapacity plus a tenth, so the default 20000 lines give 22000 nodes. The
// request points at this object's ellipse; copying is deleted, so that pointer always refers to
// the owning Autoroute.
Autoroute::Autoroute(int32_t lineCapacity)
    : engine_(lineCapacity, lineCapacity + lineCapacity / 10) {
    request_.ellipse = &ellipse_;
    // Reserved, not touched: a leg measures about as many lines as the graph holds.
    area_.reserve(static_cast<size_t>(engine_.LineCapacity()));
}

// Refresh runs before Bind, so the engine is bound to the cache's current lines, and ids_ is sized
// to the engine's line capacity.
void Autoroute::Init(TravelRoute& route, MapSet& set) {
    route_ = &route;
    set_ = &set;
    lines_ = &RouteLinesOf(set);
    lines_->Refresh(set);
    ids_.Init(engine_.LineCapacity());
    engine_.Bind(request_, ids_, route, set, *lines_);
}

void Autoroute::CalculateAllLegs() {
    const int32_t capacity = engine_.LineCapacity();
    // request_.capacity is int16_t, so a larger capacity is cut to 32767; the default 20000 passes
    // through unchanged.
    request_.capacity = static_cast<int16_t>(capacity > INT16_MAX ? INT16_MAX : capacity);
    RouteStopFile& stops = route_->Stops();
    const int32_t count = stops.Count() > INT16_MAX ? INT16_MAX : stops.Count();
    if (count <= 0) return;
    RouteStopRecord stop;
    // When the last stop is already reached, no leg is calculated at all.
    if (!stops.GetRecord(static_cast<int16_t>(count - 1), stop) || stop.reached) return;
    RouteStopRecord previous;
    for (int32_t k = 1; k < count; ++k) {
        if (!stops.GetRecord(static_cast<int16_t>(k), stop)) return;
        if (stop.reached) continue;
        if (!stops.GetRecord(static_cast<int16_t>(k - 1), previous)) return;
        request_.startX = previous.x;
        request_.startY = previous.y;
        request_.endX = stop.x;
        request_.endY = stop.y;
        // A leg whose two stops lie on the same point is skipped, and its stop stays unreached.
        if (previous.x == stop.x && previous.y == stop.y) continue;
        if (!CalculateLegWithRetries(static_cast<int16_t>(k))) return;
    }
}

int16_t Autoroute::CalculateLegWithRetries(int16_t k) {
    int16_t mode = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        SetupEllipse(mode);
        if (CalculateLeg(k)) return 1;
        // Trace: not found at mode 0 retries at mode 1, and not found at mode 1 stops; too large
        // at mode 0 or 1 retries at mode -1, and too large again at -1 stops; any other status
        // stops at once.
        switch (request_.status) {
            case kRouteTooLarge:
                if (mode < 0) {
                    ReportMessage(texts::kRouteAreaTooLarge, 2);
                    return 0;
                }
                mode = -1;
                ReportMessage(texts::kTryingSmallerArea, 1);
                break;
            case kRouteNotFound:
                if (mode == 0) {
                    mode = 1;
                    ReportMessage(texts::kTryingLargerArea, 1);
                } else if (mode == 1) {
                    ReportMessage(texts::kCantFindTravelPath, 2);
                    return 0;
                }
                break;
            default:
                return 0;
        }
    }
    ReportMessage(texts::kCantFindTravelPath, 2);
    return 0;
}

int16_t Autoroute::CalculateLeg(int16_t k) {
    ReportMessage(texts::kOneMomentPlease, 1);
    engine_.Reset();
    if (!TestAndLoadArea()) return 0;
    if (!engine_.ConnectStops()) return 0;
    RoutePathFile& path = route_->Path();
    // This is the last path record before this leg's points are appended, or 0 when the path is
    // empty. Afterwards it is tagged with stop k-1 and the new last record with stop k.
    const int32_t first = path.Count() - 1 < 0 ? 0 : path.Count() - 1;
    ReportMessage(texts::CalculatingRoute(engine_.LineCount()), 1);
    if (!engine_.Search()) return 0;
    if (!engine_.SavePath()) return 0;

    RoutePathRecord record;
    if (path.GetRecord(first, record)) {
        record.stop = static_cast<int16_t>(k - 1);
        path.PutRecord(first, record);
    }
    RouteStopRecord stop;
    if (route_->Stops().GetRecord(k, stop)) {
        stop.reached = 1;
        route_->Stops().PutRecord(k, stop);
    }
    if (path.GetRecord(path.Count() - 1, record)) {
        record.stop = k;
        path.PutRecord(path.Count() - 1, record);
    }
    return 1;
}
