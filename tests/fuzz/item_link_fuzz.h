// The fuzz entry of the links in a point's information text (.MP5 lines of maps made
// elsewhere), shared by the libFuzzer target and the GoogleTest that runs a corpus through it.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace testing_support {

// Parses the bytes as one information line: a link's label, target and parameters must keep
// to their limits, a line is a link exactly when it begins "@FILE" or "@RUN", and only "@RUN"
// makes a program link; a broken check aborts. 1 for a link, else 0.
int16_t ParseItemLinkOnce(const uint8_t* data, size_t size);

}  // namespace testing_support
