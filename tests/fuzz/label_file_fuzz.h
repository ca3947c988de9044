// The fuzz entry of the label files (.PJ2, .PJ3) and the label layer that draws them, shared by
// the libFuzzer target and the GoogleTest that runs a corpus of hostile files through it.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace testing_support {

// Writes the bytes as a user label file in the current folder, opens it and draws every label
// in it over a small picture of a window on the map plane, then keeps the labels as the
// automatic labels and draws them again with their markers, and picks labels about points of
// the map plane (a label found must be a live record of the file). The count must be at most the
// whole records the file holds and each of them must read back; a broken check aborts. The result
// is the count.
int32_t DrawLabelFileOnce(const uint8_t* data, size_t size);

}  // namespace testing_support
