// The fuzz entry of the address-point file reader, shared by the libFuzzer target and the
// GoogleTest that runs a corpus of hostile inputs through it.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace testing_support {

// Writes the bytes as "vovo.kvt" in the current folder, reads it, finds the nearest address
// points to a few positions (the origin, the extremes of 32 bits, the first record's) and
// formats a backup line with them, and checks what comes out: one record for every whole 44
// bytes, the five nearest that a plain pass in file order keeps, names of at most 32 bytes, a
// line that ends with ';' LF. A broken check aborts. The result is the record count.
size_t ReadAddressPointsOnce(const uint8_t* data, size_t size);

}  // namespace testing_support
