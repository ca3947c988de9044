// Distance units: miles and feet, or kilometres and metres, and the map scale in miles per
// 1,000,000 map units. Ten bytes of the settings file, packed, little-endian; the program-load
// value is miles, no small units, scale 5.0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#pragma pack(push, 1)
struct Units {
    static constexpr double kKmPerMile = 1.6093;
    static constexpr double kFeetPerMile = 5280.0;
    static constexpr double kMetresPerMile = 1609.3;

    uint8_t metric = 0;      // 0: miles and feet; 1: kilometres and metres (other values: miles)
    uint8_t smallUnits = 0;  // 1: every distance text uses feet or metres
    double scale = 5.0;      // miles per 1,000,000 map units

    bool IsMetric() const { return metric == 1; }

    // Map units for d miles (kilometres when metric); 0.0 when the scale is 0 or less.
    double DistanceToMap(double d) const;
    // Miles (kilometres when metric) for m map units.
    double MapToDistance(double m) const;
    // Feet (metres when metric) for m map units.
    double MapToSmall(double m) const;
    // Map units for f feet (metres when metric); 0.0 when the scale is 0 or less.
    double SmallToMap(double f) const;

    // "%.3lf mile(s)" / "%.3lf km" from 0.1 upwards, else "%.1lf ft" / "%.1lf m"; always the
    // small form when the small-units flag is set.
    std::string FormatDistance(double m) const;
    const char* DistanceName() const { return IsMetric() ? "km" : "mile(s)"; }
    const char* SmallDistanceName() const { return IsMetric() ? "m" : "ft"; }
    const char* CurrencyName() const { return IsMetric() ? " " : "$"; }
    const char* SpeedName() const { return IsMetric() ? "km/h" : "mph"; }
    const char* FuelEconomyName() const { return IsMetric() ? "km/L" : "mi/gal"; }
};
#pragma pack(pop)

static_assert(sizeof(Units) == 10);
static_assert(offsetof(Units, smallUnits) == 1);
static_assert(offsetof(Units, scale) == 2);
