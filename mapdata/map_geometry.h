// Values for map coordinates, passed around by the drawing, search and routing layers instead
// of loose pairs of integers.
//
// Map units are signed 32-bit integers offset by 1,000,000,000 (LambertProjection), X growing
// east and Y growing north. Widths, heights and midpoints are computed in 64 bits: two corners
// near the ends of the range are more than 2^31 apart.
#pragma once

#include <algorithm>
#include <cstdint>

struct MapPoint {
    int32_t x = 0;
    int32_t y = 0;

    friend constexpr bool operator==(const MapPoint&, const MapPoint&) = default;
};

// A rectangle of the map with both edges inside it; x1 <= x2 and y1 <= y2 once normalised.
struct MapRect {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;

    // The rectangle with the two corners in any order.
    static constexpr MapRect FromCorners(MapPoint a, MapPoint b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }

    constexpr int64_t Width() const { return int64_t{x2} - x1; }
    constexpr int64_t Height() const { return int64_t{y2} - y1; }
    // The midpoint, rounded toward minus infinity.
    constexpr MapPoint Center() const {
        return {static_cast<int32_t>((int64_t{x1} + x2) >> 1),
                static_cast<int32_t>((int64_t{y1} + y2) >> 1)};
    }
    constexpr bool Contains(MapPoint p) const {
        return p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2;
    }
    constexpr bool Intersects(const MapRect& other) const {
        return other.x1 <= x2 && other.x2 >= x1 && other.y1 <= y2 && other.y2 >= y1;
    }
    // The smallest rectangle holding both.
    constexpr MapRect Union(const MapRect& other) const {
        return {std::min(x1, other.x1), std::min(y1, other.y1), std::max(x2, other.x2),
                std::max(y2, other.y2)};
    }

    friend constexpr bool operator==(const MapRect&, const MapRect&) = default;
};
