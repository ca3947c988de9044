/*
 * Collects the lines of a window in two ways so the tests can compare them: IteratorLines drives
 * the map set's rectangle iterator and keeps only lines whose first end lies in the window, while
 * CacheLines keeps each line that the cache's first-end walk reports.
 */
#include "tests/route/line_walks.h"

#include "mapdata/map_iterators.h"
#include "mapdata/map_set.h"
#include "route/route_line_cache.h"

namespace testing_support {

std::vector<LineId> IteratorLines(MapSet& set, const Window& w, size_t bound, LineRecord* first) {
    std::vector<LineId> ids;
    int32_t n = -1;
    LineRecord line;
    LineRectIterator lines(n, line, w.x1, w.y1, w.x2, w.y2, set);
    // The `<=` lets one line past `bound` in, so a caller can see that the bound was passed.
    while (ids.size() <= bound && lines.Next()) {
        // The iterator can also give lines that only cross the window, so any whose first end lies
        // outside are skipped.
        if (line.x1 < w.x1 || line.x1 > w.x2 || line.y1 < w.y1 || line.y1 > w.y2) continue;
        if (first != nullptr && ids.empty()) *first = line;
        ids.emplace_back(set.CurrentSlot(), n);
    }
    return ids;
}

std::vector<LineId> CacheLines(RouteLineCache& cache, const Window& w) {
    std::vector<LineId> ids;
    cache.ForEachFirstEndIn(cache.Walk(w.x1, w.y1, w.x2, w.y2), w.x1, w.y1, w.x2, w.y2,
                            [&](int16_t slot, int32_t n, const LineRecord&) {
                                ids.emplace_back(slot, n);
                                // Returning true keeps the walk going to the end.
                                return true;
                            });
    return ids;
}

}  // namespace testing_support
