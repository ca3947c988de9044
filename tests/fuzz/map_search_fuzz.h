// The fuzz entry of the search engines on a damaged map and the run it makes of one input,
// shared by the libFuzzer target and the GoogleTest that runs a corpus of hostile maps.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace testing_support {

// Writes a map in the current folder whose records are the input's bytes (bytes 0 to 4 give
// the counts of lines, address blocks, names, points and ZIP+4 records, 0 to 15 each; byte 5
// the sorted line count; the rest fills the records in that order, zero-padded) and runs
// every search on it: addresses made from its names, street names with and without ZIP codes
// and their lines, cross streets, ZIP codes and their lines, points and point groups inside
// each boundary. Every result must name a record of the map; a broken check aborts. The
// result is the number of results found.
int32_t SearchDamagedMapOnce(const uint8_t* data, size_t size);

}  // namespace testing_support
