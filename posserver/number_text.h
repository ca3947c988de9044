// Reading and writing the numbers of vehicle datagrams and position lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reads a decimal integer leniently: leading white space is skipped, then an optional sign and
// the digits up to the first other character; text without digits reads as 0. Nothing when
// the value does not fit 32 bits.
std::optional<int32_t> ReadInteger(std::string_view text);

// Reads a decimal number leniently in the same way (sign, digits, a point, digits and an
// exponent "e" with digits). Nothing when the value is not finite.
std::optional<double> ReadNumber(std::string_view text);

// `value` with at most `digits` (1 to 17) significant digits as printf's "%.*g" gives it,
// trailing zeros dropped and the point kept after a whole number: -123.12345 gives
// "-123.12345", -123 gives "-123.".
std::string FormatSignificant(double value, int digits);
