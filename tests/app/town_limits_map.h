// The town of the cross street and name search tests: streets, a water feature and a boundary
// ring, written by the test support.
#pragma once

#include <cstdint>

#include "tests/support/map_fixture.h"

namespace testing_support {

inline constexpr int32_t kTownLimitsX = 1001000000;  // the town's corner, well away from OAK ST
inline constexpr int32_t kTownLimitsY = 1001000000;

// The town of map "town": MAIN ST east from (kTownLimitsX, kTownLimitsY), ZIP "54321" on both
// sides; ELM AVE north from MAIN ST's east end; the water feature WB CREEK east from ELM AVE's
// north end; the boundary TOWN LIMITS, a ring around them; WEST RD coming from the west to its
// south-west corner.
inline MapContent TownLimitsMap() {
    MapContent map;
    const auto line = [](int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t name,
                         int32_t next = -1, int32_t block = -1) {
        return LineFields{.type = 3,
                          .x1 = kTownLimitsX + x1,
                          .y1 = kTownLimitsY + y1,
                          .x2 = kTownLimitsX + x2,
                          .y2 = kTownLimitsY + y2,
                          .name1 = name,
                          .next1 = next,
                          .addressBlock = block};
    };
    map.lines = {line(0, 0, 10000, 0, 0, -1, 0),         line(10000, 0, 10000, 10000, 1),
                 line(10000, 10000, 20000, 10000, 2),    line(-5000, -5000, 30000, -5000, 3, 4),
                 line(30000, -5000, 30000, 20000, 3, 5), line(30000, 20000, -5000, 20000, 3, 6),
                 line(-5000, 20000, -5000, -5000, 3),    line(-15000, -5000, -5000, -5000, 5)};
    map.names = {
        {.text = "MAIN ST", .firstItem = 0},  {.text = "ELM AVE", .firstItem = 1},
        {.text = "WB CREEK", .firstItem = 2}, {.text = "TOWN LIMITS", .kind = 2, .firstItem = 3},
        {.text = "54321", .kind = 3},         {.text = "WEST RD", .firstItem = 7}};
    map.mp3.at58 = 3;
    map.blocks = {{.owner = 0,
                   .leftFrom = 1,
                   .leftTo = 99,
                   .rightFrom = 2,
                   .rightTo = 98,
                   .leftZip = 4,
                   .rightZip = 4}};
    map.zip4 = {{}};
    map.mp1.minX = kTownLimitsX - 15000;
    map.mp1.minY = kTownLimitsY - 5000;
    map.mp1.maxX = kTownLimitsX + 30000;
    map.mp1.maxY = kTownLimitsY + 20000;
    map.mp1.sortedCount = static_cast<int32_t>(map.lines.size());
    return map;
}

}  // namespace testing_support
