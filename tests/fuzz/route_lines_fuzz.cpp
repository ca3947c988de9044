// libFuzzer target of Autoroute's line cache: any bytes as the six part files, opened in two
// slots; the cache's walks must give what the map line iterator gives (whatever the headers
// claim), and a calculation over the lines must end.
#include "tests/fuzz/route_lines_fuzz.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "mapdata/map_set.h"
#include "platform/native_file.h"
#include "route/autoroute.h"
#include "route/route_line_cache.h"
#include "route/travel_route.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/route/line_walks.h"

namespace {

void Check(bool condition, const char* what) {
    testing_support::FuzzCheck(condition, "route_lines_fuzz", what);
}

}  // namespace

namespace testing_support {

RoutedLines RouteLinesOnce(const uint8_t* data, size_t size) {
    // Splits the input into the six part files of the map "fuzz-route" in the current folder.
    WriteMapFiles(data, size, "fuzz-route", "route_lines_fuzz");
    RoutedLines result;
    MapSet set;
    // Each OpenMap call gets its own writable 256-byte name buffer.
    char name[256] = "fuzz-route";
    // If either slot fails, opened stays false and lines stays 0, as for empty or junk input.
    if (!set.OpenMap(0, name)) return result;
    char again[256] = "fuzz-route";
    if (!set.OpenMap(1, again)) return result;
    result.opened = true;

    RouteLineCache cache;
    // The cache reads both open slots; every walk below compares it against the map line iterator.
    cache.Refresh(set);
    // Covers the whole int32 plane, so every line of both slots is walked. The three-street town
    // gives 6: three lines in each slot.
    const Window everything{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    LineRecord first;
    const std::vector<LineId> all = CacheLines(cache, everything);
    // The iterator is given the cache's count and fills first with the first line it meets; the
    // leg below uses that line. Equality compares order too.
    Check(IteratorLines(set, everything, all.size(), &first) == all,
          "the line cache walks other lines than the line iterator over everything");
    // With the line file cut to 512 + 42 + 20 bytes, each slot keeps one whole line, so this is 2.
    result.lines = static_cast<int64_t>(all.size());
    // The header is read from slot 0; if the select fails, the result is the count over
    // everything.
    if (!set.SelectMap(0)) return result;
    const int32_t x1 = set.Mp1().Header().minX, y1 = set.Mp1().Header().minY;
    const int32_t x2 = set.Mp1().Header().maxX, y2 = set.Mp1().Header().maxY;
    // Hostile headers may give a minimum above the maximum, so each pair is ordered. For example,
    // minX 5 and maxX 2 give x1 2 and x2 5.
    const Window box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    const auto middle = [](int32_t a, int32_t b) {
        // Adds in 64 bits, so two values near INT32_MAX average without wrapping.
        return static_cast<int32_t>((int64_t{a} + b) / 2);
    };
    const auto near = [](int32_t v, int32_t by) {
        // Clamps the shifted value into int32, so near(INT32_MAX, 1000) stays INT32_MAX.
        return static_cast<int32_t>(std::clamp<int64_t>(int64_t{v} + by, INT32_MIN, INT32_MAX));
    };
    std::vector<Window> windows = {
        box, {box.x1, box.y1, middle(box.x1, box.x2), middle(box.y1, box.y2)}};
    if (!all.empty()) {
        windows.push_back({near(first.x1, -1000), near(first.y1, -1000), near(first.x1, 1000),
                           near(first.y1, 1000)});
    }
    // Each window is checked the same way: the iterator is given the cached count and must give
    // the same lines in the same order.
    for (const Window& w : windows) {
        const std::vector<LineId> cached = CacheLines(cache, w);
        Check(IteratorLines(set, w, cached.size()) == cached,
              "the line cache walks other lines than the line iterator in a window");
    }

    // A leg between the two ends of the first line, over the set's own cache.
    if (!all.empty() && first.x1 != 0 && first.y1 != 0 && first.x2 != 0 && first.y2 != 0 &&
        (first.x1 != first.x2 || first.y1 != first.y2)) {
        // The condition above skips a first line with any zero end coordinate or with no length,
        // so such a map leaves routed false.
        TravelRoute route;
        Check(route.CreateFiles("fuzz-route") == 1 &&
                  route.OpenFiles("fuzz-route", platform::GENERIC_READ | platform::GENERIC_WRITE,
                                  platform::FILE_SHARE_READ) == 1,
              "the route files do not open");
        route.AddStop("FROM", MapPoint{first.x1, first.y1});
        route.AddStop("TO", MapPoint{first.x2, first.y2});
        {
            Autoroute autoroute(1000);
            autoroute.Init(route, set);
            autoroute.CalculateAllLegs();
        }
        RouteStopRecord stop;
        // Stop 1 is "TO", so its reached flag tells whether the leg got there.
        route.Stops().GetRecord(1, stop);
        result.routed = stop.reached != 0;
        // The bound is twice the 1000 given to Autoroute, plus two.
        Check(route.Path().Count() >= 0 && route.Path().Count() <= 2 * 1000 + 2,
              "a path longer than the graph");
        route.Close();
    }
    // The early returns above leave the set without this call.
    set.CloseAll();
    return result;
}

}  // namespace testing_support

// libFuzzer runs the target in a folder of its own.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_support::EnterFreshFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The result is dropped; libFuzzer takes 0 from every input.
    testing_support::RouteLinesOnce(data, size);
    return 0;
}
