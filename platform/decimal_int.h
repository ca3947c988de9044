// The one reader of signed decimal integers behind the lenient readers (profile values,
// datagram fields) and the strict dialog field check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Reads the integer at the very start of `text`: an optional "+" or "-", then the decimal
// digits up to the first other character. `end` gets the number of characters read, sign
// included, or 0 when no digit follows (the value is then 0). Nothing when the value does not
// fit 32 bits.
std::optional<int32_t> ReadLeadingInt32(std::string_view text, size_t& end);

}  // namespace platform
