// The counts of the map information report, taken over the current map's part files: lines by
// line type (live ones, and those with an address block) and deleted lines; deleted points and
// points without a position; empty name slots and names in use by kind. A part file whose
// header counts more records than the file holds is counted up to its last whole record.
#pragma once

#include <array>
#include <cstdint>

class MapFile;

struct MapFeatureCounts {
    static constexpr int kLineTypes = 32;
    static constexpr int kNameKinds = 4;  // street, point, boundary, ZIP code

    int64_t deletedLines = 0;
    std::array<int64_t, kLineTypes> lines{};       // live lines by type 0..31
    std::array<int64_t, kLineTypes> withBlocks{};  // of those, lines with an address block
    int64_t deletedPoints = 0;
    int64_t lostPoints = 0;  // live points with x or y 0
    int64_t emptyNames = 0;
    std::array<int64_t, kNameKinds> namesByKind{};
};

[[nodiscard]] MapFeatureCounts CountMapFeatures(MapFile& map);
