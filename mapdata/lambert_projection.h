// Lambert conformal conic projection with two standard parallels on the Clarke 1866 ellipsoid,
// between latitude/longitude (decimal degrees, north and east positive) and map units: metres
// from the projection origin times `scale`, plus the false origin 1,000,000,000 on both axes.
// Also the degree/radian and degree/minute/second conversions and the degree text parser.
#pragma once

#include <cstdint>

class LambertProjection {
  public:
    // Map units of the false origin (the projection origin's X and Y).
    static constexpr double FALSE_ORIGIN = 1e9;

    // lat1, lat2: standard parallels; lat0, lon0: origin (degrees); mileScale: miles per
    // 1,000,000 map units. 0 for a latitude outside (-90, 90), lon0 outside (-360, 360),
    // mileScale <= 0, or parallels of equal absolute value (equal, or mirrored about the
    // equator), which give no cone.
    int16_t Setup(double lat1, double lat2, double lat0, double lon0, double mileScale);

    // 0 for lat outside (-90, 90), lon outside (-360, 360), a result that does not fit the
    // map's coordinate range 1..2147483647, or no successful Setup (X and Y are then left as
    // they were).
    int16_t ToMap(int32_t& x, int32_t& y, double lat, double lon) const;
    // 0 only when the result is not a number (no successful Setup).
    int16_t ToLatLong(int32_t x, int32_t y, double& lat, double& lon) const;

    // pi * d * 2 * 0.00277777777 after taking 360 off while d > 360. The constant 1/360 is cut
    // after eleven decimals (about 3 parts in 10^9 low); existing maps were projected with it,
    // so it stays.
    static double DegreesToRadians(double d);
    // r * 360 / 2pi, then 360 taken off while above 360. Negative values are not reduced.
    static double RadiansToDegrees(double r);
    // Degrees, minutes, seconds of abs(v); the degrees carry the sign of v.
    static void DecimalToDms(double v, double& d, double& m, double& s);
    // abs(d) + m / 60 + s / 3600, negated when d < 0.
    static void DmsToDecimal(double d, double m, double s, double& v);
    // "34.5" or "34:30:00" (degrees:minutes:seconds). A leading '-' makes the value negative,
    // also when the degrees are 0 ("-0:30:00" is -0.5). 1 / 0; value 0 on failure.
    static int16_t ParseDegrees(const char* text, double& value);

  private:
    double T(double phi) const;  // t(phi) of the ellipsoid
    double M(double phi) const;  // m(phi) = cos phi / sqrt(1 - e^2 sin^2 phi)

    double a_ = 6378206.4;    // semi-major axis, metres
    double e_ = 0.0822719;    // eccentricity
    double e2_ = 0.00676866;  // eccentricity squared, as stored (not e_ * e_)
    double n_ = 0.0;          // cone constant
    double f_ = 0.0;          // scale constant F
    double rho0_ = 0.0;       // radius of the origin latitude, metres
    double lon0_ = 0.0;       // central meridian, degrees
    double scale_ = 0.0;      // map units per metre
};
