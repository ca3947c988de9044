#include "mapdata/line_record.h"

#include <cstring>
#include <utility>

#include "mapdata/tools.h"

void LineRecord::Clear() {
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    flags = TRAFFIC_TWO_WAY << TRAFFIC_SHIFT;
    name1 = next1 = name2 = next2 = addressBlock = -1;
}

int16_t LineRecord::HasName(int32_t name) const {
    return (name1 == name || name2 == name) ? 1 : 0;
}

void LineRecord::SetNextForName(int32_t name, int32_t next) {
    if (name1 == name) {
        next1 = next;
    } else if (name2 == name) {
        next2 = next;
    }
}

int16_t LineRecord::ClipTo(const MapRect& window) {
    // The record is packed: clip copies of its ends.
    int32_t ax = x1;
    int32_t ay = y1;
    int32_t bx = x2;
    int32_t by = y2;
    if (Tools::ClipSegment(window.x1, window.y1, window.x2, window.y2, ax, ay, bx, by) == 0) {
        return 0;
    }
    // The clip orders the ends by x; keep them in the record's direction, so that a one-way
    // symbol keeps pointing the way of travel.
    const int64_t dx = int64_t{x2} - x1;
    const int64_t dy = int64_t{y2} - y1;
    if (dx * (int64_t{bx} - ax) + dy * (int64_t{by} - ay) < 0) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    x1 = ax;
    y1 = ay;
    x2 = bx;
    y2 = by;
    return 1;
}
