/*
 * Verifies one NMEA checksum: trailing line ends are stripped, then '$' and the first '*' after it
 * are found, exactly two hex digits must follow '*', and their value must equal the XOR of the
 * bytes between.
 */
#include "serialhost/nmea_checksum.h"

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

bool ChecksumMatches(std::string_view sentence) {
    while (!sentence.empty() && (sentence.back() == '\r' || sentence.back() == '\n'))
        sentence.remove_suffix(1);
    const size_t dollar = sentence.find('$');
    if (dollar == std::string_view::npos) return false;
    const size_t star = sentence.find('*', dollar + 1);
    // The size test refuses anything after the two digits; "$AB*03" has star 3 and size 6, and 'A'
    // XOR 'B' is 0x03, so it matches.
    if (star == std::string_view::npos || sentence.size() != star + 3) return false;
    const int high = HexValue(sentence[star + 1]);
    const int low = HexValue(sentence[star + 2]);
    if (high < 0 || low < 0) return false;
    unsigned char sum = 0;
    for (size_t i = dollar + 1; i < star; ++i) sum ^= static_cast<unsigned char>(sentence[i]);
    return sum == high * 16 + low;
}
