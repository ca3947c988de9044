// The fuzz entry of the bitmap file reader (screen pictures, temporary pictures and the
// background bitmap), shared by the libFuzzer target and the GoogleTest that runs a corpus of
// hostile files through it.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace testing_support {

// Writes the input as a bitmap file in the current folder, asks for its bit count and reads it.
// The bit count must be the header's (0 for no bitmap file); a picture read must have the
// header's width and height and its pixels must lie inside the file; a broken check aborts.
// The result is the picture's pixel count, -1 when the file was refused.
int64_t ReadBmpFileOnce(const uint8_t* data, size_t size);

}  // namespace testing_support
