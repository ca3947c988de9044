// Geometry functions of Tools on map coordinates (signed 32-bit) and 16-bit screen coordinates.
#include <algorithm>
#include <cmath>
#include <utility>

#include "mapdata/tools.h"

namespace {

// a <= v <= b or b <= v <= a.
bool Between(double v, double a, double b) {
    return (a <= v && v <= b) || (b <= v && v <= a);
}

template <class T>
void Normalize(T& x1, T& y1, T& x2, T& y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
}

template <class T>
void Clamp(T& x, T& y, T x1, T y1, T x2, T y2) {
    Normalize(x1, y1, x2, y2);
    x = std::clamp(x, x1, x2);
    y = std::clamp(y, y1, y2);
}

template <class T>
void Extend(T x, T y, T& minx, T& miny, T& maxx, T& maxy) {
    // An all-zero box counts as empty, so the first point sets all four corners.
    if (minx == 0 && miny == 0 && maxx == 0 && maxy == 0) {
        minx = maxx = x;
        miny = maxy = y;
        return;
    }
    // The box is ordered first so that min and max compare against its real corners.
    Normalize(minx, miny, maxx, maxy);
    minx = std::min(minx, x);
    miny = std::min(miny, y);
    maxx = std::max(maxx, x);
    maxy = std::max(maxy, y);
}

// 1 when the segment meets the segment's partner's box widened by 1 map unit on every side.
int16_t MeetsWidenedBox(int32_t bx1, int32_t by1, int32_t bx2, int32_t by2, int32_t sx1,
                        int32_t sy1, int32_t sx2, int32_t sy2) {
    // Widening by one unit keeps segments that pass within rounding distance of the box;
    // Saturate32 holds the widened edges inside the 32-bit range.
    Normalize(bx1, by1, bx2, by2);
    return Tools::SegmentIntersectsRect(Tools::Saturate32(int64_t{bx1} - 1),
                                        Tools::Saturate32(int64_t{by1} - 1),
                                        Tools::Saturate32(int64_t{bx2} + 1),
                                        Tools::Saturate32(int64_t{by2} + 1), sx1, sy1, sx2, sy2);
}

bool InBox(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return Tools::PointInRect(x, y, x1, y1, x2, y2) == 1;
}

// Shared by the 16-bit and 32-bit forms; T is the coordinate type of the results.
template <class T>
int16_t Intersect(int32_t a1x, int32_t a1y, int32_t a2x, int32_t a2y, int32_t b1x, int32_t b1y,
                  int32_t b2x, int32_t b2y, T& x, T& y, int16_t mode) {
    // 1. Shared end points.
    const std::pair<int32_t, int32_t> ends[4][2] = {{{a1x, a1y}, {b1x, b1y}},
                                                    {{a1x, a1y}, {b2x, b2y}},
                                                    {{a2x, a2y}, {b1x, b1y}},
                                                    {{a2x, a2y}, {b2x, b2y}}};
    // The four pairings of end points are checked before any slope math, so segments that touch at
    // an end never reach the parallel test.
    for (const auto& pair : ends) {
        if (pair[0] == pair[1]) {
            x = static_cast<T>(pair[0].first);
            y = static_cast<T>(pair[0].second);
            return mode == 1 ? 0 : 1;
        }
    }
    // 2. Mode 0 asks only for shared ends.
    if (mode == 0) return 0;
    // 3. Each segment must reach the other's box widened by 1.
    if (MeetsWidenedBox(a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y) == 0) return 0;
    // Both directions must pass, and either one failing rejects the pair before any slopes are
    // computed.
    if (MeetsWidenedBox(b1x, b1y, b2x, b2y, a1x, a1y, a2x, a2y) == 0) return 0;
    // 4. Slopes within 2 % count as parallel.
    double dxA = double(a2x) - a1x;
    double dxB = double(b2x) - b1x;
    // A vertical segment gets a tiny dx and so a very large slope, e.g. dy 10 gives 1e13.
    if (dxA == 0) dxA = 1e-12;
    if (dxB == 0) dxB = 1e-12;
    const double mA = (double(a2y) - a1y) / dxA;
    const double mB = (double(b2y) - b1y) / dxB;
    // The second form covers negative slopes, where 0.98 and 1.02 swap the bounds: mB = -10
    // accepts mA from -10.2 to -9.8 as parallel, and mB = 2 accepts 1.96 to 2.04.
    if ((mB * 0.98 <= mA && mA <= mB * 1.02) || (mA <= mB * 0.98 && mB * 1.02 <= mA)) return 0;
    // 5. x of the crossing of the two lines.
    const double bA = a1y - a1x * mA;
    const double bB = b1y - b1x * mB;
    double divisor = mA - mB;
    // This keeps the division finite when the slopes differ only by rounding.
    if (std::fabs(divisor) <= 1e-20) divisor = 1e-20;
    const double cx = (bB - bA) / divisor;
    // Adding 0.5 before truncating rounds non-negative values to the nearest integer (3.6 gives
    // 4); a negative value such as -3.6 gives -3.
    x = Tools::Trunc<T>(cx + 0.5);
    // 6. y on the flatter line, which is the better conditioned one.
    const double cy =
        std::fabs(mB) <= std::fabs(mA) ? (cx - b1x) * mB + b1y : (cx - a1x) * mA + a1y;
    y = Tools::Trunc<T>(cy + 0.5);
    // 7. The crossing must lie on both segments (their boxes, edges included).
    return InBox(x, y, a1x, a1y, a2x, a2y) && InBox(x, y, b1x, b1y, b2x, b2y) ? 1 : 0;
}

}  // namespace

void Tools::NormalizeRect(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
    Normalize(x1, y1, x2, y2);
}

void Tools::NormalizeRect16(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) {
    Normalize(x1, y1, x2, y2);
}

int16_t Tools::PointInRect(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Normalize(x1, y1, x2, y2);
    return x1 <= x && x <= x2 && y1 <= y && y <= y2 ? 1 : 0;
}

void Tools::ClampToRect(int32_t& x, int32_t& y, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Clamp(x, y, x1, y1, x2, y2);
}

void Tools::ClampToRect16(int16_t& x, int16_t& y, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    Clamp(x, y, x1, y1, x2, y2);
}

double Tools::ProjectOnSegment(int32_t px, int32_t py, int32_t x1, int32_t y1, int32_t x2,
                               int32_t y2, int32_t& fx, int32_t& fy) {
    // The ends are ordered by x here only to get the slope; the clamp below uses the original
    // ends.
    double ax = x1, ay = y1, bx = x2, by = y2;
    if (ax > bx) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    // The line m x - y + b = 0; a vertical segment gets a huge slope through the 1e-20.
    const double m = (by - ay) / ((bx - ax) + 1e-20);
    const double b = ay - m * ax;
    const double d = 1.0 / (m * m + 1.0 + 1e-20);
    // This is the foot on the line y = m x + b: segment (0,0)-(10,0) has m = 0, b = 0 and d = 1,
    // so the point (3,4) gives the foot (3,0) and the distance 4.
    fx = Tools::Trunc<int32_t>((px + m * py - m * b) * d + 0.5);
    fy = Tools::Trunc<int32_t>((m * px + m * m * py + b) * d + 0.5);
    // Past an end of the segment both coordinates leave its box, so the clamp moves a foot beyond
    // an end onto that end.
    ClampToRect(fx, fy, x1, y1, x2, y2);
    return Distance(px, py, fx, fy);
}

int16_t Tools::ClipSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t& sx1,
                           int32_t& sy1, int32_t& sx2, int32_t& sy2) {
    // 1. Both ends beyond the same edge.
    if (sx1 < x1 && sx2 < x1) return 0;
    if (sx1 > x2 && sx2 > x2) return 0;
    if (sy1 > y2 && sy2 > y2) return 0;
    if (sy1 < y1 && sy2 < y1) return 0;
    // 2. Both ends inside.
    if (x1 <= sx1 && sx1 <= x2 && y1 <= sy1 && sy1 <= y2 && x1 <= sx2 && sx2 <= x2 && y1 <= sy2 &&
        sy2 <= y2)
        return 1;
    // 3. Slope and inverse slope; 16000 stands in for the infinite one.
    double m, inverse;
    // Horizontal and vertical segments are caught here, before the division, so neither divides by
    // zero.
    if (sy1 == sy2) {
        m = 0.0;
        inverse = 16000.0;
    } else if (sx1 == sx2) {
        m = 16000.0;
        inverse = 0.0;
    } else {
        m = (double(sy2) - sy1) / (double(sx2) - sx1);
        inverse = 1.0 / m;
    }
    int16_t inside = 0;
    // 4. Cut at the vertical edges, ends ordered by x.
    if (sx1 > sx2) {
        std::swap(sx1, sx2);
        std::swap(sy1, sy2);
    }
    // After the swap sx1 <= sx2, so the left edge can move only the left end and the right edge
    // only the right end. E.g. (-5,0)-(5,10) in (0,0)-(10,10) becomes (0,5)-(5,10).
    if (sx1 <= x1 && x1 <= sx2) {
        const double y = (double(x1) - sx1) * m + sy1;
        sx1 = x1;
        sy1 = Tools::Trunc<int32_t>(y);
        // Each cut that lands within the other edge's span sets inside; cuts that land outside
        // move the ends but leave inside at 0.
        if (Between(y, y1, y2)) inside = 1;
    }
    if (sx1 <= x2 && x2 <= sx2) {
        // The line is measured from the end that may have just been cut; that end still lies on
        // the same line, give or take the truncation.
        const double y = (double(x2) - sx1) * m + sy1;
        sx2 = x2;
        sy2 = Tools::Trunc<int32_t>(y);
        if (Between(y, y1, y2)) inside = 1;
    }
    // 5. Cut at the horizontal edges, ends ordered by y.
    if (sy1 > sy2) {
        std::swap(sx1, sx2);
        std::swap(sy1, sy2);
    }
    if (sy1 <= y1 && y1 <= sy2) {
        const double x = (double(y1) - sy1) * inverse + sx1;
        sx1 = Tools::Trunc<int32_t>(x);
        sy1 = y1;
        if (Between(x, x1, x2)) inside = 1;
    }
    if (sy1 <= y2 && y2 <= sy2) {
        const double x = (double(y2) - sy1) * inverse + sx1;
        sx2 = Tools::Trunc<int32_t>(x);
        sy2 = y2;
        if (Between(x, x1, x2)) inside = 1;
    }
    return inside;
}

int16_t Tools::SegmentIntersectsRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t sx1,
                                     int32_t sy1, int32_t sx2, int32_t sy2) {
    Normalize(x1, y1, x2, y2);
    return ClipSegment(x1, y1, x2, y2, sx1, sy1, sx2, sy2);
}

int16_t Tools::SegmentBoxOverlapsRect(int32_t sx1, int32_t sy1, int32_t sx2, int32_t sy2,
                                      int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (sx1 < x1 && sx2 < x1) return 0;
    if (sx1 > x2 && sx2 > x2) return 0;
    if (sy1 < y1 && sy2 < y1) return 0;
    if (sy1 > y2 && sy2 > y2) return 0;
    return 1;
}

int16_t Tools::XAtY(int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t& x) {
    // Only a y beyond both ends gives 0, so a horizontal segment lying on y gives x1.
    if ((y < y1 && y < y2) || (y > y1 && y > y2)) return 0;
    if (y == y1) {
        x = x1;
        return 1;
    }
    if (y == y2) {
        x = x2;
        return 1;
    }
    // E.g. (0,0)-(10,20) at y = 5 gives 5 * 10 / 20 = 2.5, truncated to 2.
    x = Tools::Trunc<int32_t>((double(y) - y1) * (double(x2) - x1) / (double(y2) - y1) + x1);
    return 1;
}

void Tools::ExtendBounds(int32_t x, int32_t y, int32_t& minx, int32_t& miny, int32_t& maxx,
                         int32_t& maxy) {
    if (x == 0 || y == 0) return;  // an item without a position
    Extend(x, y, minx, miny, maxx, maxy);
}

void Tools::ExtendBounds16(int16_t x, int16_t y, int16_t& minx, int16_t& miny, int16_t& maxx,
                           int16_t& maxy) {
    Extend(x, y, minx, miny, maxx, maxy);
}

int16_t Tools::IntersectSegments16(int16_t a1x, int16_t a1y, int16_t a2x, int16_t a2y, int16_t b1x,
                                   int16_t b1y, int16_t b2x, int16_t b2y, int16_t& x, int16_t& y,
                                   int16_t mode) {
    return Intersect<int16_t>(a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y, x, y, mode);
}

int16_t Tools::IntersectSegments(int32_t a1x, int32_t a1y, int32_t a2x, int32_t a2y, int32_t b1x,
                                 int32_t b1y, int32_t b2x, int32_t b2y, int32_t& x, int32_t& y,
                                 int16_t mode) {
    return Intersect<int32_t>(a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y, x, y, mode);
}

double Tools::LeadingDigitValue(double v) {
    if (v == 0.0) return 0.0;
    // For 345, e = 2 and 3.45 is floored to 3, which gives 300; for 0.047, e = -2 and the result
    // is 0.04.
    const double e = std::floor(std::log10(v));
    // The 1e-10 nudges the scale up, so that an exact power such as 1000 scales to just above 1
    // rather than just below it and does not floor to 0.
    return std::floor(std::pow(10.0, -e + 1e-10) * v) * std::pow(10.0, e);
}
