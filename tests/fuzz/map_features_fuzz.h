// The fuzz entry of the map information counts and the run it makes of one input, shared by the
// libFuzzer target and the GoogleTest that runs a corpus of hostile maps through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace testing_support {

struct CountedMap {
    bool opened = false;
    int64_t lines = 0;   // live lines of types 0..31 and deleted lines
    int64_t points = 0;  // deleted and lost points
    int64_t names = 0;   // empty names and names of the four kinds
};

// Writes the six files (the layout of PackMapFiles, fuzz_support.h) as the map "fuzz-map" of
// the current folder, opens it in a map set of its own and counts its features. The counts may
// never exceed the headers' record counts nor the records the files hold; a broken check aborts.
CountedMap CountMapOnce(const uint8_t* data, size_t size);

}  // namespace testing_support
