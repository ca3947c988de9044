// The one line that the host hands to the map program: latitude, longitude, speed class and
// the name "unit1", as a latitude/longitude position list without a header.
#pragma once

#include <cstdint>
#include <string>

// A number as the line writes it: a blank when it is not negative, else "-", then the value
// with at most 7 significant digits in plain decimal notation, without trailing zeros or a
// trailing point (48.1173, 11.51667, 0.5, 123456.8).
std::string FormatNumber(float value);

// ' 48.1173  11.51667  0 unit1' followed by CR LF.
std::string PositionLine(float latitude, float longitude, int32_t speedClass);
