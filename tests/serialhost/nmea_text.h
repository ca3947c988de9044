// NMEA sentences for tests, with checksums computed here rather than by the code under test.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// "$" + body + "*" + the two upper-case hex digits of the exclusive-or of the body.
std::string Sentence(std::string_view body);

// The example GGA sentence of the receiver manuals: 48 07.038 N, 11 31.000 E, quality 1.
inline constexpr const char* kMunichGga =
    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";

// The same position as the "S" and "W" halves, and one near Vancouver, one second apart.
inline const std::string kSouthWestGga =
    Sentence("GPGGA,123520,4807.038,S,01131.000,W,1,08,0.9,545.4,M,46.9,M,,");
inline const std::string kVancouverGga =
    Sentence("GPGGA,123521,4915.275,N,12306.846,W,1,08,0.9,545.4,M,46.9,M,,");
// The Munich sentence with a checksum one off.
inline constexpr const char* kMunichBadChecksumGga =
    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48";

// The position lines of those fixes followed by Vtg("000.0"), and of Vancouver followed by
// Vtg("027.5").
inline const std::string kMunichLine = " 48.1173  11.51667  0 unit1\r\n";
inline const std::string kSouthWestLine = "-48.1173 -11.51667  0 unit1\r\n";
inline const std::string kVancouverFastLine = " 49.25458 -123.1141  2 unit1\r\n";

// A VTG sentence with the given speed over ground in knots (and a km/h field that disagrees,
// so that a test sees which field is read).
std::string Vtg(std::string_view knots);

}  // namespace testing_support
