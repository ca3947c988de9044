// NMEA sentences for tests, with checksums computed here rather than by the code under test.
#pragma once

#include <string>
#include <string_view>

namespace serialhost_test {

// "$" + body + "*" + the two upper-case hex digits of the exclusive-or of the body.
std::string Sentence(std::string_view body);

// The example GGA sentence of the receiver manuals: 48 07.038 N, 11 31.000 E, quality 1.
inline constexpr const char* kMunichGga =
    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";

// A VTG sentence with the given speed over ground in knots (and a km/h field that disagrees,
// so that a test sees which field is read).
std::string Vtg(std::string_view knots);

}  // namespace serialhost_test
