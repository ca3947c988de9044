/*
 * Holds at most one installed refresh function; calling the hook runs it only when one is
 * installed.
 */
#include "search/travel_route_refresh.h"

#include <utility>

namespace {

std::function<void()>& Refresh() {
    static std::function<void()> refresh;
    return refresh;
}

}  // namespace

void RefreshTravelRouteStops() {
    if (Refresh()) Refresh()();
}

void SetTravelRouteRefresh(std::function<void()> refresh) {
    Refresh() = std::move(refresh);
}
