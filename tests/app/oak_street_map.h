// The one-street map of the end-to-end searches and geocoding runs, written by the test support.
#pragma once

#include "tests/support/map_fixture.h"

namespace testing_support {

// "OAK ST" from (1000000000, 1000000000) to (1000010000, 1000000000): left 101..199, right
// 100..198, ZIP "12345" on both sides.
inline MapContent OakStreetMap() {
    MapContent map;
    map.lines = {{.x1 = 1000000000,
                  .y1 = 1000000000,
                  .x2 = 1000010000,
                  .y2 = 1000000000,
                  .name1 = 0,
                  .addressBlock = 0}};
    map.names = {{.text = "OAK ST",
                  .firstItem = 0,
                  .minX = 1000000000,
                  .minY = 1000000000,
                  .maxX = 1000010000,
                  .maxY = 1000000000},
                 {.text = "12345", .kind = 3}};
    map.blocks = {{.owner = 0,
                   .leftFrom = 101,
                   .leftTo = 199,
                   .rightFrom = 100,
                   .rightTo = 198,
                   .leftZip = 1,
                   .rightZip = 1}};
    map.zip4 = {{}};
    map.mp1.minX = 1000000000;
    map.mp1.minY = 1000000000;
    map.mp1.maxX = 1000010000;
    map.mp1.maxY = 1000000000;
    map.mp1.sortedCount = 1;
    return map;
}

// A second stretch of OAK ST further east with the same numbers and ZIP, so that one address
// lies on both.
inline void AddSecondOakStretch(MapContent& map) {
    map.lines[0].next1 = 1;
    map.lines.push_back({.x1 = 1000020000,
                         .y1 = 1000000000,
                         .x2 = 1000030000,
                         .y2 = 1000000000,
                         .name1 = 0,
                         .addressBlock = 1});
    map.blocks.push_back(map.blocks[0]);
    map.blocks[1].owner = 1;
    map.zip4.push_back({});
    map.names[0].maxX = 1000030000;
    map.mp1.maxX = 1000030000;
    map.mp1.sortedCount = 2;
}

}  // namespace testing_support
