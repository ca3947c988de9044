// The fuzz entry of the travel route files (.RT1 path, .RT2 stops), shared by the libFuzzer
// target and the GoogleTest that runs a corpus of hostile files through it.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace testing_support {

// The input is a u16 (little-endian) length n, n bytes of a path file and the rest a stop file.
// Both are written in the current folder, opened as a route, every path step and stop read,
// the travel report built in both layouts, the route calculated over a small town, and the stops
// sorted, deleted, inserted and moved. The counts must stay within the records the files hold,
// texts within their fields; a broken check aborts. The result is the stop count once opened, -1
// when the files do not open.
int32_t RunRouteFilesOnce(const uint8_t* data, size_t size);

}  // namespace testing_support
