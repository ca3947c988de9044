#include "search/travel_route_refresh.h"

void RefreshTravelRouteStops() {}
