// The fuzz entry of the TIGER address range converter and the run it makes of one input, shared
// by the libFuzzer target and the GoogleTest that runs a corpus of hostile inputs through it.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace testing_support {

// Converts the bytes as a CSV file of the current folder, checks every record of the import
// text it writes (25 fields; quoted texts without quotes inside; line type 0, 1 or 3; house
// numbers; prefix and suffix of letters; latitudes and longitudes in range), imports the text
// into a new empty map there in the latitude/longitude form and checks that the import took it
// whole and that the map holds no more segments than records of distinct ends. A broken check
// aborts. The result is the
// number of segments in the map; 0 for an input that the converter refuses as over its bound
// (nothing written).
int32_t ConvertTigerOnce(const uint8_t* data, size_t size);

}  // namespace testing_support
