// Maps for the map targets' corpora: a map written by the test support's map writer, its six
// part files edited where a case damages them, packed into one fuzz input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "tests/support/map_fixture.h"

namespace testing_support {

// Edits the six part files (in the order of kMapPartExtensions) before they are packed.
using FileEdit = std::function<void(std::vector<std::vector<uint8_t>>&)>;

inline std::vector<uint8_t> Packed(const MapContent& map, const FileEdit& edit = {}) {
    WriteMap("source", map);
    std::vector<std::vector<uint8_t>> files;
    for (const char* extension : kMapPartExtensions) {
        files.push_back(ReadFileBytes(std::string("source") + extension));
    }
    if (edit) edit(files);
    return PackMapFiles(files);
}

// Puts a little-endian i32 at byte `at` of a part file.
inline void PutI32(std::vector<uint8_t>& file, size_t at, int32_t value) {
    for (int b = 0; b < 4; ++b) {
        file[at + b] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * b));
    }
}

}  // namespace testing_support
