#include "mapdata/lambert_projection.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

namespace {

constexpr double HALF_PI = std::numbers::pi / 2.0;
constexpr double METRES_PER_MILE = 0.3048 * 5280.0;
// A map coordinate is an i32 and 0 means "no position".
constexpr double MIN_MAP_UNIT = 1.0;
constexpr double MAX_MAP_UNIT = 2147483647.0;

bool InOpenRange(double v, double limit) {
    return v > -limit && v < limit;
}

bool FitsMapRange(double v) {
    return v >= MIN_MAP_UNIT && v <= MAX_MAP_UNIT;
}

}  // namespace

double LambertProjection::T(double phi) const {
    const double s = std::sin(phi);
    return std::sqrt(((1.0 - s) / (1.0 + s)) * std::pow((1.0 + e_ * s) / (1.0 - e_ * s), e_));
}

double LambertProjection::M(double phi) const {
    const double s = std::sin(phi);
    return std::cos(phi) / std::sqrt(1.0 - e2_ * s * s);
}

int16_t LambertProjection::Setup(double lat1, double lat2, double lat0, double lon0,
                                 double mileScale) {
    if (!InOpenRange(lat1, 90.0) || !InOpenRange(lat2, 90.0) || !InOpenRange(lat0, 90.0) ||
        !InOpenRange(lon0, 360.0) || !(mileScale > 0.0) || std::fabs(lat1) == std::fabs(lat2)) {
        return 0;
    }
    lon0_ = lon0;
    const double phi1 = DegreesToRadians(lat1);
    const double phi2 = DegreesToRadians(lat2);
    const double phi0 = DegreesToRadians(lat0);
    n_ = (std::log(M(phi1)) - std::log(M(phi2))) / (std::log(T(phi1)) - std::log(T(phi2)));
    f_ = M(phi1) / (n_ * std::pow(T(phi1), n_));
    rho0_ = a_ * f_ * std::pow(T(phi0), n_);
    scale_ = 1e6 / (mileScale * METRES_PER_MILE);
    return 1;
}

int16_t LambertProjection::ToMap(int32_t& x, int32_t& y, double lat, double lon) const {
    if (!InOpenRange(lat, 90.0) || !InOpenRange(lon, 360.0)) return 0;
    if (!(scale_ > 0.0)) return 0;  // no successful Setup: every point would be the origin
    const double rho = a_ * f_ * std::pow(T(DegreesToRadians(lat)), n_);
    double delta = lon - lon0_;
    if (delta > 180.0) delta -= 360.0;
    if (delta < -180.0) delta += 360.0;
    const double theta = DegreesToRadians(n_ * delta);
    const double mx = std::trunc(rho * std::sin(theta) * scale_ + FALSE_ORIGIN);
    const double my = std::trunc((rho0_ - rho * std::cos(theta)) * scale_ + FALSE_ORIGIN);
    // A point too far from the origin for the map's scale does not fit an i32 (nor may it land
    // on 0, "no position"): refuse it rather than let the conversion wrap.
    if (!FitsMapRange(mx) || !FitsMapRange(my)) return 0;
    x = static_cast<int32_t>(mx);
    y = static_cast<int32_t>(my);
    return 1;
}

int16_t LambertProjection::ToLatLong(int32_t x, int32_t y, double& lat, double& lon) const {
    const double mx = (x - FALSE_ORIGIN) / scale_;
    const double my = (y - FALSE_ORIGIN) / scale_;
    // On a cone that opens to the south (n < 0: parallels in the southern hemisphere) F, rho0
    // and every radius are negative; the radius takes that sign, and the angle is the same
    // expression for both cones (the two sign changes cancel).
    double rho = std::sqrt((rho0_ - my) * (rho0_ - my) + mx * mx);
    if (n_ < 0.0) rho = -rho;
    const double theta = std::atan(mx / (rho0_ - my));
    const double t = std::pow(rho / (a_ * f_), 1.0 / n_);
    double phi = HALF_PI - 2.0 * std::atan(t);
    double result = phi;
    for (int i = 0; i < 10; ++i) {
        const double s = e_ * std::sin(phi);
        const double next =
            HALF_PI - 2.0 * std::atan(t * std::pow((1.0 - s) / (1.0 + s), e_ / 2.0));
        result = next;
        if (std::fabs(next - phi) < 1e-7) break;
        phi = next;
    }
    lat = RadiansToDegrees(result);
    lon = RadiansToDegrees(theta) / n_ + lon0_;
    if (std::isnan(lat) || std::isnan(lon)) return 0;
    return 1;
}

double LambertProjection::DegreesToRadians(double d) {
    // Equal to taking 360 off one step at a time, without looping over huge values.
    if (std::isfinite(d) && d > 360.0) d -= 360.0 * std::ceil((d - 360.0) / 360.0);
    return std::numbers::pi * d * 2.0 * 0.00277777777;
}

double LambertProjection::RadiansToDegrees(double r) {
    double d = r * 360.0 / 6.283185307179586;
    if (std::isfinite(d) && d > 360.0) d -= 360.0 * std::ceil((d - 360.0) / 360.0);
    return d;
}

void LambertProjection::DecimalToDms(double v, double& d, double& m, double& s) {
    const double av = std::fabs(v);
    d = std::floor(av);
    m = std::floor((av - d) * 60.0);
    s = ((av - d) - m / 60.0) * 3600.0;
    if (v < 0.0) d = -d;
}

void LambertProjection::DmsToDecimal(double d, double m, double s, double& v) {
    v = std::fabs(d) + m / 60.0 + s / 3600.0;
    if (d < 0.0) v = -v;
}

int16_t LambertProjection::ParseDegrees(const char* text, double& value) {
    value = 0.0;
    if (text == nullptr) return 0;
    if (std::strchr(text, ':') == nullptr) {
        double v = 0.0;
        if (std::sscanf(text, "%lf", &v) != 1) return 0;
        value = v;
        return 1;
    }
    double d = 0.0, m = 0.0, s = 0.0;
    if (std::sscanf(text, "%lf:%lf:%lf", &d, &m, &s) != 3) return 0;
    // The sign belongs to the whole text: "-0:30:00" is half a degree south or west, which the
    // degrees alone (-0) cannot carry.
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
    DmsToDecimal(std::fabs(d), m, s, value);
    if (*p == '-') value = -value;
    return 1;
}
