#include "serialhost/gga_position.h"

#include <cmath>
#include <vector>

#include "serialhost/nmea_fields.h"

namespace {

// Field indexes of a GGA sentence, the sentence name being field 0.
constexpr size_t kLatitude = 2;
constexpr size_t kNorthSouth = 3;
constexpr size_t kLongitude = 4;
constexpr size_t kEastWest = 5;
constexpr size_t kQuality = 6;

}  // namespace

float DegreesFromNmea(double value) {
    const float hundredths = static_cast<float>(value / 100);
    const float degrees = std::floor(hundredths);
    return degrees + (hundredths - degrees) * 100.0f / 60.0f;
}

std::optional<GgaPosition> ReadGgaPosition(std::string_view sentence) {
    const std::vector<std::string_view> f = SplitFields(sentence);
    if (f.size() <= kQuality) return std::nullopt;
    if (f[kQuality].empty() || f[kQuality] == "0") return std::nullopt;
    const std::optional<double> lat = DecimalField(f[kLatitude]);
    const std::optional<double> lon = DecimalField(f[kLongitude]);
    if (!lat || !lon) return std::nullopt;
    if (f[kNorthSouth] != "N" && f[kNorthSouth] != "S") return std::nullopt;
    if (f[kEastWest] != "E" && f[kEastWest] != "W") return std::nullopt;

    GgaPosition p;
    p.latitude = DegreesFromNmea(*lat);
    p.longitude = DegreesFromNmea(*lon);
    // A long run of digits is a finite double but no finite float (a 46-digit longitude gives
    // infinity, then NaN), and NaN passes any comparison that refuses: ask for the range.
    if (!(p.latitude <= 90.0f) || !(p.longitude <= 180.0f)) return std::nullopt;
    if (f[kNorthSouth] == "S") p.latitude = -p.latitude;
    if (f[kEastWest] == "W") p.longitude = -p.longitude;
    return p;
}
