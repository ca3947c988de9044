// The fuzz entry of the input file poll and its position-list reader, shared by the libFuzzer
// target and the GoogleTest that runs a corpus of hostile inputs through it.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace testing_support {

// Writes the bytes as the input file "Vx32.TXT" in the current folder (the program folder),
// polls it once with a new GPS map in the given display mode, and checks what it leaves: a
// file that was read is gone, and every point of the GPS map has a position above 0, a name
// of its own (at most 29 characters) and lies inside the map's box. A broken check aborts. The
// result is the GPS map's point count (0 when there is none).
int32_t PollInputFileOnce(const uint8_t* data, size_t size, int32_t displayMode);

}  // namespace testing_support
