// Small street maps for routing tests, written byte by byte through the map fixture: roads with
// a type, a name, a traffic code, exit levels and a grade, and the route files of the stops.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mapdata/map_set.h"
#include "route/travel_route.h"
#include "tests/route/route_fixture.h"

namespace testing_support {

// Map coordinates of the towns: offsets from (kTownX, kTownY).
inline constexpr int32_t kTownX = 1000000000;
inline constexpr int32_t kTownY = 1000000000;

struct Road {
    int8_t type = 3;
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // offsets from the town's origin
    std::string name;
    uint32_t traffic = 3;  // 0 closed, 1 end 1 to end 2 only, 2 end 2 to end 1 only, 3 two way
    uint32_t level1 = 0;   // exit levels of the two ends
    uint32_t level2 = 0;
    uint32_t grade = 0;
};

// The map `base` (.mp1 .. .mp6) with one line per road, every name once (street names).
void WriteTown(const std::string& base, const std::vector<Road>& roads);

// A stop at an offset from the town's origin.
StopRecordFields TownStop(int32_t dx, int32_t dy, uint8_t reached, const std::string& name);
// A path record at an offset from the town's origin.
PathRecordFields TownPoint(int32_t dx, int32_t dy, uint8_t type, uint8_t grade, int16_t stop,
                           const std::string& name);

}  // namespace testing_support
