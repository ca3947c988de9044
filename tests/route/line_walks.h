// The lines of a window as the map line iterator gives them and as the route line cache gives
// them, for the tests and the fuzz target that hold the cache to the iterator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "mapdata/line_record.h"

class MapSet;
class RouteLineCache;

namespace testing_support {

struct Window {
    int32_t x1, y1, x2, y2;
};

using LineId = std::pair<int16_t, int32_t>;  // map slot, record

// The lines whose first end lies in the window, in the order the map line iterator gives the
// window's lines (at most `bound` and one more, so that a runaway walk ends); the first of them
// into `first` when given.
std::vector<LineId> IteratorLines(MapSet& set, const Window& w,
                                  size_t bound = std::numeric_limits<size_t>::max() - 1,
                                  LineRecord* first = nullptr);
// The same lines as the cache walks them.
std::vector<LineId> CacheLines(RouteLineCache& cache, const Window& w);

}  // namespace testing_support
