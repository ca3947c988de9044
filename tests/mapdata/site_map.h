// A map as a site has it before it imports more streets, written by the map fixture writer:
// sorted and indexed, in the default projection, with a street "OAK ROAD" whose name box an import
// widens in place when it adds to it, a ZIP code with an address block and its add-ons, a point
// "MILL" and its information entry.
#pragma once

#include <cstdint>
#include <string>

#include "tests/support/map_fixture.h"

namespace testing_support {

inline MapContent SiteMap() {
    constexpr int32_t O = 1000000000;
    MapContent map;
    map.mp1.sortedCount = 2;
    map.mp1.minX = O + 8;
    map.mp1.minY = O + 18;
    map.mp1.maxX = O + 62;
    map.mp1.maxY = O + 52;
    map.lines = {{.type = 3,
                  .x1 = O + 10,
                  .y1 = O + 20,
                  .x2 = O + 40,
                  .y2 = O + 50,
                  .name1 = 0,
                  .addressBlock = 0},
                 {.type = 5, .x1 = O + 40, .y1 = O + 50, .x2 = O + 60, .y2 = O + 20}};
    map.blocks = {{.owner = 0, .leftFrom = 1, .leftTo = 9, .leftZip = 1, .prefix = "N"}};
    map.zip4 = {{.left = "6789"}};
    map.names = {{.text = "OAK ROAD",
                  .reserved = 0,
                  .firstItem = 0,
                  .minX = O + 10,
                  .minY = O + 20,
                  .maxX = O + 40,
                  .maxY = O + 50},
                 {.text = "12345", .kind = 3},
                 {.text = "MILL",
                  .kind = 1,
                  .minX = O + 30,
                  .minY = O + 30,
                  .maxX = O + 30,
                  .maxY = O + 30}};
    map.points = {{.x = O + 30, .y = O + 30, .name = 2, .infoEntry = 0, .typeCode = "mill"}};
    map.mp4.at54 = 1;
    map.mp5 = std::string(MP5_BANNER) + "*---MILL\r\nOpen daily\r\n";
    return map;
}

}  // namespace testing_support
