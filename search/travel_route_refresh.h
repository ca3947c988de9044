// The Travel Route dialog shows the route's stops again after a search added some. The searches
// know no windows: the program installs the dialog's refresh here, and without one the hook
// does nothing.
#pragma once

#include <functional>

void RefreshTravelRouteStops();
// Installs the refresh (an empty function removes it).
void SetTravelRouteRefresh(std::function<void()> refresh);
