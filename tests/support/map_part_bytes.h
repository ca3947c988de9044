// The bytes of a map's six part files, to show that what stopped or was put back left them as
// they were.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/byte_writer.h"

namespace testing_support {

// The part files of a map, by their extensions.
inline constexpr const char* kMapParts[] = {".mp1", ".mp2", ".mp3", ".mp4", ".mp5", ".mp6"};

// The bytes of the six part files of the map `base`, in the order of kMapParts.
inline std::vector<std::vector<uint8_t>> PartBytes(const std::string& base) {
    std::vector<std::vector<uint8_t>> bytes;
    for (const char* extension : kMapParts) bytes.push_back(ReadFileBytes(base + extension));
    return bytes;
}

// Every part file of the map `base` byte for byte as `before` (PartBytes).
inline void ExpectPartsAsBefore(const std::string& base,
                                const std::vector<std::vector<uint8_t>>& before) {
    const std::vector<std::vector<uint8_t>> after = PartBytes(base);
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i], before[i]) << base << kMapParts[i] << " is not as before the import";
    }
}

}  // namespace testing_support
