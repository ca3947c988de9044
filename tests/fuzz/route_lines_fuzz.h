// The fuzz entry of Autoroute's line cache over a map, shared by the libFuzzer target and the
// GoogleTest that runs a corpus of hostile maps through it.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace testing_support {

// What the cache found and the calculation made of the map in two slots.
struct RoutedLines {
    bool opened = false;
    int64_t lines = 0;    // the cache's walk over everything, both slots
    bool routed = false;  // the leg between the two ends of the first line reached its end
};

// Writes the six part files of the input (the layout of PackMapFiles, fuzz_support.h) as the
// map "fuzz-route", opens it in slots 0 and 1 of a map set and reads it into a line cache. For
// every window (everything, the map's box, a window about its first line, the box's lower left
// quarter) the cache must give the lines that the map line iterator gives, in its order; then a
// route between the two ends of the map's first line is calculated over the set. A broken check
// aborts.
RoutedLines RouteLinesOnce(const uint8_t* data, size_t size);

}  // namespace testing_support
