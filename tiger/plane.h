// The plane that the TIGER converter's network passes work on (tiger/network.h): metres
// east and north on a plane that touches the data's mean latitude, and the points as the import
// text writes them.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

#include "tiger/network.h"

namespace tiger {

inline constexpr double kPi = 3.14159265358979323846;
// Metres of one degree of latitude on a sphere of the earth's mean radius (6,371,008.8 m).
inline constexpr double kMetresPerDegree = 6371008.8 * kPi / 180.0;
// Points of the map are written with six decimals of a degree; two that round alike are one.
inline constexpr double kWrittenUnitsPerDegree = 1e6;

// Degrees of a great circle between two points, near enough over a few kilometres.
inline double DegreesApart(const LonLat& a, const LonLat& b) {
    const double scale = std::cos((a.lat + b.lat) / 2.0 * kPi / 180.0);
    const double dx = (a.lon - b.lon) * scale;
    const double dy = a.lat - b.lat;
    return std::sqrt(dx * dx + dy * dy);
}

struct Xy {
    double x;
    double y;
};

inline Xy Minus(Xy a, Xy b) {
    return {a.x - b.x, a.y - b.y};
}
inline double Dot(Xy a, Xy b) {
    return a.x * b.x + a.y * b.y;
}
inline double Length(Xy a) {
    return std::sqrt(Dot(a, a));
}

// Longitude and latitude to metres east and north on a plane that touches the data's mean
// latitude: good to a fraction of a metre over a county.
class Frame {
  public:
    explicit Frame(const std::vector<NetworkLine>& lines) {
        double sum = 0.0;
        size_t n = 0;
        for (const NetworkLine& line : lines) {
            for (const LonLat& p : line.points) {
                sum += p.lat;
                ++n;
            }
        }
        const double lat = n ? sum / static_cast<double>(n) : 0.0;
        east_ = kMetresPerDegree * std::max(std::cos(lat * kPi / 180.0), 0.01);
    }
    Xy ToXy(const LonLat& p) const { return {p.lon * east_, p.lat * kMetresPerDegree}; }
    LonLat ToLonLat(const Xy& p) const {
        return {std::clamp(p.x / east_, -180.0, 180.0),
                std::clamp(p.y / kMetresPerDegree, -90.0, 90.0)};
    }

  private:
    double east_;
};

// A point as the written text gives it (millionths of a degree of longitude and latitude).
using WrittenPoint = std::pair<int64_t, int64_t>;
inline WrittenPoint Written(const LonLat& p) {
    return {std::llround(p.lon * kWrittenUnitsPerDegree),
            std::llround(p.lat * kWrittenUnitsPerDegree)};
}

// Sets of points or lines joined one pair at a time; each set is named by its lowest member.
class UnionFind {
  public:
    explicit UnionFind(size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0); }
    size_t Find(size_t x) {
        while (parent_[x] != x) x = parent_[x] = parent_[parent_[x]];
        return x;
    }
    // Joins the sets of a and b; gives the root of the joined set.
    size_t Unite(size_t a, size_t b) {
        a = Find(a);
        b = Find(b);
        parent_[std::max(a, b)] = std::min(a, b);
        return std::min(a, b);
    }

  private:
    std::vector<size_t> parent_;
};

}  // namespace tiger
