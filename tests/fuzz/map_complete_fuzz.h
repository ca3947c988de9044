// The fuzz entry of completing a map (MapSet::Sort, then MapSet::BuildIndex) and the run it makes
// of one input, shared by the libFuzzer target and the GoogleTest that runs a corpus of hostile
// maps through it.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace testing_support {

struct CompletedMap {
    bool opened = false;
    bool sorted = false;   // Sort gave 1
    bool indexed = false;  // BuildIndex gave 1
};

// Writes the six part files of the input (the layout of PackMapFiles, fuzz_support.h) twice, as
// the maps "fuzz-memory" and "fuzz-files", and completes the first in memory and the second
// through the files (the in-memory limit set to 0). Both must give the same results and the
// same bytes in every part file, and no part file may grow; a broken check aborts.
CompletedMap CompleteMapOnce(const uint8_t* data, size_t size);

}  // namespace testing_support
