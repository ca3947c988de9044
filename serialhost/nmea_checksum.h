// The checksum of one NMEA 0183 sentence: '$', the body, '*', two hexadecimal digits.
#pragma once

#include <string_view>

// True when the exclusive-or of the characters between '$' and '*' equals the two hexadecimal
// digits (either case) after '*'. A trailing CR, LF or CR LF is allowed and ignored; anything
// else after the digits, a missing '$' or '*', or fewer than two digits fails.
bool ChecksumMatches(std::string_view sentence);
