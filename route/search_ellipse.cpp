/*
 * Builds a search ellipse from its centre, semi-axes and the slope of its first axis. Set samples
 * points on the outline into an integer bounding box, which GetBox returns, and places both foci
 * on the longer axis.
 */
#include "route/search_ellipse.h"

#include <cmath>

#include "mapdata/tools.h"

namespace {

// Widens the box to hold the point; the first point into an all-zero box sets it.
void Extend(SearchEllipse& e, double x, double y) {
    const auto ix = Tools::Trunc<int32_t>(x);
    const auto iy = Tools::Trunc<int32_t>(y);
    // Set zeroes the box first, so the first point replaces it instead of widening a box that
    // holds the origin.
    if (e.minX == 0 && e.maxX == 0 && e.minY == 0 && e.maxY == 0) {
        e.minX = e.maxX = ix;
        e.minY = e.maxY = iy;
        return;
    }
    if (ix < e.minX) e.minX = ix;
    if (ix > e.maxX) e.maxX = ix;
    if (iy < e.minY) e.minY = iy;
    if (iy > e.maxY) e.maxY = iy;
}

}  // namespace

void SearchEllipse::Set(int32_t centreX, int32_t centreY, int32_t semiA, int32_t semiB,
                        double axisSlope) {
    cx = centreX;
    cy = centreY;
    a = semiA;
    b = semiB;
    slope = axisSlope;
    cachedResult = -1;
    // A semi-axis below 1 becomes 1.
    if (a <= 0) a = 1;
    if (b <= 0) b = 1;

    minX = maxX = minY = maxY = 0;
    const double theta = std::atan(slope);
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double da = a;
    const double db = b;
    // The steps crowd towards f = 1, where the width w changes fastest. Each u gives four points,
    // mirrored across both axes and then turned by theta. For example, a = 10, b = 5 and slope 0
    // give (cx, cy ± 5) at f = 0 and (cx ± 10, cy) at f = 1.
    for (const double f : {0.0, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 0.9375, 0.96875, 1.0}) {
        double u = f * da;
        if (u > da) u = da;
        const double root = 1.0 - (u * u) / (da * da);
        const double w = root <= 0.0 ? 0.0 : db * std::sqrt(root);
        Extend(*this, cx + u * c - w * s, cy + u * s + w * c);
        Extend(*this, cx - u * c - w * s, cy - u * s + w * c);
        Extend(*this, cx + u * c + w * s, cy + u * s - w * c);
        Extend(*this, cx - u * c + w * s, cy - u * s - w * c);
    }

    double focal = 0.0;
    double angle = theta;
    // The focal distance is sqrt(a² − b²); a = 5 and b = 3 give 4. When b is longer, the foci lie
    // a quarter turn from theta.
    if (a >= b) {
        focal = std::sqrt(da * da - db * db);
    } else {
        focal = std::sqrt(db * db - da * da);
        angle = theta + 1.57079632675;
    }
    focus1x = Tools::Trunc<int32_t>(cx + focal * std::cos(angle));
    focus1y = Tools::Trunc<int32_t>(cy + focal * std::sin(angle));
    focus2x = Tools::Trunc<int32_t>(cx - focal * std::cos(angle));
    focus2y = Tools::Trunc<int32_t>(cy - focal * std::sin(angle));
    majorAxis = 2.0 * (a > b ? da : db);
}

void SearchEllipse::GetBox(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const {
    x1 = minX;
    y1 = minY;
    x2 = maxX;
    y2 = maxY;
}
