// The position of a GGA sentence (time, latitude, N/S, longitude, E/W, fix quality, ...).
#pragma once

#include <optional>
#include <string_view>

// Degrees, south and west negative, in single precision as they are written.
struct GgaPosition {
    float latitude = 0;
    float longitude = 0;
};

// Degrees from an NMEA angle field ddmm.mmmm or dddmm.mmmm: the whole degrees of value / 100
// plus the rest of it as minutes, worked in single precision.
float DegreesFromNmea(double value);

// The position of a GGA sentence, or nothing when the receiver has no fix (quality 0 or
// empty), a position field is empty or malformed, the hemisphere is not N/S or E/W, or the
// latitude is above 90 or the longitude above 180 degrees. The checksum is not checked here.
std::optional<GgaPosition> ReadGgaPosition(std::string_view sentence);
