/*
 * Keeps the route's stops in one static vector and gives a refresh that does nothing.
 */
#include "search/route_stops_stand_in.h"

std::vector<StandInRouteStop>& StandInRouteStops() {
    static std::vector<StandInRouteStop> stops;
    return stops;
}

void RefreshTravelRouteStops() {}
