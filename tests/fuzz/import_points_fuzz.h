// The fuzz entry of the point import and the run it makes of one input, shared by the
// libFuzzer target and the GoogleTest that runs a corpus of hostile inputs through it.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace testing_support {

struct ImportPointsResult {
    int32_t records = 0;
    int32_t lost = 0;
};

// Writes the bytes as an import file in the current folder and imports it into a new empty
// point map there, every field chosen (name 1-3, type 4, address .. zip 5-8, x 9, y 10, latitude
// 11, longitude 12, comments 13-15) and every other field included, then checks the map: one
// point per record, each with its own name, and information entries that exist in the .MP5 text,
// one per point that has one. A broken check aborts.
ImportPointsResult ImportPointsOnce(const uint8_t* data, size_t size);

}  // namespace testing_support
