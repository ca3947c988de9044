/*
 * Reads an optional sign and decimal digits from the start of a view, accumulating in 64 bits and
 * refusing values outside the int32 range.
 */
#include "platform/decimal_int.h"

namespace platform {

std::optional<int32_t> ReadLeadingInt32(std::string_view text, size_t& end) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const size_t firstDigit = i;
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Stops past 2147483648, the largest magnitude a negative result may have, so
        // "-2147483648" succeeds while "2147483648" fails at the check below.
        if (magnitude > int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    // A lone sign reads no digit, so end is 0 even though i is 1.
    end = i == firstDigit ? 0 : i;
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace platform
