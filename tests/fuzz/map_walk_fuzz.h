// The fuzz entry of opening and walking a map, shared by the libFuzzer target and the
// GoogleTest that runs a corpus of hostile maps through it.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace testing_support {

// What the walks found over both slots that hold the map.
struct WalkedMap {
    bool opened = false;
    int64_t lines = 0;       // LineRectIterator over everything
    int64_t points = 0;      // PointRectIterator over everything
    int64_t names = 0;       // NameIterator
    int64_t boundaries = 0;  // BoundaryNameIterator
    int64_t nameLines = 0;   // NameLineIterator of every street and boundary name
    int64_t blocks = 0;      // NextAddressBlock with ReadAddressBlock
};

// Writes the six part files of the input (the layout of PackMapFiles, fuzz_support.h) as the
// map "fuzz-walk", opens it in slots 0 and 1 of a map set and walks it with every iterator.
// Whatever the headers claim, no walk may find more records than the part files hold (each
// slot once); a broken check aborts.
WalkedMap WalkMapOnce(const uint8_t* data, size_t size);

}  // namespace testing_support
