/*
 * Writes floats as plain decimal text and joins latitude, longitude and speed class into one CR LF
 * line. FormatNumber rounds through printf's "%.6e" to seven significant digits, then places the
 * decimal point by the exponent.
 */
#include "serialhost/position_line.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string FormatNumber(float value) {
    // Negative zero writes a blank, not "-".
    std::string out = std::signbit(value) && value != 0.0f ? "-" : " ";
    const double magnitude = std::fabs(static_cast<double>(value));
    if (magnitude == 0.0 || !std::isfinite(magnitude)) return out + "0";

    // Seven significant digits, correctly rounded: "d.dddddde+XX".
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6e", magnitude);
    std::string digits;
    digits += buffer[0];
    // For 48.1173 the buffer is "4.811730e+01": digits "4811730", exponent read at offset 9 as 1.
    digits.append(buffer + 2, 6);
    const int exponent = std::atoi(buffer + 9);

    std::string whole;
    std::string fraction;
    // With exponent 1 the first two digits are whole and "11730" trims to "1173"; 0.5, exponent
    // -1, becomes whole "0" and fraction "5".
    if (exponent >= 0) {
        const size_t wholeDigits = static_cast<size_t>(exponent) + 1;
        if (wholeDigits >= digits.size()) {
            whole = digits + std::string(wholeDigits - digits.size(), '0');
        } else {
            whole = digits.substr(0, wholeDigits);
            fraction = digits.substr(wholeDigits);
        }
    } else {
        whole = "0";
        fraction = std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    out += whole;
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

std::string PositionLine(float latitude, float longitude, int32_t speedClass) {
    return FormatNumber(latitude) + " " + FormatNumber(longitude) + " " +
           FormatNumber(static_cast<float>(speedClass)) + " unit1\r\n";
}
