// The walks of MapSet over the lines, points, names and address blocks of the current map.
#include <cstdint>

#include "mapdata/line_key_tree.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"

namespace {

// The index after i in a walk: 0 for a negative i (the start).
int32_t After(int32_t i) {
    return i < 0 ? 0 : i + 1;
}

}  // namespace

int16_t MapSet::NextPoint(int32_t& i, PointRecord& point) {
    if (i >= Mp4().Count()) return 0;
    i = After(i);
    if (i >= Mp4().Count()) return 0;
    return Mp4().ReadCached(i, point);
}

int16_t MapSet::NextPointInRect(int32_t& i, PointRecord& point, int32_t x1, int32_t y1, int32_t x2,
                                int32_t y2) {
    while (NextPoint(i, point)) {
        if (!point.IsDeleted() && Tools::PointInRect(point.x, point.y, x1, y1, x2, y2)) return 1;
    }
    return 0;
}

int16_t MapSet::NextName(int32_t& i, NameRecord& name) {
    const int32_t count = Mp3().Count();
    while (i < count) {
        i = After(i);
        if (i >= count || !Mp3().ReadCached(i, name)) return 0;
        if (!name.Text().empty()) return 1;
    }
    return 0;
}

int16_t MapSet::NextBoundaryName(int32_t& i, NameRecord& name) {
    if (i < 0) boundarySteps_ = 0;
    const int32_t next = i < 0 ? Mp3().Header().boundaryHead : name.nextBoundary;
    // Each name stands in the chain once: more steps than names means a loop.
    if (next < 0 || next >= Mp3().Count() || boundarySteps_ >= Mp3().Count()) return 0;
    ++boundarySteps_;
    if (!Mp3().Read(next, name)) return 0;
    i = next;
    return 1;
}

int16_t MapSet::NextLineInWindowStep(int32_t& i, LineRecord& line, int32_t ymin, int32_t ymax) {
    // A line may dip below its key by up to the sort size. The sum is taken wide: a window
    // reaching the top of the coordinate range must not wrap round to a negative key.
    const int32_t highKey = Tools::Saturate32(int64_t{ymax} + Mp1().Header().sortSize);
    while (StepLineInWindow(i, line, ymin, highKey)) {
        if (!line.IsDeleted()) return 1;
    }
    return 0;
}

int16_t MapSet::StepLineInWindow(int32_t& i, LineRecord& line, int32_t lowKey, int32_t highKey) {
    const int32_t count = Mp1().Count();
    const int32_t sorted = Mp1().Header().sortedCount;
    if (i < 0) {
        // The first line is taken whatever its key; a map without lines has none to take.
        i = FindKey(highKey);
        return (i < count && Mp1().ReadCached(i, line)) ? 1 : 0;
    }
    if (i >= count - 1) return 0;
    ++i;
    if (!Mp1().ReadCached(i, line)) return 0;
    if (LineKey(line) >= lowKey) return 1;
    if (i >= sorted) return 1;  // the unsorted tail is walked whole
    // The sorted part has passed below the window: go on with the tail.
    i = sorted;
    return (i < count && Mp1().ReadCached(i, line)) ? 1 : 0;
}

int32_t MapSet::FindKey(int32_t key) {
    int32_t sorted = Mp1().Header().sortedCount;
    if (sorted > Mp1().Count()) sorted = Mp1().Count();
    return FindKeyAmong(sorted, key, [this](int32_t i) {
        LineRecord line;
        Mp1().ReadCached(i, line);
        return LineKey(line);
    });
}

int32_t MapSet::NextLineOfName(int32_t name, const LineRecord& line, int32_t current) {
    int32_t next = -1;
    if (line.name1 == name) {
        next = line.next1;
    } else if (line.name2 == name) {
        next = line.next2;
    }
    return next > current ? next : -1;
}

int32_t MapSet::NextLiveLine(int32_t current) {
    const int32_t count = Mp1().Count();
    LineRecord line;
    for (int32_t i = After(current); i < count; ++i) {
        if (!Mp1().ReadCached(i, line)) return -2;
        if (!line.IsDeleted()) return i;
    }
    return -2;
}

int16_t MapSet::NextAddressBlock(int32_t& i, AddressBlockRecord& block) {
    if (i >= Mp2().Count()) return 0;
    i = After(i);
    if (i >= Mp2().Count()) return 0;
    return Mp2().ReadCached(i, block);
}
