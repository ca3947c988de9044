/*
 * Builds test sentences: Sentence XORs every body byte and appends the result as two upper-case
 * hex digits; Vtg places a speed in knots into a fixed VTG body.
 */
#include "tests/serialhost/nmea_text.h"

#include <cstdio>

namespace testing_support {

std::string Sentence(std::string_view body) {
    unsigned sum = 0;
    for (unsigned char c : body) sum ^= c;
    char hex[3];
    // An XOR of bytes stays below 256, so two digits and the terminator fit in hex.
    std::snprintf(hex, sizeof hex, "%02X", sum);
    return "$" + std::string(body) + "*" + hex;
}

std::string Vtg(std::string_view knots) {
    return Sentence("GPVTG,054.7,T,034.4,M," + std::string(knots) + ",N,999.9,K");
}

}  // namespace testing_support
