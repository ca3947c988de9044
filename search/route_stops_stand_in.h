// Stand-in for the travel route's stop file while the route files are not built: the stops
// that the point group search appends (StandInRouteStops), kept in memory for the running
// program, and the Travel Route dialog's refresh of its stop list, which does nothing until
// that dialog exists. The travel route (its OpenProjectRoute and the stop file's AppendStop)
// replaces both.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct StandInRouteStop {
    int32_t x = 0;
    int32_t y = 0;
    uint8_t reached = 0;  // 1: the first stop of a route (its start)
    std::string name;     // at most 29 characters, as a stop record keeps it
};

// The stops of the project's route.
std::vector<StandInRouteStop>& StandInRouteStops();

// The Travel Route dialog shows the stops again: an empty hook until the dialog exists.
void RefreshTravelRouteStops();
