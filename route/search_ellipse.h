// The ellipse around the two stops of a leg that bounds the lines Autoroute may load. Map units;
// the axis runs along `slope` (dy/dx); a semi-axis along it, b across it.
#pragma once

#include <cstdint>

#include "mapdata/tools.h"

struct SearchEllipse {
    int32_t cx = 0;
    int32_t cy = 0;
    int32_t a = 0;
    int32_t b = 0;
    double slope = 0.0;
    int32_t focus1x = 0, focus1y = 0;
    int32_t focus2x = 0, focus2y = 0;
    int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    double majorAxis = 0.0;  // 2 x max(a, b)
    int32_t cachedX = 0, cachedY = 0;
    int16_t cachedResult = -1;  // -1: nothing cached

    // Stores the shape (a semi-axis <= 0 becomes 1), computes the bounding box from points of
    // the outline, the foci and the major axis, and empties the cache.
    void Set(int32_t centreX, int32_t centreY, int32_t semiA, int32_t semiB, double axisSlope);
    void GetBox(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const;
    int16_t InBox(int32_t x, int32_t y) const {
        return x >= minX && x <= maxX && y >= minY && y <= maxY ? 1 : 0;
    }
    // 1 when the point lies in the box and its distances to the foci sum to at most the major
    // axis. The last point's answer is kept, as the area passes ask about one point in a row.
    // Inline: the area passes ask it of every line of the area.
    int16_t Contains(int32_t x, int32_t y) {
        if (cachedResult >= 0 && x == cachedX && y == cachedY) return cachedResult;
        cachedX = x;
        cachedY = y;
        int16_t result = 0;
        if (InBox(x, y)) {
            const double d1 = Tools::Distance(x, y, focus1x, focus1y);
            if (d1 <= majorAxis && d1 + Tools::Distance(x, y, focus2x, focus2y) <= majorAxis) {
                result = 1;
            }
        }
        cachedResult = result;
        return result;
    }
};
