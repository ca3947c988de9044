// The fuzz entry of the street and line import and the run it makes of one input, shared by
// the libFuzzer target and the GoogleTest that runs a corpus of hostile inputs through it.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace testing_support {

// Writes the bytes as an import file in the current folder, imports it (X,Y form, or
// latitude/longitude form when latLong is 1) into a new empty map there and checks the map it
// leaves: every line's names and address block exist, blocks and ZIP+4 records pair up, the
// count is the number of lines, no copy of a part file is left, and an import that stopped left
// every byte of the map as it was. A broken check aborts. The result is the count.
int32_t ImportLinesOnce(const uint8_t* data, size_t size, int16_t latLong);

}  // namespace testing_support
