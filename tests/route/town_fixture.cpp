/*
 * Builds a street map from roads given as offsets from the town origin, and stop and path records
 * placed the same way. WriteTown turns each road into one line record, keeps one name entry per
 * distinct street name, widens the map's bounding box, then passes the whole map to WriteMap.
 */
#include "tests/route/town_fixture.h"

#include <algorithm>

#include "tests/support/map_fixture.h"

namespace testing_support {

void WriteTown(const std::string& base, const std::vector<Road>& roads) {
    MapContent map;
    // The box starts inverted so the first line's ends set it; with no roads it is written
    // inverted.
    map.mp1.minX = map.mp1.minY = INT32_MAX;
    map.mp1.maxX = map.mp1.maxY = INT32_MIN;
    for (const Road& road : roads) {
        LineFields line;
        line.type = road.type;
        // Packs traffic from bit 16, level2 from bit 14, level1 from bit 12 and grade from bit 8.
        line.flags =
            (road.traffic << 16) | (road.level1 << 12) | (road.level2 << 14) | (road.grade << 8);
        line.x1 = kTownX + road.x1;
        line.y1 = kTownY + road.y1;
        line.x2 = kTownX + road.x2;
        line.y2 = kTownY + road.y2;
        const auto named = std::find_if(map.names.begin(), map.names.end(),
                                        [&](const NameFields& n) { return n.text == road.name; });
        // Taken before any push_back, so a new name gets the old size as its index: with two names
        // stored, a third name gets index 2.
        line.name1 = static_cast<int32_t>(named - map.names.begin());
        if (named == map.names.end()) map.names.push_back({.text = road.name, .kind = 1});
        map.lines.push_back(line);
        map.mp1.minX = std::min({map.mp1.minX, line.x1, line.x2});
        map.mp1.minY = std::min({map.mp1.minY, line.y1, line.y2});
        map.mp1.maxX = std::max({map.mp1.maxX, line.x1, line.x2});
        map.mp1.maxY = std::max({map.mp1.maxY, line.y1, line.y2});
    }
    WriteMap(base, map);
}

StopRecordFields TownStop(int32_t dx, int32_t dy, uint8_t reached, const std::string& name) {
    return {kTownX + dx, kTownY + dy, reached, name};
}

PathRecordFields TownPoint(int32_t dx, int32_t dy, uint8_t type, uint8_t grade, int16_t stop,
                           const std::string& name) {
    return {kTownX + dx, kTownY + dy, type, grade, stop, name};
}

}  // namespace testing_support
