/*
 * Builds the map contents that the search tests write out, and runs the setup shared by every
 * SearchTest. Segment fills one line record. FitBounds derives the .MP1 header box from line ends
 * and points. OneStreetOak assembles a one-street map and calls FitBounds before it sets the
 * sorted count. SetUp blanks the text viewer and points PATH at an empty "nobin" folder, saving
 * the old PATH so that TearDown can put it back. OpenMap writes a map and then opens it into the
 * fixture's set.
 */
#include "tests/search/search_fixture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "project/program_folders.h"
#include "project/settings_record.h"

namespace testing_support {

LineFields Segment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t name, int32_t next,
                   int32_t block) {
    LineFields line;
    line.x1 = x1;
    line.y1 = y1;
    line.x2 = x2;
    line.y2 = y2;
    line.name1 = name;
    line.next1 = next;
    line.addressBlock = block;
    return line;
}

void FitBounds(MapContent& map) {
    bool first = true;
    auto take = [&](int32_t x, int32_t y) {
        // A zero on either axis counts as unset, so an end such as (0, 5) never widens the box.
        if (x == 0 || y == 0) return;
        // The first kept coordinate seeds both min and max, so values left in mp1 from before play
        // no part.
        if (first) {
            map.mp1.minX = map.mp1.maxX = x;
            map.mp1.minY = map.mp1.maxY = y;
            first = false;
            return;
        }
        map.mp1.minX = std::min(map.mp1.minX, x);
        map.mp1.minY = std::min(map.mp1.minY, y);
        map.mp1.maxX = std::max(map.mp1.maxX, x);
        map.mp1.maxY = std::max(map.mp1.maxY, y);
    };
    for (const LineFields& line : map.lines) {
        take(line.x1, line.y1);
        take(line.x2, line.y2);
    }
    // Points widen the box too: with OakStreet's park at y 1000050000, maxY rises above the
    // street's 1000000000.
    for (const PointFields& point : map.points) take(point.x, point.y);
}

MapContent OneStreetOak(bool point) {
    MapContent map;
    map.lines = {Segment(1000000000, 1000000000, 1000010000, 1000000000, 0, -1, 0)};
    // The street's name box equals its line, and name 1 is the ZIP that both zip links of block 0
    // point at.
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
    // One empty add-on entry for the one block.
    map.zip4 = {{}};
    if (point) {
        // Name 2, of kind 1, links to point 0 through firstItem 0.
        map.names.push_back({.text = "OAK ST", .kind = 1, .firstItem = 0});
        map.points = {{.x = 1000005000, .y = 1000050000, .name = 2, .typeCode = "PARK"}};
    }
    FitBounds(map);
    map.mp1.sortedCount = static_cast<int32_t>(map.lines.size());
    return map;
}

void SearchTest::SetUp() {
    InitStartDir();
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    // Reports are shown by no program: no viewer set and none in reach.
    std::memset(g_Settings.textViewer, 0, sizeof g_Settings.textViewer);
    std::filesystem::create_directories("nobin");
    // PATH holds only this empty folder, so no viewer program can be found through it.
    setenv("PATH", std::filesystem::absolute("nobin").c_str(), 1);
}

void SearchTest::TearDown() {
    // If PATH was unset at SetUp, it comes back as an empty string rather than unset.
    setenv("PATH", savedPath_.c_str(), 1);
}

void SearchTest::OpenMap(int16_t slot, const std::string& base, const MapContent& map) {
    WriteMap(base, map);
    char name[256] = {};
    // The zeroed buffer keeps its last byte 0, so the name is always terminated; a base longer
    // than 255 characters is cut.
    std::strncpy(name, base.c_str(), sizeof name - 1);
    // A failed ASSERT here returns only from this helper, and the calling test goes on.
    ASSERT_EQ(set_.OpenMap(slot, name), 1) << base;
}

}  // namespace testing_support
